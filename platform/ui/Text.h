// A text label on the UI.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Text : public Graphic {
public:
    // Numbered as scene files store them: rows from the top, columns from the left.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string font;   // the font's name in the content; empty uses the default font
    int fontSize = 14;  // pixels
    Alignment alignment = Alignment::UpperLeft;

    // For by-name calls and listeners.
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace platform
