// Registers the UI component types, their scene-file fields and their by-name operations.
#pragma once

namespace platform {

// Canvas, RectTransform, Image, Text, Button, Slider and ScrollStrip, with the bases Graphic and Selectable
// (not made by scene files) so that their fields and operations are found on the derived types. Enumerations
// are stored as numbers, in the order their declarations give.
void RegisterUiComponents();

}  // namespace platform
