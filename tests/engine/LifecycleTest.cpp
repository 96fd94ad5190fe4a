// Lifecycle callbacks and the order of one frame.
#include "EngineFixture.h"

namespace ws::test {
namespace {

using Strings = std::vector<std::string>;

// Sees, when it wakes, the reference its builder set after creating it.
class SeesPeer : public Component {
  public:
    Handle<GameObject> peer;
    bool peerWasSetAtAwake = false;
    // Stores what was visible at this very moment; looking at the handle after the load would
    // succeed even if Awake had run too early.
    void Awake() override { peerWasSetAtAwake = peer.IsAlive(); }
};

TEST_F(EngineTest, SceneObjectsWakeOnlyOnceTheWholeSceneIsBuilt) {
    // While a scene builder runs, adding a component does not wake it. Outside a builder, Awake
    // and OnEnable run within AddComponent.
    runtime.RegisterScene(90, [](Runtime& rt) {
        GameObject& a = rt.CreateObject("A");
        auto& sees = a.AddComponent<SeesPeer>();
        a.AddComponent<Recorder>("A");
        GameObject& b = rt.CreateObject("B");
        b.AddComponent<Recorder>("B");
        sees.peer = b;  // set after the first object's components were added
        GameObject& sleeping = rt.CreateObject("Sleeping");
        sleeping.AddComponent<Recorder>("S");
        // Switched off before the builder returns, so its recorder misses the wake-up that
        // follows, and no entry with the label S is expected.
        sleeping.SetActive(false);
    });
    // Returns with the scene built and awake. Start is left for the next frame, as the second
    // comparison shows.
    runtime.LoadSceneNow(90);
    EXPECT_TRUE(runtime.Find("A")->GetComponent<SeesPeer>()->peerWasSetAtAwake);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"}));
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateAndUpdatesFollowInCreationOrder) {
    auto& a = runtime.CreateObject("A").AddComponent<Recorder>("A");
    auto& b = runtime.CreateObject("B").AddComponent<Recorder>("B");
    a.noteUpdates = b.noteUpdates = true;
    // Removes the Awake and OnEnable entries written while the components were added.
    Journal().clear();
    Frames(2);
    // Each phase passes over both objects before the next one begins, and the second frame repeats
    // the updates without another Start.
    EXPECT_EQ(Journal(), (Strings{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                  "B.LateUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// Adds a recorder to a new object during its first update.
class Spawner : public Component {
  public:
    Recorder* spawned = nullptr;
    void Update() override {
        // The pointer doubles as the "already done" mark, so later frames add no more children.
        if (!spawned) {
            spawned = &gameObject().GetRuntime().CreateObject("Child").AddComponent<Recorder>("C");
            spawned->noteUpdates = true;
        }
    }
};

TEST_F(EngineTest, AComponentCreatedDuringAFrameWakesAtOnceAndStartsOnTheNextFrame) {
    auto& spawner = runtime.CreateObject("Spawner").AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(spawner.spawned, nullptr);
    // The child was made in the middle of the update phase with noteUpdates set, yet it has no
    // Update or LateUpdate entry from that frame. Its updates have to wait for its Start.
    EXPECT_EQ(Journal(), (Strings{"C.Awake", "C.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(EngineTest, ActivatingANeverWokenObjectRunsAwakeThenOnEnableThenStartBeforeUpdate) {
    GameObject& object = runtime.CreateObject("Late");
    // Has to come before AddComponent; on an active object the recorder would wake as it is added,
    // and the test would begin too late.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>("L");
    recorder.noteUpdates = true;
    Frames(3);
    EXPECT_TRUE(Journal().empty());
    // Awake and OnEnable run inside this call, before any further frame, so they can be checked
    // immediately.
    object.SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"L.Awake", "L.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"L.Awake", "L.OnEnable", "L.Start", "L.Update", "L.LateUpdate"}));
    // A second round trip repeats only OnDisable and OnEnable. The counts below show that Awake
    // and Start stay at one call in the component's life.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Journal().back(), "L.OnEnable");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "L.Awake"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "L.Start"), 1);
}

TEST_F(EngineTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsUpdates) {
    GameObject& parent = runtime.CreateObject("Parent");
    auto& child = runtime.CreateObject("Child", &parent).AddComponent<Recorder>("C");
    Frames(1);
    parent.SetActive(false);
    EXPECT_EQ(Journal().back(), "C.OnDisable");
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    // The child's own flag is untouched. Only the combined state follows the parent, so the child
    // can come back with the parent without being switched on itself.
    EXPECT_TRUE(child.gameObject().activeSelf());
    const int updates = child.updates;
    Frames(5);
    EXPECT_EQ(child.updates, updates);
}

TEST_F(EngineTest, DisablingAComponentStopsItsUpdatesAndReEnablingCallsOnEnable) {
    auto& recorder = runtime.CreateObject("A").AddComponent<Recorder>("A");
    Frames(1);
    recorder.SetEnabled(false);
    EXPECT_EQ(Journal().back(), "A.OnDisable");
    Frames(3);
    // One update from the first frame and none from the three disabled ones; the frame after
    // enabling then makes it two.
    EXPECT_EQ(recorder.updates, 1);
    recorder.SetEnabled(true);
    EXPECT_EQ(Journal().back(), "A.OnEnable");
    Frames(1);
    EXPECT_EQ(recorder.updates, 2);
}

struct FixedCase {
    const char* name;
    double timeScale;
    int frames;
    int expectedFixedSteps;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, FixedUpdateRunsOnScaledTimeInSteadySteps) {
    const FixedCase& c = GetParam();
    auto& recorder = runtime.CreateObject("Body").AddComponent<Recorder>();
    Frames(1);
    // The first frame only serves to run Start. Counting begins here, with the time scale set
    // right after.
    recorder.fixedUpdates = 0;
    runtime.Clock().timeScale = c.timeScale;
    Frames(c.frames);
    // One step of tolerance, because the first frame leaves 1/60 s behind, less than a step, and
    // rounding can move a step across the end of the run.
    EXPECT_NEAR(recorder.fixedUpdates, c.expectedFixedSteps, 1);
    if (c.expectedFixedSteps > 0) {
        EXPECT_FLOAT_EQ(recorder.fixedDelta, 0.02f);  // the fixed step, not the frame's
    }
}

// The three running cases each cover one second of scaled time: 60 frames at 1, 120 at 0.5 and 30
// at 2. Each therefore expects 1 / 0.02 = 50 steps.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedCase{"normal", 1.0, 60, 50}, FixedCase{"paused", 0.0, 120, 0},
                                           FixedCase{"slow", 0.5, 120, 50}, FixedCase{"fast", 2.0, 30, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ClocksSeparateScaledAndRealTime) {
    Frames(60);
    runtime.Clock().timeScale = 0.0;
    Frames(60);
    const TimeState& clock = runtime.Clock();
    // The first 60 frames advance both clocks by a second. The paused 60 advance only the real
    // one, while the frame count goes on to 120 and the unscaled delta keeps its length.
    EXPECT_NEAR(clock.time, 1.0, 1e-9);
    EXPECT_NEAR(clock.realtime, 2.0, 1e-9);
    EXPECT_EQ(clock.frameCount, 120u);
    EXPECT_EQ(clock.deltaTime, 0.0);
    EXPECT_NEAR(clock.unscaledDeltaTime, 1.0 / 60.0, 1e-12);
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

// Overrides that reach Component's own versions, directly or through a middle class.
struct CallsTheBase : Component {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    void Update() override {
        // Reaching the base version must not make the runtime treat this class as one without an
        // update and stop calling it.
        Component::Update();
        ++updates;
    }
    void LateUpdate() override {
        Component::LateUpdate();
        ++lateUpdates;
    }
    void FixedUpdate() override {
        Component::FixedUpdate();
        ++fixedUpdates;
    }
};
struct Middle : Component {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
// Overrides nothing itself, so its updates run only if the runtime also finds overrides that come
// from a class in between.
struct InheritsTheMiddle : Middle {};

template <class T>
class UpdateDispatchTest : public EngineTest {};
using Overriders = ::testing::Types<CallsTheBase, InheritsTheMiddle>;
TYPED_TEST_SUITE(UpdateDispatchTest, Overriders);

TYPED_TEST(UpdateDispatchTest, EveryOverrideKeepsBeingCalled) {
    // The fixture depends on the type parameter here, so C++ needs "this->" to find its members
    // and "template" to read the call that follows as one with a type argument.
    auto& component = this->runtime.CreateObject("O").template AddComponent<TypeParam>();
    this->Frames(60);  // Start and an update every frame; 50 fixed steps after the first Start
    EXPECT_EQ(component.updates, 60);
    EXPECT_EQ(component.lateUpdates, 60);
    // The first frame's 1/60 s is shorter than a fixed step, so no step falls before Start and
    // gets lost. The full second gives 50.
    EXPECT_EQ(component.fixedUpdates, 50);
}

struct ToggleCase {
    const char* name;
    bool objectToggle;  // SetActive, or the component's enabled flag
};

class StartQueueTest : public EngineTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(StartQueueTest, TogglingBeforeStartQueuesOneStart) {
    auto& recorder = runtime.CreateObject("T").AddComponent<Recorder>("T");
    // Each round enables the component again before it has started. If every enable added an
    // entry, the queue would hold far more than the single one expected.
    for (int i = 0; i < 50; ++i) {
        if (GetParam().objectToggle) {
            recorder.gameObject().SetActive(false);
            recorder.gameObject().SetActive(true);
        } else {
            recorder.SetEnabled(false);
            recorder.SetEnabled(true);
        }
    }
    EXPECT_EQ(runtime.PendingStartCount(), 1u);
    Frames(1);
    EXPECT_EQ(runtime.PendingStartCount(), 0u);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "T.Start"), 1);
    // One update as well as one Start: a duplicate entry must not lead to extra updates in the
    // frame either.
    EXPECT_EQ(recorder.updates, 1);
}

TEST_P(StartQueueTest, AComponentInactiveAtItsFirstFrameStartsWhenActivatedAgain) {
    auto& recorder = runtime.CreateObject("T").AddComponent<Recorder>("T");
    if (GetParam().objectToggle)
        recorder.gameObject().SetActive(false);
    else
        recorder.SetEnabled(false);
    // The first of these frames empties the queue without starting the inactive component.
    // Activating it must therefore queue it anew, and the next frame runs both its Start and its
    // first update.
    Frames(3);
    EXPECT_EQ(runtime.PendingStartCount(), 0u) << "an inactive component does not wait in the queue";
    if (GetParam().objectToggle)
        recorder.gameObject().SetActive(true);
    else
        recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "T.Start"), 1);
    EXPECT_EQ(recorder.updates, 1);
}

// Runs both tests for each way of switching off: through the game object and through the
// component's own flag.
INSTANTIATE_TEST_SUITE_P(Toggles, StartQueueTest,
                         ::testing::Values(ToggleCase{"object", true}, ToggleCase{"component", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
