// Easing curves of tweened moves: how far along its way a move is at each fraction of its time.
#pragma once

namespace platform {

enum class TweenEase { Linear, InQuad, OutQuad, InOutQuad };

// The share of the way covered at `fraction` (clamped to 0..1) of the time: 0 at 0 and exactly 1 at 1.
float ApplyEase(TweenEase ease, float fraction);

}  // namespace platform
