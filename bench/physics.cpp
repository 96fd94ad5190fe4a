// The cost of one physics step with many moving bodies among fixed colliders,
// and of a ray cast across a field of colliders that do not move.
#include "engine/Physics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// Bodies wander over a 400 m square among 130 trees and rocks, some zones are triggers.
void Populate(ws::Runtime& runtime, int bodies) {
    // The fixed seed repeats the layout on each run, and the static objects draw from it first, so
    // they stand in the same places whatever the body count is.
    ws::RandomSource random(7);
    for (int i = 0; i < 130; ++i) {
        ws::GameObject& object = runtime.CreateObject("Static" + std::to_string(i));
        object.transform.localPosition =
            ws::Vec3(random.Range(-200.0f, 200.0f), 0, random.Range(-200.0f, 200.0f));
        if (i % 3 == 0)
            object.AddComponent<ws::BoxCollider>().size = ws::Vec3(4.0f);
        else
            object.AddComponent<ws::CapsuleCollider>();
        // This has to follow the add above, since it looks the collider up through the base type,
        // whichever shape was chosen. It marks 13 of the 130: i = 30 is a box trigger, i = 10 a
        // capsule trigger.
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
    // One full runtime step runs before the timed loop, so the cost of a first step stays out of
    // the result.
    runtime.Step(1.0 / 60.0);
    // Bodies keep their state between iterations, so each timed step starts from where the last
    // one left them.
    for (auto _ : state) runtime.Physics().Step(0.02f);
}
// With 0 bodies only the 130 static colliders remain, a baseline for the other two sizes.
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(100)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossStaticField(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    Populate(runtime, 0);
    runtime.Step(1.0 / 60.0);
    ws::RaycastHit hit;
    float angle = 0.0f;
    for (auto _ : state) {
        // A full turn takes about 628 iterations, so the mean covers directions that hit and
        // directions that miss. The 300 m reach passes the corners of the square, about 283 m
        // away.
        angle += 0.01f;
        const ws::Ray ray{ws::Vec3(0, 1, 0), ws::Vec3(std::cos(angle), 0, std::sin(angle))};
        benchmark::DoNotOptimize(runtime.Physics().Raycast(ray, hit, 300.0f));
    }
}
BENCHMARK(BM_RaycastAcrossStaticField);

// A camera's fan of 31 rays in one pass over a herd of animals, each a group of
// three colliders (head, body, legs) under its own object, rows 4.5 m apart 30 m on.
void BM_RayFanInOnePass(benchmark::State& state) {
    ws::Log::SetStderr(false);
    ws::Runtime runtime;
    const int animals = static_cast<int>(state.range(0));
    for (int i = 0; i < animals; ++i) {
        ws::GameObject& animal = runtime.CreateObject("Animal" + std::to_string(i));
        // Nine animals to a row, centred on x = 0: i = 10 gives column 1 and row 1, so x = -9.6
        // and z = 34.5.
        animal.transform.localPosition =
            ws::Vec3(static_cast<float>(i % 9 - 4) * 3.2f, 0.0f, 30.0f + static_cast<float>(i / 9) * 4.5f);
        ws::GameObject& head = runtime.CreateObject("Head", &animal);
        head.transform.localPosition = ws::Vec3(0.0f, 1.5f, 1.0f);
        head.AddComponent<ws::SphereCollider>().radius = 0.3f;
        ws::GameObject& body = runtime.CreateObject("Body", &animal);
        body.transform.localPosition = ws::Vec3(0.0f, 1.0f, 0.0f);
        auto& capsule = body.AddComponent<ws::CapsuleCollider>();
        capsule.direction = 2;
        capsule.height = 1.8f;
        ws::GameObject& legs = runtime.CreateObject("Legs", &animal);
        legs.transform.localPosition = ws::Vec3(0.0f, 0.4f, 0.0f);
        legs.AddComponent<ws::BoxCollider>().size = ws::Vec3(0.6f, 0.8f, 1.4f);
    }
    runtime.Step(1.0 / 60.0);
    ws::RaycastHit hit;
    float row = 0.0f;
    for (auto _ : state) {
        // The slope climbs to just over 0.2, then jumps back to -0.2. Only slopes near zero meet
        // the herd: at z = 30 a slope of 0.2 is 6 m above the ray's origin, and -0.2 is 4.3 m
        // below y = 0.
        row = row > 0.2f ? -0.2f : row + 0.01f;
        // Taken once per fan, so all 31 rays share one pass number; nothing moves between them.
        const std::uint64_t pass = runtime.Physics().NextPass();
        for (int column = 0; column < 31; ++column) {
            // Columns 0, 15 and 30 give x = -0.6, 0 and 0.6.
            const float x = (static_cast<float>(column) / 30.0f - 0.5f) * 1.2f;
            const ws::Ray ray{ws::Vec3(0.0f, 1.7f, 0.0f), ws::Vec3(x, row, 1.0f)};
            benchmark::DoNotOptimize(runtime.Physics().RaycastInPass(ray, hit, 200.0f, 0xFFFFFFFFu,
                                                                     ws::TriggerQuery::Collide, pass));
        }
    }
}
// The time reported is for a whole fan, not for one ray. Rows past z = 200 are out of reach, about
// 342 animals in, so the two largest sizes mostly add colliders that no ray can hit.
BENCHMARK(BM_RayFanInOnePass)
    ->Arg(24)
    ->Arg(44)
    ->Arg(130)
    ->Arg(260)
    ->Arg(520)
    ->Arg(1040)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
