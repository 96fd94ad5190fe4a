// Deferred destroys, handles, scene loads and objects that survive them.
#include <functional>

#include "EngineFixture.h"
#include "engine/Tween.h"

namespace ws::test {
namespace {

using Strings = std::vector<std::string>;

// Destroys its target during Update and checks it is still there for the rest of the frame.
class Destroyer : public Component {
  public:
    Handle<GameObject> target;
    bool aliveAfterDestroy = false;
    bool foundAfterDestroy = true;
    void Update() override {
        // Once the frame of the destroy is over the handle tests false, so later updates do
        // nothing.
        if (!target) return;
        gameObject().GetRuntime().Destroy(*target);
        // Both readings are taken in the same Update as the request: the handle must still reach
        // the object while a lookup by name already skips it.
        aliveAfterDestroy = target.IsAlive();
        foundAfterDestroy = gameObject().GetRuntime().Find(target->name) != nullptr;
    }
};

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    GameObject& target = runtime.CreateObject("Target");
    GameObject& child = runtime.CreateObject("Child", &target);
    child.AddComponent<Recorder>("C");
    Handle<GameObject> childHandle(child);
    auto& destroyer = runtime.CreateObject("D").AddComponent<Destroyer>();
    destroyer.target = target;
    // Drops what the child journaled while it was created, so the list compared below holds just
    // the events of the one frame.
    Journal().clear();
    Frames(1);
    EXPECT_TRUE(destroyer.aliveAfterDestroy) << "still there until the frame ends";
    EXPECT_FALSE(destroyer.foundAfterDestroy) << "but no longer found";
    EXPECT_FALSE(childHandle.IsAlive());
    // The child had not started before this frame, so it starts, lives through the frame and is
    // then torn down, all within the single frame. It was never named in the Destroy call; it goes
    // because its parent does.
    EXPECT_EQ(Journal(), (Strings{"C.Start", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_THROW(childHandle->name, MissingReferenceError);
}

TEST_F(EngineTest, AStaleHandleInACallbackIsAReportedErrorAndTheFrameGoesOn) {
    struct UsesStale : Component {
        Handle<GameObject> stale;
        int reached = 0;
        void Update() override {
            // In frame 1 the destroy is still pending, so this works and reached becomes 1. In
            // frames 2 and 3 the handle is dead and the dereference throws before the increment.
            stale->SetActive(false);
            ++reached;
        }
    };
    GameObject& gone = runtime.CreateObject("Gone");
    auto& user = runtime.CreateObject("User").AddComponent<UsesStale>();
    // Created after the user, so its turn in each frame comes after the throwing handler. Three
    // updates in three frames show that the exception stops one handler and not the frame.
    auto& after = runtime.CreateObject("After").AddComponent<Recorder>();
    user.stale = gone;
    runtime.Destroy(gone);
    Frames(3);
    EXPECT_EQ(user.reached, 1)
        << "alive through the frame of the destroy; then the rest of the handler does not run";
    EXPECT_EQ(after.updates, 3) << "later components still update";
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Exception in UsesStale.Update: MissingReferenceException"));
}

TEST_F(EngineTest, ADelayedDestroyWaitsOnScaledTime) {
    GameObject& target = runtime.CreateObject("T");
    Handle<GameObject> handle(target);
    runtime.Destroy(target, 1.0);
    Frames(30);
    EXPECT_TRUE(handle.IsAlive());
    // The delay is 1 second and a frame is a sixtieth of one: 30 frames have passed, so about 30
    // more are due, give or take one for rounding.
    EXPECT_NEAR(FramesUntil(120, [&] { return !handle.IsAlive(); }), 30, 1);
}

TEST_F(EngineTest, TweensBoundToADestroyedObjectEnd) {
    GameObject& target = runtime.CreateObject("T");
    bool completed = false;
    // The move needs about 60 frames. The target goes after 10, and the 100 that follow run well
    // past the planned end, so a tween that outlived its target would have set completed.
    runtime.Tweens().LocalMove(target.transform, Vec3(10, 0, 0), 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    runtime.Destroy(target);
    Frames(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

class LoadsScene : public Component {
  public:
    int index = 0;
    int sceneSeenAfterRequest = -1;
    void Update() override {
        gameObject().GetRuntime().LoadScene(index);
        sceneSeenAfterRequest = gameObject().GetRuntime().ActiveSceneIndex();
    }
};

TEST_F(EngineTest, SceneLoadIsDeferredAndKeepsOnlySurvivors) {
    runtime.RegisterScene(91, [](Runtime& rt) {
        rt.CreateObject("Old").AddComponent<Recorder>("Old");
        GameObject& survivor = rt.CreateObject("Survivor");
        survivor.AddComponent<Recorder>("Keep");
        rt.DontDestroyOnLoad(survivor);
        auto& loader = rt.CreateObject("Loader").AddComponent<LoadsScene>();
        loader.index = 92;
    });
    runtime.RegisterScene(92, [](Runtime& rt) {
        auto& fresh = rt.CreateObject("New").AddComponent<Recorder>("New");
        fresh.noteUpdates = true;
    });
    runtime.LoadSceneNow(91);
    // Held as a handle because the load destroys the loader, and a plain pointer would dangle by
    // the time it is checked.
    Handle<GameObject> loader(runtime.Find("Loader"));
    Frames(1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 92);
    EXPECT_EQ(runtime.Find("Old"), nullptr);
    EXPECT_NE(runtime.Find("Survivor"), nullptr);
    // The loader was not marked to survive, so it goes with its scene although it asked for the
    // load itself.
    EXPECT_FALSE(loader.IsAlive());
    // The new scene's objects woke at once; they start on the next frame.
    EXPECT_EQ(Journal().back(), "New.OnEnable");
    Frames(1);
    // New has noteUpdates on, so two more entries follow its Start in this frame, which puts Start
    // third from the end.
    EXPECT_EQ(Journal()[Journal().size() - 3], "New.Start");
    // A single Awake shows that the survivor was carried across and not built or woken again.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Keep.Awake"), 1);
}

TEST_F(EngineTest, LoadingAnUnknownSceneIsAnErrorThatChangesNothing) {
    runtime.CreateObject("Stays");
    runtime.LoadScene(12345);
    // A load waits for the end of a frame, so one has to run before it can be said that nothing
    // changed.
    Frames(1);
    EXPECT_NE(runtime.Find("Stays"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Scene 12345 couldn't be loaded"));
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

// Asks for an immediate scene load from its Update, then keeps using the old scene.
class LoadsSceneNow : public Component {
  public:
    // The results live outside the component, since the load destroys the component before the
    // test can read them.
    struct Seen {
        int scene = -1;
        bool peerThere = false;
    };
    Seen* seen = nullptr;
    Handle<GameObject> peer;
    void Update() override {
        gameObject().GetRuntime().LoadSceneNow(95);
        seen->scene = gameObject().GetRuntime().ActiveSceneIndex();
        // Tests the handle first, as reading the name through a dead one would throw.
        seen->peerThere = peer && peer->name == "Peer";
    }
};

TEST_F(EngineTest, LoadSceneNowInsideAFrameIsDeferredToTheFrameEndAndLoggedAsAnError) {
    LoadsSceneNow::Seen seen;
    runtime.RegisterScene(94, [&seen](Runtime& rt) {
        auto& loader = rt.CreateObject("Loader").AddComponent<LoadsSceneNow>();
        loader.seen = &seen;
        loader.peer = rt.CreateObject("Peer");
        // Created after the loader, so its Update comes after the request in the same frame. Its
        // one journal entry shows the frame was not cut short.
        rt.CreateObject("Later").AddComponent<Recorder>("Later").noteUpdates = true;
    });
    runtime.RegisterScene(95, [](Runtime& rt) { rt.CreateObject("Next"); });
    // Outside a frame the load happens at once, so the loader can be looked up on the next line.
    runtime.LoadSceneNow(94);
    Handle<GameObject> loader(runtime.Find("Loader"));
    Frames(1);
    EXPECT_EQ(seen.scene, 94) << "the old scene stays for the rest of the frame";
    EXPECT_TRUE(seen.peerThere);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Later.Update"), 1)
        << "later updates of the frame ran";
    EXPECT_FALSE(loader.IsAlive()) << "the load happened at the end of that frame";
    EXPECT_EQ(runtime.ActiveSceneIndex(), 95);
    EXPECT_NE(runtime.Find("Next"), nullptr);
    // Scene 94 and scene 95, one load each: the deferred request is carried out once.
    EXPECT_EQ(runtime.SceneLoadCount(), 2u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error,
                               "LoadSceneNow(95) was asked for inside a frame; the scene loads at "
                               "the end of the frame instead"));
}

// What was gathered from a subtree may be kept while its version stands: every
// change below an object moves its version on, and a change elsewhere does not.
TEST_F(EngineTest, ASubtreesVersionMovesOnWithEveryChangeBelowItAndOnlyThen) {
    // One case: make gets the leg, which hangs under the animal, and an unrelated root object;
    // moves says whether the versions of the animal and the herd must differ afterwards.
    struct Change {
        const char* what;
        std::function<void(GameObject& leg, GameObject& other)> make;
        bool moves;
    };
    const std::vector<Change> changes = {
        {"a component on a child", [](GameObject& leg, GameObject&) { leg.AddComponent<Recorder>(); }, true},
        {"a new grandchild", [this](GameObject& leg, GameObject&) { runtime.CreateObject("Hoof", &leg); },
         true},
        {"a child moved away", [](GameObject& leg, GameObject& other) { leg.SetParent(&other); }, true},
        {"an object moved in", [](GameObject& leg, GameObject& other) { other.SetParent(leg.Parent()); },
         true},
        {"a child asked to go", [this](GameObject& leg, GameObject&) { runtime.Destroy(leg); }, true},
        {"a child's component asked to go",
         [this](GameObject& leg, GameObject&) { runtime.Destroy(*leg.Components().front()); }, true},
        {"a component elsewhere", [](GameObject&, GameObject& other) { other.AddComponent<Recorder>(); },
         false},
        {"a child elsewhere",
         [this](GameObject&, GameObject& other) { runtime.CreateObject("Stone", &other); }, false},
        {"a move and a switch-off",
         [](GameObject& leg, GameObject&) {
             // Neither a transform nor the active flag alters which objects and components are in
             // the subtree, so the version must stand.
             leg.transform.localPosition.x += 1.0f;
             leg.SetActive(false);
         },
         false},
    };
    for (const Change& change : changes) {
        GameObject& herd = runtime.CreateObject("Herd");
        GameObject& animal = runtime.CreateObject("Animal", &herd);
        GameObject& leg = runtime.CreateObject("Leg", &animal);
        leg.AddComponent<Recorder>();
        GameObject& other = runtime.CreateObject("Other");
        const std::uint64_t before = animal.SubtreeVersion(), herdBefore = herd.SubtreeVersion();
        change.make(leg, other);
        // Compared before another frame runs, so a destroy has to move the version when it is
        // asked for, not when the object finally goes.
        EXPECT_EQ(animal.SubtreeVersion() != before, change.moves) << change.what;
        EXPECT_EQ(herd.SubtreeVersion() != herdBefore, change.moves) << change.what << ", one level up";
        // Lets pending destroys finish before the next case builds its own herd.
        Frames(1);
    }
}

}  // namespace
}  // namespace ws::test
