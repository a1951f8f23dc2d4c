// A running engine with an input system on a small set of bindings written for the test.
#pragma once

#include <string_view>

#include "platform/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace platform {

class InputFixture : public EngineFixture {
protected:
    static constexpr std::string_view kBindings = R"({
        "buttons": {"Fire": ["Mouse0", "LeftControl"], "Reload": ["R"]},
        "axes": {
            "Horizontal": {"negative": ["A"], "positive": ["D"], "axes": ["PadLeftX"],
                           "sensitivity": 3, "gravity": 6, "deadZone": 0.2, "snap": true},
            "Mouse X": {"axes": [{"axis": "MouseX", "scale": 0.1}]},
            "Trigger": {"axes": [{"axis": "PadRightTrigger", "scale": -2}]}
        }
    })";

    void Frame() { engine_.StepFrames(1); }

    InputSystem input_{engine_, InputBindings::Parse(kBindings, "test bindings", {})};
};

}  // namespace platform
