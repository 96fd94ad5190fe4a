// The order of one frame, hook by hook, and the fixed-step count.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace ws::test {
namespace {

using Strings = std::vector<std::string>;

class JournalBackend final : public StoreBackend {
  public:
    explicit JournalBackend(Strings& journal) : journal_(journal) {}
    std::map<std::string, StoreValue, std::less<>> LoadAll() override { return {}; }
    // Returning true reports a successful commit, though nothing is kept; the journal entry alone
    // shows when in the frame the store was written.
    bool Commit(const std::vector<StoreChange>&, std::string&) override {
        journal_.push_back("store commit");
        return true;
    }

  private:
    Strings& journal_;
};

class Probe : public Component {
  public:
    Probe(Strings& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The flag limits this to one start. Without it each update would start another sequence,
        // and "sequence resumed" would appear more than once in later frames.
        if (!sequenceStarted && startsSequence) {
            sequenceStarted = true;
            StartSequence(Waits());
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override {
        char delta[32];
        // Two decimals turn the fixed delta into the exact text "0.02", so a plain string
        // comparison also proves which delta the callback saw.
        std::snprintf(delta, sizeof delta, "%.2f", Time::DeltaTime());
        Note(std::string("FixedUpdate ") + delta);
    }
    void OnTriggerEnter(Collider&) override { Note("OnTriggerEnter"); }
    void OnTriggerStay(Collider&) override { Note("OnTriggerStay"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The two waits resume at different points of a frame: the first after the updates and before
    // the tweens, the second after drawing. Started in one frame, the sequence writes both entries
    // in the next.
    Sequence Waits() {
        co_await NextFrame();
        journal_.push_back("sequence resumed");
        co_await EndOfFrame();
        journal_.push_back("end of frame wait");
    }
    bool startsSequence = false;
    bool sequenceStarted = false;

  private:
    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }
    Strings& journal_;
    std::string label_;
};

TEST(FrameOrderTest, OneFrameRunsEveryHookInTheDesignedOrder) {
    // Declared before the runtime and therefore destroyed after it: the store backend and the
    // probes hold references to this list for as long as the runtime keeps them.
    Strings journal;
    RuntimeOptions options;
    options.storeBackend = std::make_unique<JournalBackend>(journal);
    Runtime runtime(std::move(options));
    LogCapture log;
    runtime.RegisterScene(80, [&](Runtime& rt) {
        journal.push_back("scene 80 built");
        rt.CreateObject("New").AddComponent<Probe>(journal, "New");
    });

    GameObject& probeObject = runtime.CreateObject("Probe");
    // Scene 80 is loaded at the end of the journaled frame. Keeping this root, and with it the
    // children added below, means the load adds no OnDisable or OnDestroy entries of theirs to the
    // expected list.
    runtime.DontDestroyOnLoad(probeObject);
    probeObject.AddComponent<Rigidbody>().isKinematic = true;
    probeObject.AddComponent<SphereCollider>().isTrigger = true;
    auto& probe = probeObject.AddComponent<Probe>(journal, "Probe");
    probe.startsSequence = true;
    // This step also uses up its 0.02 s completely. With no remainder carried over, the 0.04 s
    // step below holds exactly two fixed steps.
    runtime.Step(0.02);  // Start, the sequence's first step, one fixed step before Start

    // Everything the journaled frame has to do, asked for between frames.
    runtime.Tweens().Value(0.0f, 1.0f, 1.0f, [&](float) { journal.push_back("tween"); }).BindTo(probeObject);
    // A delay of zero does not call back from here; the call waits for the tween pass of the next
    // step, where it follows the value tween created before it.
    runtime.Tweens().DelayedCall(0.0f, [&] { journal.push_back("delayed call"); }).BindTo(probeObject);
    // The child sits at its parent's position, so its sphere overlaps the probe's trigger from the
    // start. The first fixed step then reports the enter and the second the stay.
    GameObject& zone = runtime.CreateObject("Zone", &probeObject);
    zone.AddComponent<SphereCollider>();
    // Awake and OnEnable run while the component is being added and are wiped by the clear below.
    // Start is still pending, so it is the first entry of this object in the journaled frame.
    GameObject& newcomer = runtime.CreateObject("Newcomer", &probeObject);
    newcomer.AddComponent<Probe>(journal, "Newcomer");
    runtime.Destroy(runtime.CreateObject("Doomed").AddComponent<Probe>(journal, "Doomed").gameObject());
    runtime.Posts().Post([&] { journal.push_back("posted"); });
    runtime.SetDrawHook([&] { journal.push_back("draw"); });
    runtime.SetEndOfFrameHook([&] { journal.push_back("end hook"); });
    // Leaves a pending change behind, which gives the frame something to commit.
    runtime.Store().SetInt("key", 1);
    runtime.LoadScene(80);
    // Drops what the setup and the first step wrote, so that the comparison covers one frame and
    // nothing else.
    journal.clear();

    runtime.Step(0.04);  // two fixed steps

    // The fixed steps come before the pending starts, which is why Newcomer and Doomed have no
    // FixedUpdate entries. The object of scene 80 is built after the updates, so it wakes in this
    // frame but neither starts nor updates in it.
    const Strings expected = {
        "posted",
        "Probe.FixedUpdate 0.02",
        "Probe.OnTriggerEnter",
        "Probe.FixedUpdate 0.02",
        "Probe.OnTriggerStay",
        "Newcomer.Start",
        "Doomed.Start",  // a destroy waits for the end of the frame
        "Probe.Update",
        "Newcomer.Update",
        "Doomed.Update",
        "sequence resumed",
        "tween",
        "delayed call",
        "Probe.LateUpdate",
        "Newcomer.LateUpdate",
        "Doomed.LateUpdate",
        "draw",
        "end of frame wait",
        "Doomed.OnDisable",
        "Doomed.OnDestroy",
        "store commit",
        "scene 80 built",
        "New.Awake",
        "New.OnEnable",
        "end hook",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(log.Lines().empty());
}

// One run at a constant frame length. For example 600 frames of 1/60 s at scale 1 are 10 s, and 10
// / 0.02 gives 500 steps.
struct StepCase {
    const char* name;
    double timeScale;
    double realDelta;
    int frames;
    int fixedSteps;  // the whole 0.02 s steps in frames x realDelta x timeScale
};

class Counts : public Component {
  public:
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
};

class FixedStepCountTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCountTest, RunsExactlyTheStepsThatFitTheScaledTime) {
    const StepCase& c = GetParam();
    Runtime runtime;
    auto& counter = runtime.CreateObject("C").AddComponent<Counts>();
    // Fixed steps that fall before Start do not reach a component. Starting it in a frame of no
    // length keeps the count below complete from the first timed frame on.
    runtime.Step(0.0);  // Start, no time
    runtime.Clock().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) runtime.Step(c.realDelta);
    EXPECT_EQ(counter.fixedUpdates, c.fixedSteps);
    // Fixed time advances by whole steps, so it equals the step count times 0.02 and leaves out
    // any remainder still waiting for the next step.
    EXPECT_NEAR(runtime.Clock().fixedTime, c.fixedSteps * 0.02, 1e-9);
}

// The cases cover both a carried remainder and long frames. A frame of 0.05 s holds 2.5 steps, so
// ten frames reach 25 only if the halves are kept. A frame of 0.3 s needs 15 steps, so ten frames
// reach 150 only if none are dropped. At half speed 120 frames make 1 s of scaled time, which is
// 50 steps.
INSTANTIATE_TEST_SUITE_P(Deltas, FixedStepCountTest,
                         ::testing::Values(StepCase{"paused", 0.0, 1.0 / 60.0, 600, 0},
                                           StepCase{"pausedLongFrames", 0.0, 0.3, 50, 0},
                                           StepCase{"sixtyHertz", 1.0, 1.0 / 60.0, 600, 500},
                                           StepCase{"oneStepAFrame", 1.0, 0.02, 1000, 1000},
                                           StepCase{"twoAndAHalfAFrame", 1.0, 0.05, 10, 25},
                                           StepCase{"thirtyHertz", 1.0, 1.0 / 30.0, 300, 500},
                                           StepCase{"longFrames", 1.0, 0.3, 10, 150},
                                           StepCase{"halfSpeed", 0.5, 1.0 / 60.0, 120, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
