// A running engine with the tween runner registered, one object "Bullet" at the origin and a clock helper.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRegistration.h"
#include "tests/support/EngineFixture.h"

namespace platform {

class TweenFixture : public EngineFixture {
protected:
    TweenFixture() : bullet_(scene().CreateObject("Bullet")) {
        RegisterTweenComponents();
        requested_at_ = engine_.GetClock().GameTime();
    }

    // Runs frames until `seconds` of game time have passed since the fixture was set up (the requests are
    // made then), landing on the first frame at or past that moment. Needs a time scale above 0.
    void At(double seconds) {
        for (int frames = 0; engine_.GetClock().GameTime() - requested_at_ < seconds - 1e-6; ++frames) {
            ASSERT_LT(frames, 100000) << "game time does not advance";
            engine_.StepFrames(1);
        }
    }
    // Game time since the requests, as of the current frame.
    float Since() const { return static_cast<float>(engine_.GetClock().GameTime() - requested_at_); }

    Vec3 Position() const { return bullet_.GetTransform().GetPosition(); }

    SceneObject& bullet_;
    double requested_at_ = 0.0;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform
