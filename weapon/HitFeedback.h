// What the player hears and earns for a hit on a character: the head or body hit sound and the first-kill
// and first-head-shot achievements not yet stored.
#pragma once

class HitFeedback {
public:
    // The stored first-kill and first-head-shot keys are only read: every such hit asks again while they
    // read 0.
    static void Play(bool headShot);
};
