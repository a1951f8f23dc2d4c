// Uniform random numbers for game code, from one seedable process-wide generator.
#pragma once

#include <cstdint>

namespace platform {

// The mapping from the generator's bits to ranges is our own (not the standard distributions), so a seed
// gives the same sequence with any standard library: automation runs and tests replay exactly.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer in min..max-1 (max excluded); min when max <= min.
    static int Range(int min, int max);
    // A float in min..max, both included.
    static float Range(float min, float max);
    // A float in 0..1, both included.
    static float Value();
};

}  // namespace platform
