/*
 * Keeps an image's fill fraction in range: 1.3 is stored as 1.
 */
#include "platform/ui/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    fill_amount_ = math::Clamp01(amount);
}

}  // namespace platform
