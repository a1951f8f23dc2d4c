// The whole headless frame of the game as the executable runs it: the demo street the viewer opens, and a
// gameplay level chosen by number from its start button on, with every system the headless game has.
//
//   build/bench/bench/frame_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true --benchmark_filter='DemoStreet|LevelFrame/(20|29)/'
//
// A level starts as `sniper play LEVEL` starts it, past its objective screen; its frames are counted from
// there for a fixed stretch of game time, so that every run measures the same part of the level (its people
// walking, running and shooting), not the calm after it ended.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameHost.h"
#include "data/SessionManager.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelFrames = 1800;  // the first 30 s of game time after the start button

// One headless game on a store of its own, removed afterwards.
class HeadlessGame {
public:
    explicit HeadlessGame(app::GameOptions options)
        : folder_(std::filesystem::temp_directory_path() / "sniper-frame-bench") {
        platform::Log::SetEcho(false);
        platform::ContentPath::SetRoot(SNIPER_CONTENT_DIR);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        options.data_dir = folder_;
        host_ = std::make_unique<app::GameHost>(options);
        if (!host_->StartFailure().empty()) {
            throw std::runtime_error(host_->StartFailure());
        }
    }
    ~HeadlessGame() {
        host_.reset();
        SessionManager::Reset();
        std::filesystem::remove_all(folder_);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::Engine& GetEngine() { return host_->GetEngine(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<app::GameHost> host_;
};

void BM_DemoStreetFrame(benchmark::State& state) {
    app::GameOptions options;
    options.first_scene = "DemoStreet";
    options.free_camera = true;
    HeadlessGame game(options);
    game.GetEngine().StepSeconds(2.0f);
    for (auto _ : state) {
        game.GetEngine().Frame(kFrame);
    }
}
BENCHMARK(BM_DemoStreetFrame)->Unit(benchmark::kMicrosecond);

// The argument is the level's number, 1 to 30.
void BM_LevelFrame(benchmark::State& state) {
    app::GameOptions options;
    options.level = static_cast<int>(state.range(0));
    HeadlessGame game(options);
    for (auto _ : state) {
        game.GetEngine().Frame(kFrame);
    }
}
// Every level; one alone by its number: --benchmark_filter='BM_LevelFrame/29/'.
BENCHMARK(BM_LevelFrame)->DenseRange(1, 30)->Iterations(kLevelFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
