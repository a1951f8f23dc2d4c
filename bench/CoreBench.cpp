// Cost of the engine's frame and of raising an event, the two things every game system leans on.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// The load for the frame benchmark: each object costs one frame callback, one transform write and
// one routine resumption per frame.
class Spinner : public Component {
public:
    float angle = 0.0f;
    int ticks = 0;

    Routine Tick() {
        // The loop has no exit; each pass ends by suspending until the next frame.
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }

protected:
    void OnFirstFrame() override { StartRoutine(Tick()); }
    void OnFrame() override {
        angle += 90.0f * Time::Delta();
        GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

void BM_FrameOfActiveObjects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.GetScenes().Register("Bench", [count](Scene& scene) {
        for (int i = 0; i < count; ++i) {
            scene.CreateObject("Spinner" + std::to_string(i)).AddComponent<Spinner>();
        }
        return true;
    });
    engine.GetScenes().Load("Bench");
    // Run outside the timed loop, so that the first-frame callbacks, which start the routines, are
    // not measured.
    engine.StepFrames(2);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    // An item is one object in one frame: 500 iterations with 1000 objects count as 500,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfActiveObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWithSubscribers(benchmark::State& state) {
    Event<void(int)> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        event.Add([&sum](int value) { sum += value; });
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    // Makes the sum count as used, so the compiler cannot drop the subscribers' additions.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEventWithSubscribers)->Arg(16);

}  // namespace
}  // namespace platform
