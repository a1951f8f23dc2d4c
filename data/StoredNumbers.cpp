// Saturating arithmetic on the stored totals.
#include "data/StoredNumbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int StoredNumbers::SaturatingAdd(int a, int b) {
    // Widening one operand first makes the sum 64-bit: 2147483647 + 1 becomes 2147483648, then is
    // held at 2147483647.
    return Saturate(static_cast<std::int64_t>(a) + b);
}

int StoredNumbers::SaturatingSubtract(int a, int b) {
    // Likewise, -2147483648 - 1 stays at -2147483648.
    return Saturate(static_cast<std::int64_t>(a) - b);
}
