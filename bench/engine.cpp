// The cost of the runtime's per-frame dispatch.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Runtime.h"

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
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kComponents,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
