// A content folder for the scene-file fuzzers: the game's own content, seen through links, with one scene
// or template file the fuzzer rewrites for each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/GameHost.h"

namespace fuzz {

// Everything a scene needs (all component types, the headless devices, a store of its own) is set up once,
// on the first call, and kept for the process: a scene that loads runs its first frames against it.
class FuzzContent {
public:
    // The headless game with its content folder in the scratch folder, started on an empty scene.
    static FuzzContent& Get();

    // Writes the input to `file` inside the content folder ("scenes/Fuzz.json").
    void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) const;
    // Loads scene `name` from the content folder and runs two frames, whatever the load did, then resets.
    void LoadAndRun(const char* name);
    // Back on the empty scene with an empty log, so that millions of inputs do not fill the memory.
    void Reset();
    platform::Engine& Engine() { return host_->GetEngine(); }

private:
    FuzzContent();
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to);

    std::filesystem::path root_;
    std::unique_ptr<app::GameHost> host_;
};

}  // namespace fuzz
