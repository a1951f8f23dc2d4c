// A running engine with an animated object "Rig" that records clip events, and clips made from JSON text.
//
// The content folder is tests/animation/fixtures while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationRegistration.h"
#include "platform/animation/ClipFile.h"
#include "platform/core/Clock.h"
#include "platform/core/ContentPath.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace platform {

// Receives clip events: "Mark" records its text, "SetTimeScale" is the bullet's flight event.
class EventLog : public Component {
public:
    void Mark(const std::string& what) { marks.push_back(what); }
    void SetTimeScale(float scale) { Time::SetScale(scale); }

    std::vector<std::string> marks;
};

class AnimationFixture : public EngineFixture {
protected:
    AnimationFixture() {
        RegisterAnimationComponents();
        TypeRegistry::Get()
            .Register<EventLog>("EventLog")
            .Operation("Mark", &EventLog::Mark)
            .Operation("SetTimeScale", &EventLog::SetTimeScale);
        ContentPath::SetRoot(SNIPER_ANIMATION_FIXTURES);
        rig_ = &scene().CreateObject("Rig");
        animation_ = &rig_->AddComponent<Animation>();
        events_ = &rig_->AddComponent<EventLog>();
    }
    ~AnimationFixture() override { engine_.GetScenes().UnloadCurrent(); }

    // A clip from JSON text in the clip file format; the test fails when the text is refused.
    static std::shared_ptr<const AnimationClip> Clip(const std::string& name, const std::string& json) {
        std::shared_ptr<const AnimationClip> clip = ClipFile::Parse(name, json, name);
        EXPECT_NE(clip, nullptr) << "clip " << name << " refused";
        return clip;
    }

    // A clip over which the rig's local x equals the clip time shown, so x tells where playback stands.
    AnimationState& AddRamp(const std::string& name, const std::string& wrapMode = "once",
                            float length = 1.0f) {
        const std::string seconds = std::to_string(length);
        return animation_->AddClip(
            Clip(name, R"({"length": )" + seconds + R"(, "wrapMode": ")" + wrapMode +
                           R"(", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [)" + seconds +
                           ", " + seconds + "]]}]}"));
    }

    // A clip that holds the rig's local x at `x` for as long as it plays.
    AnimationState& AddHold(const std::string& name, float x) {
        return animation_->AddClip(Clip(name, R"({"length": 1, "wrapMode": "loop", "curves": [
            {"property": "localPosition.x", "keys": [[0, )" +
                                                  std::to_string(x) + "]]}]}"));
    }

    float X() const { return rig_->GetTransform().GetLocalPosition().x; }

    SceneObject* rig_ = nullptr;
    Animation* animation_ = nullptr;
    EventLog* events_ = nullptr;
};

}  // namespace platform
