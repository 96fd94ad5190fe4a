// The cost of the runtime's per-frame dispatch.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/hunting/GameplayControl.h"
#include "kit/Autoplay.h"
#include "scenes/Scenes.h"

namespace {

class Counter : public ws::Component {
  public:
    void Update() override { ++count; }
    int count = 0;
};

// One frame of 10,000 components that each have an Update; reported per call.
void BM_FrameOf10000Updates(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    constexpr int kComponents = 10000;
    for (int i = 0; i < kComponents / 10; ++i) {
        ws::GameObject& object = runtime.CreateObject("Object");
        for (int j = 0; j < 10; ++j) object.AddComponent<Counter>();
    }
    runtime.Step(1.0 / 60.0);  // Start runs
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10000Updates)->Unit(benchmark::kMicrosecond);

// A frame of level 60 headless with nobody playing: the animals, their sight
// and the physics, without the bot's aiming (bench_hunting measures that one).
void BM_Level60FrameWithoutBot(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    ws::scenes::RegisterAllScenes(runtime);
    ws::kit::SetAutoplay(false);
    auto start = [&] {
        runtime.Store().SetInt("TimeMode", 0);
        runtime.Store().SetInt("LevelCount", 60);
        runtime.LoadSceneNow(ws::scenes::kHuntingScene);
    };
    start();
    for (int i = 0; i < 120; ++i) runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        if (runtime.Find("winPanel") || runtime.Find("losePanel")) {
            state.PauseTiming();
            ws::game::GameplayControl::loadingGameplay = true;
            start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Level60FrameWithoutBot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
