// The cost of one physics step with many moving bodies among fixed colliders,
// and of a ray cast across a field of colliders that do not move.
#include "engine/Physics.h"

#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// Bodies wander over a 400 m square among 130 trees and rocks, some zones are triggers.
void Populate(ws::Runtime& runtime, int bodies) {
    ws::RandomSource random(7);
    for (int i = 0; i < 130; ++i) {
        ws::GameObject& object = runtime.CreateObject("Static" + std::to_string(i));
        object.transform.localPosition =
            ws::Vec3(random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f));
        if (i % 3 == 0)
            object.AddComponent<ws::BoxCollider>().size = ws::Vec3(4.0f);
        else
            object.AddComponent<ws::CapsuleCollider>();
        if (i % 10 == 0) object.GetComponent<ws::Collider>()->isTrigger = true;
    }
    for (int i = 0; i < bodies; ++i) {
        ws::GameObject& object = runtime.CreateObject("Body" + std::to_string(i));
        object.transform.localPosition =
            ws::Vec3(random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f));
        object.AddComponent<ws::SphereCollider>().radius = 0.5f;
        object.AddComponent<ws::Rigidbody>().velocity =
            ws::Vec3(random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    Populate(runtime, static_cast<int>(state.range(0)));
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) runtime.Physics().Step(0.02f);
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossStaticField(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    Populate(runtime, 0);
    runtime.Step(1.0 / 60.0);
    ws::RaycastHit hit;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        const ws::Ray ray{ws::Vec3(0, 1, 0), ws::Vec3(std::cos(angle), 0, std::sin(angle))};
        benchmark::DoNotOptimize(runtime.Physics().Raycast(ray, hit, 300.0f));
    }
}
BENCHMARK(BM_RaycastAcrossStaticField);

}  // namespace

BENCHMARK_MAIN();
