// The kit's ammo display: the weapon's two counts written into a text label placed on the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Text;

// The weapon writes the counts, the offsets and the clip-count visibility every frame; after every per-frame
// call the display writes "clip / spare" (or only the spare count without the clip count) into `text` and
// anchors the label's rectangle at the offsets, fractions of the screen (the weapon moves it off the screen
// with offsets of 5 for a weapon without ammunition). Hiding the display is disabling `text`.
class AmmoDisplay : public Component {
public:
    int ammoCount1 = 0;                        // bullets in the clip
    int ammoCount2 = 0;                        // spare bullets
    bool showClipCount = true;                 // the clip count is shown
    float horizontalOffset = 0.95f;            // label position in force, fraction of the screen width
    float verticalOffset = 0.075f;             // label position in force, fraction of the screen height
    float configuredHorizontalOffset = 0.95f;  // the display's own position, which the weapon restores
    float configuredVerticalOffset = 0.075f;   // the same, vertically
    Ref<Text> text;                            // the label; the one on the same object when left empty

protected:
    void OnCreate() override;
    void OnLateFrame() override;
};

}  // namespace platform
