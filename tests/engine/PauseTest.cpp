// The application pause (a full-window advertisement): frames pass, the game does not.
#include <functional>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Tween.h"

namespace ws::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A little of everything that moves with game time.
class Clockwork : public Component {
  public:
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedSteps; }
    Sequence Every(WaitAwaiter wait, int& count) {
        for (;;) {
            co_await wait;
            ++count;
        }
    }

    int updates = 0, lateUpdates = 0, fixedSteps = 0;
    int scaledWaits = 0, realtimeWaits = 0, nextFrames = 0;
    float tween = 0.0f, unscaledTween = 0.0f;
    int delayedCalls = 0, realtimeDelayedCalls = 0;
};

// One runtime with the clockwork running, paused for `pausedFrames` frames after
// `framesBeforePause` frames of play.
struct World {
    Runtime runtime;
    Clockwork* work = nullptr;

    World() {
        work = &runtime.CreateObject("Clockwork").AddComponent<Clockwork>();
        runtime.Clock().timeScale = 0.5;  // scaled and real time part ways
        runtime.Step(kFrame);
        work->StartSequence(work->Every(Wait(0.1), work->scaledWaits));
        work->StartSequence(work->Every(WaitRealtime(0.1), work->realtimeWaits));
        work->StartSequence(work->Every(NextFrame(), work->nextFrames));
        Clockwork* w = work;
        runtime.Tweens().Value(0.0f, 10.0f, 3.0f, [w](float v) { w->tween = v; }).SetEase(Ease::Linear);
        runtime.Tweens()
            .Value(0.0f, 10.0f, 3.0f, [w](float v) { w->unscaledTween = v; })
            .SetEase(Ease::Linear)
            .SetUnscaled();
        runtime.Tweens().DelayedCall(0.6f, [w] { ++w->delayedCalls; });
        runtime.Tweens().DelayedCall(
            0.6f, [w] { ++w->realtimeDelayedCalls; }, true);
    }
};

struct Reading {
    const char* name;
    std::function<double(World&)> read;
};

class PauseTest : public ::testing::TestWithParam<Reading> {};

// The reading, frame of play by frame of play, of a run paused at `pauseAfter` for
// `pausedFrames` frames (0: never paused); every paused frame must read as the last
// frame of play before it.
std::vector<double> PlayTrace(const Reading& reading, int pauseAfter, int pausedFrames) {
    World world;
    std::vector<double> trace;
    for (int frame = 0; frame < 120; ++frame) {
        world.runtime.Step(kFrame);
        trace.push_back(reading.read(world));
        if (frame != pauseAfter || pausedFrames == 0) continue;
        world.runtime.Application().paused = true;
        for (int i = 0; i < pausedFrames; ++i) {
            world.runtime.Step(kFrame);
            EXPECT_EQ(reading.read(world), trace.back()) << "paused frame " << i;
        }
        world.runtime.Application().paused = false;
    }
    return trace;
}

TEST_P(PauseTest, StandsStillWhilePausedAndResumesExactlyWhereItWas) {
    const Reading& reading = GetParam();
    const std::vector<double> unpaused = PlayTrace(reading, -1, 0);
    // Paused before anything was due, and again between the two delayed calls.
    for (const int pauseAfter : {10, 50}) {
        SCOPED_TRACE(pauseAfter);
        EXPECT_EQ(PlayTrace(reading, pauseAfter, 300), unpaused);
    }
    EXPECT_NE(unpaused.front(), unpaused.back()) << "the reading moves in play";
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, PauseTest,
    ::testing::Values(Reading{"ScaledTime", [](World& w) { return w.runtime.Clock().time; }},
                      Reading{"RealTime", [](World& w) { return w.runtime.Clock().realtime; }},
                      Reading{"FixedTime", [](World& w) { return w.runtime.Clock().fixedTime; }},
                      Reading{"FrameCount", [](World& w) { return double(w.runtime.Clock().frameCount); }},
                      Reading{"FixedSteps", [](World& w) { return double(w.work->fixedSteps); }},
                      Reading{"Updates", [](World& w) { return double(w.work->updates); }},
                      Reading{"LateUpdates", [](World& w) { return double(w.work->lateUpdates); }},
                      Reading{"ScaledWaits", [](World& w) { return double(w.work->scaledWaits); }},
                      Reading{"RealtimeWaits", [](World& w) { return double(w.work->realtimeWaits); }},
                      Reading{"NextFrames", [](World& w) { return double(w.work->nextFrames); }},
                      Reading{"Tween", [](World& w) { return double(w.work->tween); }},
                      Reading{"UnscaledTween", [](World& w) { return double(w.work->unscaledTween); }},
                      Reading{"DelayedCall", [](World& w) { return double(w.work->delayedCalls); }},
                      Reading{"RealtimeDelayedCall",
                              [](World& w) { return double(w.work->realtimeDelayedCalls); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The delayed calls are due about 36 (real) and 72 (scaled) frames of play in: a pause
// over those moments must not fire them, nor fire them twice afterwards.
TEST(Pause, DelayedCallsDueUnderThePauseFireOnceWhenPlayReachesThem) {
    World world;
    for (int i = 0; i < 30; ++i) world.runtime.Step(kFrame);
    world.runtime.Application().paused = true;
    for (int i = 0; i < 600; ++i) world.runtime.Step(kFrame);
    EXPECT_EQ(world.work->realtimeDelayedCalls, 0);
    EXPECT_EQ(world.work->delayedCalls, 0);
    world.runtime.Application().paused = false;
    for (int i = 0; i < 10; ++i) world.runtime.Step(kFrame);
    EXPECT_EQ(world.work->realtimeDelayedCalls, 1);
    EXPECT_EQ(world.work->delayedCalls, 0);
    for (int i = 0; i < 40; ++i) world.runtime.Step(kFrame);
    EXPECT_EQ(world.work->realtimeDelayedCalls, 1);
    EXPECT_EQ(world.work->delayedCalls, 1);
}

TEST_F(EngineTest, APausedFrameRunsTheServicesPostsDrawAndStoreButReadsNoFrameTime) {
    std::vector<std::string> ran;
    double wallSeen = -1.0;
    runtime.AddServiceTick([&](Runtime& rt) {
        ran.push_back("tick");
        wallSeen = rt.Clock().wallTime;
        return true;
    });
    int droppedTicks = 0;
    runtime.AddServiceTick([&](Runtime&) { return ++droppedTicks < 2; });
    runtime.SetDrawHook([&] {
        ran.push_back("draw dt=" + std::to_string(Time::DeltaTime()) +
                      " unscaled=" + std::to_string(Time::UnscaledDeltaTime()));
    });
    runtime.SetEndOfFrameHook([&] { ran.push_back("end"); });
    Frames(3);
    const TimeState before = runtime.Clock();
    runtime.Application().paused = true;
    ran.clear();
    runtime.Posts().Post([&] {
        ran.push_back("posted");
        runtime.Store().SetInt("written", 7);
    });
    runtime.Step(0.5);

    EXPECT_EQ(ran, (std::vector<std::string>{"tick", "posted", "draw dt=0.000000 unscaled=0.000000", "end"}));
    EXPECT_FALSE(runtime.Store().HasPendingChanges()) << "committed in the paused frame";
    EXPECT_DOUBLE_EQ(wallSeen, before.wallTime + 0.5) << "the services' clock goes on";
    EXPECT_EQ(runtime.Clock().frameCount, before.frameCount);
    EXPECT_EQ(runtime.Clock().realtime, before.realtime);
    EXPECT_EQ(droppedTicks, 2) << "a tick that says its service is gone runs no more";
    runtime.Step(kFrame);
    EXPECT_EQ(droppedTicks, 2);
}

// A service callback under the pause may build objects, start sequences and ask for a
// scene: all of it waits for play, and a component made then starts on the first frame of it.
TEST_F(EngineTest, WhatACallbackAsksForUnderThePauseWaitsForPlay) {
    bool loaded = false;
    runtime.RegisterScene(5, [&](Runtime&) { loaded = true; });
    Frames(1);
    runtime.Application().paused = true;
    Recorder* made = nullptr;
    runtime.Posts().Post([&] {
        made = &runtime.CreateObject("Made").AddComponent<Recorder>("Made");
        made->noteUpdates = true;
        runtime.LoadScene(5);
    });
    Frames(10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Made.Awake", "Made.OnEnable"}));
    EXPECT_FALSE(loaded);
    runtime.Application().paused = false;
    runtime.Step(kFrame);
    // Started and updated in the first frame of play, then gone with the scene it asked for.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Made.Awake", "Made.OnEnable", "Made.Start", "Made.Update",
                                                   "Made.LateUpdate", "Made.OnDisable", "Made.OnDestroy"}));
    EXPECT_TRUE(loaded);
}

// Keys pressed under the covering window belong to it: the game never sees them go down.
TEST_F(EngineTest, AKeyPressedWhilePausedIsNoKeyDownForTheGame) {
    struct KeyWatch : Component {
        int downs = 0;
        void Update() override { downs += Input::GetKeyDown("Space") ? 1 : 0; }
    };
    auto& watch = runtime.CreateObject("Keys").AddComponent<KeyWatch>();
    Frames(1);
    runtime.Application().paused = true;
    runtime.Input().FeedKeyDown("Space");
    Frames(2);
    runtime.Application().paused = false;
    Frames(2);
    EXPECT_EQ(watch.downs, 0);
    runtime.Input().FeedKeyDown("Space");
    Frames(1);
    EXPECT_EQ(watch.downs, 1);
}

}  // namespace
}  // namespace ws::test
