// The world matrix is kept per transform between calls; whatever changes on the way
// to the root must show at the next call, and the kept matrix must equal the product
// of translation, rotation and scale up the chain (== treats a -0 as a 0).
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"

namespace ws::test {
namespace {

Mat4 Product(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                       glm::scale(Mat4(1.0f), t.localScale);
    const Transform* parent = t.Parent();
    return parent ? Product(*parent) * local : local;
}

struct Chain {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* stranger;
};

struct ChainChange {
    const char* name;
    void (*change)(Chain& chain);
};

class WorldMatrixCacheTest : public EngineTest, public ::testing::WithParamInterface<ChainChange> {
  protected:
    // Three levels, each turned, some scaled, and an object off the chain to move to.
    Chain BuildChain() {
        Chain chain;
        chain.root = &runtime.CreateObject("Root");
        chain.root->transform.localPosition = Vec3(10, -2, 4);
        chain.root->transform.SetLocalEulerAngles(Vec3(0, 90, 0));
        chain.root->transform.localScale = Vec3(2, 1, 3);
        chain.middle = &runtime.CreateObject("Middle", chain.root);
        chain.middle->transform.localPosition = Vec3(1, 2, -3);
        chain.middle->transform.SetLocalEulerAngles(Vec3(30, -20, 10));
        chain.leaf = &runtime.CreateObject("Leaf", chain.middle);
        chain.leaf->transform.localPosition = Vec3(0, 0, 1);
        chain.leaf->transform.SetLocalEulerAngles(Vec3(5, 0, -15));
        chain.leaf->transform.localScale = Vec3(0.5f, 2, 1);
        chain.stranger = &runtime.CreateObject("Stranger");
        chain.stranger->transform.localPosition = Vec3(-7, 3, 0);
        chain.stranger->transform.SetLocalEulerAngles(Vec3(0, 0, 60));
        return chain;
    }
};

TEST_P(WorldMatrixCacheTest, AChangeUpTheChainShowsAtTheNextCall) {
    Chain chain = BuildChain();
    const Transform& leaf = chain.leaf->transform;
    ASSERT_EQ(leaf.LocalToWorld(), Product(leaf));  // now kept
    const std::uint64_t kept = leaf.WorldVersion();
    EXPECT_EQ(leaf.WorldVersion(), kept) << "nothing changed: nothing worked out again";
    GetParam().change(chain);
    EXPECT_EQ(leaf.LocalToWorld(), Product(leaf));
    EXPECT_NE(leaf.WorldVersion(), kept);
}

// The world position and rotation worked out level by level, nothing kept.
Vec3 WalkedPosition(const Transform& t) {
    Vec3 point = t.localPosition;
    for (const Transform* at = t.Parent(); at; at = at->Parent())
        point = at->localPosition + at->localRotation * (at->localScale * point);
    return point;
}
Quat WalkedRotation(const Transform& t) {
    Quat rotation = t.localRotation;
    for (const Transform* at = t.Parent(); at; at = at->Parent()) rotation = at->localRotation * rotation;
    return rotation;
}

// The kept position and rotation follow the same changes, bit for bit, whether or
// not anything asked for the matrix after the change.
TEST_P(WorldMatrixCacheTest, AChangeUpTheChainShowsInTheKeptPlacement) {
    Chain chain = BuildChain();
    const Transform& leaf = chain.leaf->transform;
    (void)leaf.LocalToWorld();
    for (int ask = 0; ask < 2; ++ask) {  // worked out, then kept
        ASSERT_EQ(std::memcmp(&leaf.Position()[0], &WalkedPosition(leaf)[0], sizeof(Vec3)), 0);
        ASSERT_EQ(std::memcmp(&leaf.Rotation()[0], &WalkedRotation(leaf)[0], sizeof(Quat)), 0);
    }
    GetParam().change(chain);
    for (int matrixAsked = 0; matrixAsked < 2; ++matrixAsked) {
        const Vec3 position = leaf.Position();
        const Quat rotation = leaf.Rotation();
        EXPECT_EQ(std::memcmp(&position[0], &WalkedPosition(leaf)[0], sizeof(Vec3)), 0)
            << "matrix asked " << matrixAsked;
        EXPECT_EQ(std::memcmp(&rotation[0], &WalkedRotation(leaf)[0], sizeof(Quat)), 0)
            << "matrix asked " << matrixAsked;
        (void)leaf.LocalToWorld();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldMatrixCacheTest,
    ::testing::Values(
        ChainChange{"ownMoved", [](Chain& c) { c.leaf->transform.localPosition.y += 1.0f; }},
        ChainChange{"ownTurned", [](Chain& c) { c.leaf->transform.Rotate(Vec3(0, 45, 0)); }},
        ChainChange{"ownScaled", [](Chain& c) { c.leaf->transform.localScale.z = 4.0f; }},
        ChainChange{"parentMoved", [](Chain& c) { c.middle->transform.localPosition.x = -1.0f; }},
        ChainChange{"rootTurned", [](Chain& c) { c.root->transform.SetLocalEulerAngles(Vec3(0, -30, 5)); }},
        ChainChange{"rootScaled", [](Chain& c) { c.root->transform.localScale.x = 0.25f; }},
        ChainChange{"zeroSignFlipped", [](Chain& c) { c.root->transform.localPosition = Vec3(-0.0f, 0, 0); }},
        ChainChange{"reparented", [](Chain& c) { c.middle->SetParent(c.stranger, false); }},
        ChainChange{"unparented", [](Chain& c) { c.middle->SetParent(nullptr, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A parent asked for by itself in between must not hide its change from the child.
TEST_F(EngineTest, AParentAskedFirstStillPassesItsChangeDown) {
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& child = runtime.CreateObject("Child", &parent);
    child.transform.localPosition = Vec3(0, 0, 2);
    (void)child.transform.LocalToWorld();
    parent.transform.localPosition = Vec3(5, 0, 0);
    (void)parent.transform.LocalToWorld();
    EXPECT_EQ(Vec3(child.transform.LocalToWorld()[3]), Vec3(5, 0, 2));
}

// Written out, the local matrix has the products of the three matrices with their
// zero terms left out: the same numbers, whatever the rotation.
TEST_F(EngineTest, TheWorldMatrixEqualsTheProductOfItsParts) {
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& child = runtime.CreateObject("Child", &parent);
    RandomSource dice(7);
    for (int i = 0; i < 200; ++i) {
        for (Transform* t : {&parent.transform, &child.transform}) {
            t->localPosition =
                Vec3(dice.Range(-50.0f, 50.0f), dice.Range(-5.0f, 5.0f), dice.Range(-50.0f, 50.0f));
            t->SetLocalEulerAngles(
                Vec3(dice.Range(-180.0f, 180.0f), dice.Range(-180.0f, 180.0f), dice.Range(-180.0f, 180.0f)));
            t->localScale = Vec3(dice.Range(0.1f, 3.0f), dice.Range(0.1f, 3.0f), dice.Range(0.1f, 3.0f));
        }
        ASSERT_EQ(child.transform.LocalToWorld(), Product(child.transform)) << "case " << i;
    }
}

}  // namespace
}  // namespace ws::test
