// Per-frame hooks run in creation order, whenever each component started, and
// FindComponents follows components as they come and go.
#include "EngineFixture.h"

namespace ws::test {
namespace {

class Tick : public Component {
  public:
    explicit Tick(std::string label) : label_(std::move(label)) {}
    void Update() override { Journal().push_back(label_); }
    void LateUpdate() override { Journal().push_back(label_ + ".late"); }

  private:
    std::string label_;
};

// Adds nothing to Tick. It is there so that a search for the base type has a derived type to find,
// and a search for the derived type has plain ticks to leave out.
class LateTick : public Tick {
  public:
    using Tick::Tick;
};

TEST_F(EngineTest, UpdatesFollowCreationOrderNotStartOrder) {
    GameObject& first = runtime.CreateObject("First");
    // Switched off before the component is added, so A cannot start until the object is shown.
    first.SetActive(false);
    first.AddComponent<Tick>("A");
    runtime.CreateObject("Second").AddComponent<Tick>("B");
    Frames(2);
    first.SetActive(true);  // A starts two frames after B
    Frames(1);
    // Drops the frames up to and including A's first, leaving one in which both have long been
    // running.
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A", "B", "A.late", "B.late"}));
}

class Enabler : public Component {
  public:
    Component* target = nullptr;
    void Update() override {
        Journal().push_back("enabler");
        // Flips the target on each update: off in the first frame, on again in the second. Being
        // created first, the enabler acts before the tick's turn.
        target->SetEnabled(!target->IsEnabled());
    }
};

TEST_F(EngineTest, AComponentEnabledEarlierInTheFrameUpdatesThatFrame) {
    auto& enabler = runtime.CreateObject("E").AddComponent<Enabler>();
    auto& tick = runtime.CreateObject("T").AddComponent<Tick>("tick");
    enabler.target = &tick;
    Frames(1);  // both start; the enabler turns the tick off before its turn
    Journal().clear();
    Frames(1);  // and on again
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enabler", "tick", "tick.late"}));
}

TEST_F(EngineTest, FindComponentsFollowsAddedAndDestroyedComponents) {
    auto names = [&] {
        std::vector<std::string> out;
        for (Tick* tick : runtime.FindComponents<Tick>()) out.push_back(tick->gameObject().name);
        return out;
    };
    runtime.CreateObject("One").AddComponent<Tick>("1");
    GameObject& two = runtime.CreateObject("Two");
    two.AddComponent<LateTick>("2");
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two"}));  // the registry is built here
    runtime.CreateObject("Three").AddComponent<LateTick>("3");
    // Two and Three; One holds a plain Tick and is not counted.
    EXPECT_EQ(runtime.FindComponents<LateTick>().size(), 2u);
    runtime.Destroy(two);
    // The destroy takes effect at the end of a frame, so one is run before looking again.
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Three"}));
    GameObject& four = runtime.CreateObject("Four");
    four.AddComponent<Tick>("4");
    four.SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Three"}));
    // Passing true takes in the switched-off Four beside One and Three.
    EXPECT_EQ(runtime.FindComponents<Tick>(true).size(), 3u);
}

}  // namespace
}  // namespace ws::test
