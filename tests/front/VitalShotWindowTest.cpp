// In the window: a heart shot's notice stands under the kill's, in its own colour;
// a shot beside a calm group of deer makes them look up, then bolt away.
#include "FrontFixture.h"
#include "engine/Physics.h"
#include "engine/ProgressStore.h"
#include "game/world/AnimalWound.h"
#include "game/world/VitalZones.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

class VitalShotWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        services::AdServiceSimulator::Instance().SetReadiness(services::AdReadiness::Unready);
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("TimeMode", 0);
        runtime->Store().SetInt("LevelCount", 2);
        runtime->LoadSceneNow(scenes::kHuntingScene);
    }
    void TearDown() override {
        services::AdServiceSimulator::Instance().Reset();
        FrontTest::TearDown();
    }
    void WaitForTheLevel() {
        for (int frames = 0;
             frames < 6000 && (ActiveObject("OtherCanvas") || ActiveObject("StartLoadingPanel")); ++frames)
            Frames(1);
        ASSERT_FALSE(ActiveObject("OtherCanvas") || ActiveObject("StartLoadingPanel"));
        Frames(90);
    }
    std::vector<kit::NpcAi*> Deer() const {
        std::vector<kit::NpcAi*> deer;
        for (kit::NpcAi* ai : runtime->FindComponents<kit::NpcAi>())
            if (ai->GetComponent<kit::DamageReceiver>()->npcType == "deer") deer.push_back(ai);
        return deer;
    }
    kit::MouseLook& Look() const { return *kit::PlayerController::instance->look; }
    kit::Weapon& Weapon() const { return *runtime->FindComponents<kit::Weapon>().front(); }
    void AimAt(const Vec3& point) {
        const Vec2 angles = Look().AnglesTowards(point);
        Look().SetAngles(angles.x, angles.y);
    }
    // The first deer alone in the level, side on and standing still `distance` ahead.
    kit::NpcAi* LoneDeerSideOn(float distance) {
        std::vector<kit::NpcAi*> deer = Deer();
        if (deer.empty()) return nullptr;
        kit::NpcAi& target = *deer.front();
        for (kit::NpcAi* other : runtime->FindComponents<kit::NpcAi>())
            if (other != &target) other->gameObject().SetActive(false);
        const Vec3 eye = Look().transform().Position();
        const float yaw = glm::radians(Look().Yaw());
        Vec3 at = eye + Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * distance;
        at.y = Physics::GroundHeight(at.x, at.z, kit::PlayerBody::instance->transform().Position().y);
        target.transform().SetPosition(at);
        target.transform().SetRotation(EulerDegrees(Vec3(0.0f, Look().Yaw() + 90.0f, 0.0f)));
        target.SetEnabled(false);
        return &target;
    }
};

TEST_F(VitalShotWindowTest, AHeartShotIsNamedWithItsRange) {
    WaitForTheLevel();
    kit::NpcAi* found = LoneDeerSideOn(70.0f);
    ASSERT_NE(found, nullptr);
    kit::NpcAi& target = *found;
    AimAt(target.transform().TransformPoint(game::VitalZones::For("deer")->boxes[1].center));
    Frames(40);
    ASSERT_TRUE(Weapon().Fire());
    Frames(12);
    ASSERT_TRUE(target.GetComponent<kit::DamageReceiver>()->IsDead());
    ASSERT_TRUE(ActiveObject("VitalShotNotice"));
    Keep("heart_shot_notice");
    // Its warm red letters stand under the kill's notice, in the middle of the window.
    const Picture picture = Capture();
    const int y0 = picture.height * 40 / 100, y1 = picture.height * 46 / 100;
    EXPECT_GT(picture.CountNear(picture.width * 3 / 10, y0, picture.width * 7 / 10, y1, 255, 107, 82, 60),
              60);
    // Through the scope it stands beside the glass, under the kill count.
    kit::PlayerController::instance->SetScoped(true);
    Frames(6);
    ASSERT_TRUE(ActiveObject("VitalShotNotice"));
    Keep("heart_shot_notice_scoped");
    const Picture scoped = Capture();
    EXPECT_GT(scoped.CountNear(0, scoped.height * 24 / 100, scoped.width / 4, scoped.height * 30 / 100, 255,
                               107, 82, 60),
              60);
}

TEST_F(VitalShotWindowTest, AStartledGroupLooksUpThenBolts) {
    // Level 2: two deer and a boar graze some way ahead.
    WaitForTheLevel();
    std::vector<kit::NpcAi*> deer = Deer();
    ASSERT_GE(deer.size(), 2u);
    Vec3 middle(0.0f);
    for (const kit::NpcAi* ai : deer) middle += ai->transform().Position() / static_cast<float>(deer.size());
    AimAt(middle + Vec3(0.0f, 1.0f, 0.0f));
    Frames(30);
    Keep("herd_calm");
    // The shot strikes the ground a few metres short of them.
    const Vec3 eye = Look().transform().Position();
    const Vec3 shortOf = middle + glm::normalize(eye - middle) * 5.0f;
    AimAt(Vec3(shortOf.x, Physics::GroundHeight(shortOf.x, shortOf.z, middle.y), shortOf.z));
    ASSERT_TRUE(Weapon().Fire());
    AimAt(middle + Vec3(0.0f, 1.0f, 0.0f));
    Frames(20);
    Keep("herd_heads_up");
    for (const kit::NpcAi* ai : deer) EXPECT_EQ(ai->State(), kit::NpcState::HeadsUp);
    Frames(75);
    Keep("herd_bolting");
    for (const kit::NpcAi* ai : deer) {
        EXPECT_EQ(ai->State(), kit::NpcState::Flee);
        EXPECT_GT(glm::length(ai->transform().Position() - eye), glm::length(middle - eye) + 3.0f);
    }
}

TEST_F(VitalShotWindowTest, AWoundedDeerLeavesABloodTrail) {
    WaitForTheLevel();
    // 18 m ahead; a shot into the flank, behind the heart. It stands for the shot, then runs.
    kit::NpcAi* found = LoneDeerSideOn(18.0f);
    ASSERT_NE(found, nullptr);
    kit::NpcAi& target = *found;
    const Vec3 eye = Look().transform().Position();
    const Vec3 at = target.transform().Position();
    const game::ZoneBox& body = game::VitalZones::For("deer")->boxes[2];
    AimAt(target.transform().TransformPoint(body.center - Vec3(0.0f, 0.0f, body.halfSize.z * 0.5f)));
    Frames(30);
    ASSERT_TRUE(Weapon().Fire());
    target.SetEnabled(true);
    target.Alert(eye, true);
    AimAt(at);
    Frames(70);
    ASSERT_TRUE(target.GetComponent<kit::DamageReceiver>()->IsAlive());
    const auto& wound = *target.GetComponent<game::AnimalWound>();
    EXPECT_TRUE(wound.IsBleeding());
    EXPECT_GE(wound.DropsOnGround(), 3);
    Keep("blood_trail");
    // Through the scope, aimed where it was shot: the dark red drops on the grass.
    kit::PlayerController::instance->SetScoped(true);
    Frames(20);
    Keep("blood_trail_scoped");
    const Picture picture = Capture();
    EXPECT_GT(picture.CountNear(picture.width / 4, picture.height / 4, picture.width * 3 / 4,
                                picture.height * 3 / 4, 92, 8, 8, 30),
              40);
}

}  // namespace
}  // namespace ws::test
