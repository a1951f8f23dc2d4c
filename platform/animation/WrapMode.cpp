#include "platform/animation/WrapMode.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct NamedMode {
    const char* name;
    WrapMode mode;
};
constexpr NamedMode kModes[] = {{"once", WrapMode::Once},
                                {"loop", WrapMode::Loop},
                                {"pingPong", WrapMode::PingPong},
                                {"clampForever", WrapMode::ClampForever}};

std::int64_t CycleOf(float time, float length) {
    return static_cast<std::int64_t>(std::floor(time / length));
}

// Time within cycle `cycle`; rounding may put it a hair outside the clip, which the clamp takes back.
float InCycle(float time, std::int64_t cycle, float length) {
    return std::clamp(time - static_cast<float>(cycle) * length, 0.0f, length);
}

void AddPass(std::vector<ClipPass>& passes, float from, float to, bool includeFrom) {
    if (from != to || includeFrom) {
        passes.push_back({from, to, includeFrom});
    }
}

std::vector<ClipPass> ClampedPasses(float length, float from, float to, bool includeStart) {
    const float start = std::clamp(from, 0.0f, length);
    std::vector<ClipPass> passes;
    // A start outside the clip was held at its end, and that end was passed on the way out.
    AddPass(passes, start, std::clamp(to, 0.0f, length), includeStart && start == from);
    return passes;
}

// Loop and PingPong: one pass per cycle touched. Entering a loop cycle jumps to the other end, which is a
// new time to cover; entering a ping-pong cycle turns round on the time just covered.
std::vector<ClipPass> CyclePasses(bool turns, float length, float from, float to, bool includeStart) {
    const bool forward = to > from;
    const std::int64_t first = CycleOf(from, length);
    const std::int64_t last = CycleOf(to, length);
    std::vector<ClipPass> passes;
    for (std::int64_t cycle = first;; cycle += forward ? 1 : -1) {
        float passFrom = cycle == first ? InCycle(from, cycle, length) : (forward ? 0.0f : length);
        float passTo = cycle == last ? InCycle(to, cycle, length) : (forward ? length : 0.0f);
        if (turns && cycle % 2 != 0) {
            passFrom = length - passFrom;
            passTo = length - passTo;
        }
        AddPass(passes, passFrom, passTo, cycle == first ? includeStart : !turns);
        if (cycle == last) {
            return passes;
        }
    }
}

}  // namespace

std::optional<WrapMode> WrapModeFromName(std::string_view name) {
    for (const NamedMode& entry : kModes) {
        if (name == entry.name) {
            return entry.mode;
        }
    }
    return std::nullopt;
}

const char* WrapModeName(WrapMode mode) {
    for (const NamedMode& entry : kModes) {
        if (mode == entry.mode) {
            return entry.name;
        }
    }
    return "?";
}

float WrapTime(WrapMode mode, float time, float length) {
    assert(length > 0.0f && "a clip must last longer than 0 seconds");
    switch (mode) {
        case WrapMode::Loop:
            return InCycle(time, CycleOf(time, length), length);
        case WrapMode::PingPong: {
            const std::int64_t cycle = CycleOf(time, length);
            const float within = InCycle(time, cycle, length);
            return cycle % 2 == 0 ? within : length - within;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

std::vector<ClipPass> PassesBetween(WrapMode mode, float length, float from, float to, bool includeStart) {
    assert(length > 0.0f && "a clip must last longer than 0 seconds");
    if (from == to) {
        return {};
    }
    switch (mode) {
        case WrapMode::Loop:
            return CyclePasses(false, length, from, to, includeStart);
        case WrapMode::PingPong:
            return CyclePasses(true, length, from, to, includeStart);
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return ClampedPasses(length, from, to, includeStart);
}

}  // namespace platform
