// A running engine with an event system, and helpers that build UI trees with plain pixel rectangles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTrees.h"

namespace platform {

class UiFixture : public EngineFixture {
protected:
    // The screen size is process-wide; a test that changes it must not leak it into the next one.
    UiFixture() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    ~UiFixture() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    SceneObject& AddCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        return testing_support::AddCanvas(scene(), name, sortOrder);
    }
    SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        return testing_support::AddElement(scene(), parent, name, position, size);
    }
    SceneObject& AddImage(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        SceneObject& object = AddElement(parent, name, position, size);
        object.AddComponent<Image>();
        return object;
    }
    // The name of the top-most element under `point`, or "" for none.
    std::string TopAt(Vec2 point) const {
        const SceneObject* top = events_.TopMostAt(point);
        return top != nullptr ? top->GetName() : std::string();
    }
    void Frame() { engine_.StepFrames(1); }

    EventSystem events_{engine_};
};

}  // namespace platform
