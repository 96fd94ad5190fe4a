// World placement through a hierarchy of moved, turned and stretched parents.
#include "EngineFixture.h"

namespace ws::test {
namespace {

// Builds objects in parent chains and compares the world places they report with matrix products
// and known points. Each comparison allows 1e-4 per axis, because rotations and matrix products
// leave rounding. One test sends a point out to world space and back, the other moves an object
// between parents.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineTest, PointsAgreeWithTheWorldMatrixAndComeBackUnchanged) {
    GameObject& root = runtime.CreateObject("Root");
    root.transform.localPosition = Vec3(10, 0, -4);
    root.transform.SetLocalEulerAngles(Vec3(0, 90, 0));
    root.transform.localScale = Vec3(2, 1, 3);
    GameObject& arm = runtime.CreateObject("Arm", &root);
    arm.transform.localPosition = Vec3(1, 2, 3);
    arm.transform.SetLocalEulerAngles(Vec3(30, 0, 10));
    GameObject& hand = runtime.CreateObject("Hand", &arm);
    hand.transform.localPosition = Vec3(0, 0, 1);
    const Vec3 local(0.5f, -1.0f, 2.0f);
    const Vec3 world = hand.transform.TransformPoint(local);
    // The fourth component of 1 makes the matrix apply its translation as well as rotation and
    // scale.
    ExpectNear(world, Vec3(hand.transform.LocalToWorld() * Vec4(local, 1.0f)));
    ExpectNear(hand.transform.InverseTransformPoint(world), local);
    ExpectNear(hand.transform.Position(), Vec3(arm.transform.LocalToWorld() * Vec4(0, 0, 1, 1)));
    // A yaw of 90 degrees turns forward to the right.
    ExpectNear(root.transform.Forward(), Vec3(1, 0, 0));
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
    GameObject& car = runtime.CreateObject("Car");
    car.transform.localPosition = Vec3(5, 0, 5);
    car.transform.SetLocalEulerAngles(Vec3(0, 45, 0));
    GameObject& rider = runtime.CreateObject("Rider");
    rider.transform.localPosition = Vec3(1, 1, 1);
    rider.SetParent(&car);
    ExpectNear(rider.transform.Position(), Vec3(1, 1, 1));
    // Attaching rewrote the local place to hold the world one, so detaching has to convert it
    // back.
    rider.SetParent(nullptr);
    ExpectNear(rider.transform.Position(), Vec3(1, 1, 1));
    rider.SetParent(&car, false);
    ExpectNear(rider.transform.localPosition, Vec3(1, 1, 1));
    // With its local place kept, the rider now stands near (6.41, 1, 5): the car's turn takes (1,
    // 1, 1) to (1.41, 1, 0), then (5, 0, 5) is added.
    EXPECT_NE(rider.transform.Position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace ws::test
