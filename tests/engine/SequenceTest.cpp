// Timed sequences: the four waits, time scale 0, ownership and nesting.
#include "EngineFixture.h"

namespace ws::test {
namespace {

// Every sequence body here except Throws reports its progress through the shared steps counter, so
// a test runs one sequence on a Waiter and reads from steps how far it got.
class Waiter : public Component {
  public:
    int steps = 0;
    std::uint64_t resumedFrame = 0;

    // Leaves steps at 1 while the wait is pending and at 2 once it has resumed, which is how
    // WaitTest tells the two states apart.
    Sequence WaitThenCount(WaitAwaiter wait) {
        ++steps;
        co_await wait;
        ++steps;
        resumedFrame = Time::FrameCount();
    }
    // Does not end by itself, so it drops out of the running count only when something outside
    // stops it. It adds one step at the start and one for each frame it is resumed in.
    Sequence Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Sequence Inner() {
        co_await Wait(0.5);
        ++steps;
    }
    // Each Inner adds a step after its half second and the last step is Outer's own, so steps
    // reaches 3 only when both nested sequences have run to their end.
    Sequence Outer() {
        co_await Inner();
        co_await Inner();
        ++steps;
    }
    // The throw comes after a wait, so it happens while a later frame resumes the sequence and not
    // inside the StartSequence call.
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    }
};

struct WaitCase {
    const char* name;
    WaitKind kind;
    double seconds;
    double timeScale;
    int expectedFrames;  // frames after the start until it resumes; -1 never (within 600)
};

class WaitTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, ResumesAfterItsOwnKindOfTime) {
    const WaitCase& c = GetParam();
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    Frames(1);
    runtime.Clock().timeScale = c.timeScale;
    waiter.StartSequence(waiter.WaitThenCount(WaitAwaiter{{c.kind, c.seconds}}));
    EXPECT_EQ(waiter.steps, 1) << "the first step runs at once";
    const int frames = FramesUntil(600, [&] { return waiter.steps == 2; });
    // The never case is compared exactly: a tolerance of 1 around -1 would also accept 0, a wait
    // that ended at once.
    if (c.expectedFrames < 0) {
        EXPECT_EQ(frames, -1);
    } else {
        EXPECT_NEAR(frames, c.expectedFrames, 1);
    }
}

// The counts follow from 60 frames to a second. One scaled second at scale 0.5 gains 1/120 s a
// frame and takes 120 frames, at scale 0 it gains nothing and never ends, while the realtime waits
// stay at 60 whatever the scale.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitTest,
    ::testing::Values(WaitCase{"scaled", WaitKind::Scaled, 1.0, 1.0, 60},
                      WaitCase{"scaledWhilePaused", WaitKind::Scaled, 1.0, 0.0, -1},
                      WaitCase{"scaledAtHalfSpeed", WaitKind::Scaled, 1.0, 0.5, 120},
                      WaitCase{"realtimeWhilePaused", WaitKind::Realtime, 1.0, 0.0, 60},
                      WaitCase{"realtimeAtDoubleSpeed", WaitKind::Realtime, 1.0, 2.0, 60},
                      WaitCase{"nextFrame", WaitKind::NextFrame, 0.0, 1.0, 1},
                      WaitCase{"nextFrameWhilePaused", WaitKind::NextFrame, 0.0, 0.0, 1},
                      WaitCase{"zeroSecondsStillWaitsAFrame", WaitKind::Scaled, 0.0, 1.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Records where in the frame an end-of-frame wait resumes.
class EndOfFrameProbe : public Component {
  public:
    std::vector<std::string> order;
    bool destroyedSeen = false;
    // A handle can still be asked whether its object is alive after the destroy, when a plain
    // reference would dangle.
    Handle<GameObject> doomed;
    void LateUpdate() override { order.push_back("LateUpdate"); }
    Sequence AtEnd() {
        co_await EndOfFrame();
        order.push_back("EndOfFrame");
        destroyedSeen = doomed.IsAlive();  // destroys are applied after end-of-frame waits
    }
    // The empty journal marks the first update, so the sequence and the victim are made only once.
    // The destroy is requested in the same frame as the wait, which lets AtEnd see whether it has
    // been applied yet.
    void Update() override {
        if (order.empty()) {
            order.push_back("Update");
            StartSequence(AtEnd());
            GameObject& victim = gameObject().GetRuntime().CreateObject("Victim");
            doomed = victim;
            gameObject().GetRuntime().Destroy(victim);
        }
    }
};

TEST_F(EngineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrameBeforeDestroys) {
    auto& probe = runtime.CreateObject("P").AddComponent<EndOfFrameProbe>();
    Frames(2);
    // LateUpdate adds an entry in later frames too, so the journal may hold more than the three
    // entries checked here.
    ASSERT_GE(probe.order.size(), 3u);
    EXPECT_EQ(probe.order[0], "Update");
    EXPECT_EQ(probe.order[1], "LateUpdate");
    EXPECT_EQ(probe.order[2], "EndOfFrame");
    EXPECT_TRUE(probe.destroyedSeen);
    EXPECT_FALSE(probe.doomed.IsAlive());
}

TEST_F(EngineTest, DeactivationStopsSequencesButDisablingTheComponentDoesNot) {
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    waiter.StartSequence(waiter.Forever());
    Frames(3);
    waiter.SetEnabled(false);
    // Forever has already been counting, so the baseline is taken after disabling and only the
    // next three frames are measured.
    const int before = waiter.steps;
    Frames(3);
    EXPECT_EQ(waiter.steps, before + 3) << "a disabled component's sequences go on";
    waiter.SetEnabled(true);
    waiter.gameObject().SetActive(false);
    const int atDeactivation = waiter.steps;
    Frames(3);
    // Three more frames run after reactivation, so a sequence that was merely paused would show up
    // as extra steps.
    waiter.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(waiter.steps, atDeactivation) << "deactivation ended the sequence for good";
    EXPECT_EQ(runtime.RunningSequenceCount(), 0u);
}

TEST_F(EngineTest, ASequenceCannotStartOnAnInactiveObject) {
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    waiter.gameObject().SetActive(false);
    // An id of 0 means nothing was started. Calling Forever() only creates the sequence: steps
    // staying 0 shows that its body has not run.
    EXPECT_EQ(waiter.StartSequence(waiter.Forever()), 0u);
    EXPECT_EQ(waiter.steps, 0);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'W' is inactive!"));
}

TEST_F(EngineTest, AwaitingASequenceRunsItToItsEnd) {
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    waiter.StartSequence(waiter.Outer());
    // Two waits of 0.5 s one after the other make 1 s, or 60 frames; run side by side they would
    // finish after about 30.
    EXPECT_NEAR(FramesUntil(200, [&] { return waiter.steps == 3; }), 60, 2);
}

TEST_F(EngineTest, AnExceptionEndsTheSequenceAndIsReported) {
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    waiter.StartSequence(waiter.Throws());
    Frames(2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Exception in Waiter sequence: broken step"));
    EXPECT_EQ(runtime.RunningSequenceCount(), 0u);
}

TEST_F(EngineTest, DestroyingTheOwnerEndsItsSequences) {
    auto& waiter = runtime.CreateObject("W").AddComponent<Waiter>();
    waiter.StartSequence(waiter.Forever());
    runtime.Destroy(waiter.gameObject());
    Frames(3);
    // The waiter is gone by now, so the test asks the runtime and no longer touches the component.
    EXPECT_EQ(runtime.RunningSequenceCount(), 0u);
}

}  // namespace
}  // namespace ws::test
