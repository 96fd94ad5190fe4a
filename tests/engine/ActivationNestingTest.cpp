// Showing an object from inside another's activation: each activation walk keeps its
// own list of components while callbacks show and hide further objects.
#include "EngineFixture.h"

namespace ws::test {
namespace {

struct Counts : Component {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Shows the next object of a chain when it is shown, and hides it when it is hidden.
struct ShowsNext : Component {
    Handle<GameObject> next;
    void OnEnable() override {
        if (GameObject* object = next.TryGet()) object->SetActive(true);
    }
    void OnDisable() override {
        if (GameObject* object = next.TryGet()) object->SetActive(false);
    }
};

TEST_F(EngineTest, ActivationsNestedEightDeepReachEveryComponentOnce) {
    constexpr int kDepth = 8;
    std::vector<GameObject*> chain;
    for (int i = 0; i < kDepth; ++i) {
        GameObject& object = runtime.CreateObject("link" + std::to_string(i));
        object.SetActive(false);
        chain.push_back(&object);
    }
    std::vector<Counts*> counts;
    for (int i = 0; i < kDepth; ++i) {
        // Many components a link, so a nested walk's list grows while the outer ones are held.
        for (int c = 0; c < 20; ++c) counts.push_back(&chain[i]->AddComponent<Counts>());
        if (i + 1 < kDepth) chain[i]->AddComponent<ShowsNext>().next = Handle<GameObject>(*chain[i + 1]);
    }
    chain.front()->SetActive(true);
    for (GameObject* object : chain) EXPECT_TRUE(object->activeSelf());
    for (Counts* c : counts) EXPECT_EQ(c->enables, 1);
    chain.front()->SetActive(false);
    for (GameObject* object : chain) EXPECT_FALSE(object->activeSelf());
    for (Counts* c : counts) EXPECT_EQ(c->disables, 1);
}

}  // namespace
}  // namespace ws::test
