// Lets clip curves drive UI properties: a graphic's colour and alpha, an image's fill, a rectangle's
// position.
#pragma once

namespace platform {

// Registers "color" (r, g, b, a), "alpha", "fillAmount" and "anchoredPosition" (x, y) with the animation
// module's property table. Once per process; later calls do nothing.
void RegisterUiAnimationProperties();

}  // namespace platform
