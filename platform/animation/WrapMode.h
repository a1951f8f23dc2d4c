// How a clip's time runs on past its ends, and the stretches of clip time one playback step passes through.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The time of a state runs on without bound for every mode but Once; the mode decides what part of the clip
// that time shows.
enum class WrapMode {
    Once,          // plays to an end and stops
    Loop,          // starts over from the other end
    PingPong,      // turns round at each end
    ClampForever,  // keeps playing, holding the frame at the end it passed
};

// "once", "loop", "pingPong", "clampForever": the names clip files use.
std::optional<WrapMode> WrapModeFromName(std::string_view name);
const char* WrapModeName(WrapMode mode);

// The clip time that a state's time `time` shows, in 0..length. `length` must be above 0.
float WrapTime(WrapMode mode, float time, float length);

// One stretch of clip time passed in one direction (`to` below `from` when going backwards). A pass covers
// the times strictly between its ends and `to` itself; it covers `from` only when `include_from` is set, so
// that consecutive passes meet every time exactly once.
struct ClipPass {
    float from;
    float to;
    bool include_from;
};

// The passes that a step of a state's time from `from` to `to` makes through a clip of `length` (above 0),
// in playback order. `includeStart` covers the clip time at `from` too (playback starting there). A Loop
// pass that wraps covers both ends; a PingPong turn covers its turning point once; Once and ClampForever
// passes are cut to the clip.
std::vector<ClipPass> PassesBetween(WrapMode mode, float length, float from, float to, bool includeStart);

}  // namespace platform
