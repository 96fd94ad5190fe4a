// Every kind of callback runs inside the guard: whatever it throws is reported with
// its place, and the rest of that frame still happens.
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Physics.h"
#include "engine/Tween.h"

namespace ws::test {
namespace {

struct GuardCase {
    const char* hook;   // where Thrower throws
    const char* place;  // as the report names it
};

// Throws from the one callback named `throwIn`, once.
class Thrower : public Component {
  public:
    std::string throwIn;
    // True throws a std::runtime_error, whose text must appear in the report. False throws an int,
    // which has no message and is reported as "unknown error".
    bool standard = true;
    // Zero means nothing has been thrown yet. Any other value is the frame of the throw and also
    // keeps Maybe from throwing again.
    std::uint64_t thrownFrame = 0;

    void Maybe(const char* hook) {
        if (throwIn != hook || thrownFrame) return;
        // Set before the throw, because nothing after it in this function runs; the test reads
        // this value to learn that the throw took place.
        thrownFrame = Time::FrameCount();
        if (standard) throw std::runtime_error("boom");
        throw 7;
    }
    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    // The sequence, the tweens and the delayed call are set up before Maybe("Start"), so a throw
    // from Start comes after they exist. The longest of them last 0.05 s, three frames at 60 Hz,
    // and are over well before the object is switched off in frame 10.
    void Start() override {
        StartSequence(Steps());
        TweenSystem& tweens = gameObject().GetRuntime().Tweens();
        tweens.Value(0.0f, 1.0f, 0.05f, [this](float) { Maybe("tween"); }).OnComplete([this] {
            Maybe("tween completion");
        });
        tweens.DelayedCall(0.05f, [this] { Maybe("delayed call"); });
        tweens.NewSequence().AppendInterval(0.02f).AppendCallback(
            [this] { Maybe("tween sequence callback"); });
        Maybe("Start");
    }
    Sequence Steps() {
        // Waiting first makes the throw come from a resumed sequence, a later frame's work, and
        // not from the first step taken in the frame of Start.
        co_await NextFrame();
        Maybe("sequence");
    }
    void Update() override { Maybe("Update"); }
    void LateUpdate() override { Maybe("LateUpdate"); }
    void FixedUpdate() override { Maybe("FixedUpdate"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnTriggerEnter(Collider&) override { Maybe("OnTriggerEnter"); }
    void OnTriggerStay(Collider&) override { Maybe("OnTriggerStay"); }
    void OnTriggerExit(Collider&) override { Maybe("OnTriggerExit"); }
    void OnCollisionEnter(const Collision&) override { Maybe("OnCollisionEnter"); }
    void OnTriggerEnter2D(Collider2D&) override { Maybe("OnTriggerEnter2D"); }
    void OnTriggerStay2D(Collider2D&) override { Maybe("OnTriggerStay2D"); }
    void OnTriggerExit2D(Collider2D&) override { Maybe("OnTriggerExit2D"); }
};

// Notes the last frame it updated; it comes after the thrower in creation order.
class Witness : public Component {
  public:
    // Compared with the clock's frame count after a step: equal values mean the witness was still
    // updated in the frame in which something threw.
    std::uint64_t lastUpdate = 0, lastLateUpdate = 0;
    void Update() override { lastUpdate = Time::FrameCount(); }
    void LateUpdate() override { lastLateUpdate = Time::FrameCount(); }
};

// Drives the thrower through its life: made in frame 2 (inside a frame), touching
// a trigger and a solid body until frame 6, deactivated in 10, destroyed in 12.
class Director : public Component {
  public:
    Handle<Thrower> thrower;
    std::string throwIn;
    bool standard = true;

    void Update() override {
        Runtime& rt = gameObject().GetRuntime();
        // The first step is frame 1, so frame 2 is the second step. The gaps between the cases
        // leave frames in which Start, the stays, the sequence and the tweens can run.
        switch (Time::FrameCount()) {
            case 2: {
                GameObject& object = rt.CreateObject("Thrower");
                // The test requests a scene load in every frame; without this the thrower would
                // not live to reach the later cases.
                rt.DontDestroyOnLoad(object);
                object.SetActive(false);  // wakes once the thrower knows where to throw
                // One kinematic body with a plain sphere serves two hooks: it meets the Solid
                // sphere as a collision and the Zone sphere as a trigger. The 2D pair below uses
                // the circle of the same Zone object.
                object.AddComponent<Rigidbody>().isKinematic = true;
                object.AddComponent<SphereCollider>();
                object.AddComponent<Rigidbody2D>().isKinematic = true;
                object.AddComponent<CircleCollider2D>().isTrigger = true;
                auto& made = object.AddComponent<Thrower>();
                made.throwIn = throwIn;
                made.standard = standard;
                thrower = made;
                // Awake and OnEnable run inside this call, so their throws happen in the middle of
                // another component's Update. The handle is already set by then.
                object.SetActive(true);
                break;
            }
            case 6:
                // Far enough along x and y to leave the 3D trigger and the 2D one together, which
                // brings on both exit callbacks.
                thrower->transform().SetPosition(Vec3(100.0f, 100.0f, 0.0f));
                break;
            case 10:
                thrower->gameObject().SetActive(false);
                break;
            case 12:
                // Only requested here; the destroy is applied at the end of frame 12, and that is
                // where OnDestroy runs.
                rt.Destroy(thrower->gameObject());
                break;
            default:
                break;
        }
    }
};

class GuardTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<GuardCase, bool>> {};

TEST_P(GuardTest, AThrowingCallbackIsReportedWithItsPlaceAndTheFrameGoesOn) {
    const auto& [c, standard] = GetParam();
    // An empty scene is enough, since the test only checks that the load was counted.
    runtime.RegisterScene(71, [](Runtime&) {});
    GameObject& stage = runtime.CreateObject("Stage");
    // Keeps the director and the children of the stage alive through the scene load of each frame.
    runtime.DontDestroyOnLoad(stage);
    auto& director = stage.AddComponent<Director>();
    // For "posted" and "draw" the thrower has no callback of that name and stays silent; the test
    // throws from its own lambdas instead.
    director.throwIn = c.hook;
    director.standard = standard;
    GameObject& solid = runtime.CreateObject("Solid", &stage);
    solid.AddComponent<SphereCollider>();
    GameObject& zone = runtime.CreateObject("Zone", &stage);
    zone.AddComponent<SphereCollider>().isTrigger = true;
    zone.AddComponent<CircleCollider2D>();
    auto& witness = runtime.CreateObject("Witness", &stage).AddComponent<Witness>();

    // The handle is tested first because the thrower does not exist before frame 2 and is gone
    // again once its destroy has been applied.
    const auto thrown = [&] { return director.thrower && director.thrower->thrownFrame != 0; };
    const std::string where =
        std::string("Exception in ") + c.place + ": " + (standard ? "boom" : "unknown error");
    std::uint64_t frame = 0;
    // The last event, the destroy, falls in frame 12, so 20 steps leave room for every case while
    // still ending a run in which the callback never comes.
    for (int i = 0; i < 20 && !thrown(); ++i) {
        // Asked for before every frame, so the frame of the throw has each of them to do.
        Handle<GameObject> doomed(runtime.CreateObject("Doomed"));
        runtime.Destroy(*doomed);
        // A new value each time, so that the store has a change to commit in whichever frame the
        // throw occurs.
        runtime.Store().SetInt("frame", i);
        runtime.LoadScene(71);
        if (std::string_view(c.hook) == "posted" && i == 3)
            runtime.Posts().Post([&] {
                if (standard) throw std::runtime_error("boom");
                throw 7;
            });
        if (std::string_view(c.hook) == "draw")
            runtime.SetDrawHook([&, i] {
                if (i == 3) {
                    if (standard) throw std::runtime_error("boom");
                    throw 7;
                }
            });
        // Read before the step, so that the check below counts just the load requested for this
        // frame.
        const std::uint64_t loads = runtime.SceneLoadCount();
        runtime.Step(1.0 / 60.0);
        frame = runtime.Clock().frameCount;
        // The log is the second sign because thrown() cannot cover every case: the posted and draw
        // cases do not involve the thrower, and after a throw in OnDestroy its handle no longer
        // leads to a live object.
        const bool done = thrown() || log.Contains(where);
        if (!done) continue;
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, where)) << where;
        EXPECT_EQ(witness.lastUpdate, frame) << "later updates of that frame ran";
        EXPECT_EQ(witness.lastLateUpdate, frame);
        EXPECT_FALSE(doomed.IsAlive()) << "the frame's destroys were applied";
        EXPECT_FALSE(runtime.Store().HasPendingChanges()) << "the store was committed";
        EXPECT_EQ(runtime.SceneLoadCount(), loads + 1) << "the requested scene load happened";
        // A throw from FixedUpdate or a contact callback leaves in the middle of a fixed step. The
        // flag must still be reset, as must the in-frame flag checked next.
        EXPECT_FALSE(runtime.Clock().inFixedStep);
        EXPECT_FALSE(runtime.InFrame());
        return;
    }
    // Reached when no step showed the throw. A wrong place name in the table ends here too for
    // cases that only the log can confirm.
    FAIL() << c.hook << " never ran (frame " << frame << ")";
}

const GuardCase kCases[] = {
    {"Awake", "Thrower.Awake"},
    {"OnEnable", "Thrower.OnEnable"},
    {"Start", "Thrower.Start"},
    {"Update", "Thrower.Update"},
    {"LateUpdate", "Thrower.LateUpdate"},
    {"FixedUpdate", "Thrower.FixedUpdate"},
    {"OnDisable", "Thrower.OnDisable"},
    {"OnDestroy", "Thrower.OnDestroy"},
    {"OnTriggerEnter", "Thrower.OnTriggerEnter"},
    {"OnTriggerStay", "Thrower.OnTriggerStay"},
    {"OnTriggerExit", "Thrower.OnTriggerExit"},
    {"OnCollisionEnter", "Thrower.OnCollisionEnter"},
    {"OnTriggerEnter2D", "Thrower.OnTriggerEnter2D"},
    {"OnTriggerStay2D", "Thrower.OnTriggerStay2D"},
    {"OnTriggerExit2D", "Thrower.OnTriggerExit2D"},
    {"sequence", "Thrower sequence"},
    {"tween", "Thrower tween"},
    {"tween completion", "Thrower tween completion"},
    {"delayed call", "Thrower delayed call"},
    {"tween sequence callback", "Thrower tween sequence callback"},
    {"posted", "posted callback"},
    {"draw", "draw"},
};

// Combines the 22 cases with both kinds of exception, which makes 44 tests.
INSTANTIATE_TEST_SUITE_P(Hooks, GuardTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).hook;
                             // GoogleTest does not accept spaces in test names, so "tween
                             // completion" becomes "tweencompletion_std" or
                             // "tweencompletion_other".
                             std::erase(name, ' ');
                             return name + (std::get<1>(info.param) ? "_std" : "_other");
                         });

}  // namespace
}  // namespace ws::test
