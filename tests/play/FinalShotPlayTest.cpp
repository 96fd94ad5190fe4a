// The final shot on a real hunting level, played by the autoplay bot: from the last
// kill through the slowed bullet's flight into that animal, back to normal time and
// on to the win panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/world/FinalShotMark.h"
#include "game/world/GunFire.h"
#include "kit/Autoplay.h"
#include "kit/DamageReceiver.h"
#include "kit/ImpactPuff.h"
#include "kit/KitRules.h"
#include "play/HuntingPlayFixture.h"
#include "services/minimap/TargetMarkers.h"

namespace ws::play {
namespace {

// Brings level 2 to its last kill, by the bot or by a fixture helper that deals the damage itself,
// and follows what happens up to the win panel. With oneshot stored as 1, a bullet with its own
// camera flies to a mark in slowed time and the results wait for it; with 0 the level clears on
// fixed delays. The setting is therefore stored before the kill. Bullet and mark exist for only
// part of a run, so the tests look for them as they go. The last test covers the toggle that
// writes the setting.
bool IsUnderNamed(const GameObject& object, const std::string& ancestor) {
    for (const GameObject* at = object.Parent(); at; at = at->Parent())
        if (at->name == ancestor) return true;
    return false;
}

class FinalShotPlay : public HuntingPlay {
  protected:
    ~FinalShotPlay() override { kit::SetAutoplay(false); }
    // Level 2 down to its last animal, that one standing this far out along the view.
    GameObject* LastAnimalAt(float metres) {
        StartLevel(2);
        EXPECT_TRUE(RunUntil(3.0, [&] { return ArmedAndCounting(); }));
        Run(3.5);
        const int total = store().GetInt("TotalEnemies", 0);
        EXPECT_GT(total, 1);
        CountKills(total - 1);
        runtime.Step(kFrame);
        const std::vector<GameObject*> targets = control().Hud().targetMarkers->Targets();
        if (targets.empty()) {
            ADD_FAILURE() << "no live animal";
            return nullptr;
        }
        GameObject& animal = *targets.front();
        // The others well out of the bullet's way.
        for (std::size_t i = 1; i < targets.size(); ++i)
            targets[i]->transform.SetPosition(targets[i]->transform.Position() -
                                              Camera::Main()->transform().Forward() * 300.0f);
        const Transform& eye = Camera::Main()->transform();
        Vec3 ahead = eye.Forward();
        ahead.y = 0.0f;
        const Vec3 at = eye.Position() + glm::normalize(ahead) * metres;
        animal.transform.SetPosition(Vec3(at.x, animal.transform.Position().y, at.z));
        runtime.Step(kFrame);
        return &animal;
    }
    // The same, killed by a blow that no shot carried.
    Handle<GameObject> KillTheLastAnimalAt(float metres) {
        GameObject* animal = LastAnimalAt(metres);
        if (!animal) return {};
        Handle<GameObject> body(animal);
        kit::DamageReceiver* receiver = animal->GetComponentInChildren<kit::DamageReceiver>();
        if (!receiver) {
            ADD_FAILURE() << "no receiver";
            return {};
        }
        const int total = store().GetInt("TotalEnemies", 0);
        receiver->ApplyDamage(1e6f, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, nullptr, 0.0f);
        EXPECT_EQ(store().GetInt("EnemyKilled", 0), total);
        return body;
    }
    game::GunFire* Bullet() {
        auto all = runtime.FindComponents<game::GunFire>(true);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(FinalShotPlay, WithTheSettingOnTheLastKillIsFollowedByTheSlowedBulletThenTheWinPanel) {
    kit::SetAutoplay(true);
    store().SetInt("oneshot", 1);
    StartLevel(2);
    ASSERT_TRUE(RunUntil(150.0, [&] { return Bullet() != nullptr; })) << TextNamed("numberEnemies").text;
    // The defaults differ, 0 and -1, so two missing keys cannot pass as equal.
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), store().GetInt("TotalEnemies", -1));
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    runtime.Step(kFrame);  // the bullet's first frame
    // A mask of 0 leaves the main camera no layer to draw, so the world is seen only through the
    // bullet's camera.
    EXPECT_EQ(main->cullingMask, 0u);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0001f);
    GameObject* mark = game::GunFire::bulletTarget.TryGet();
    ASSERT_NE(mark, nullptr) << "aimed at the last animal killed";
    // The flight is seen through the bullet's own camera, the topmost one drawn.
    EXPECT_EQ(Camera::AllByDepth().back()->gameObject().Parent(), &Bullet()->gameObject());

    // In flight the bullet closes on the mark every frame, as the world stands still.
    const float startDistance = glm::distance(Bullet()->transform().Position(), mark->transform.Position());
    runtime.Step(kFrame);
    EXPECT_LT(glm::distance(Bullet()->transform().Position(), mark->transform.Position()), startDistance);

    ASSERT_TRUE(RunUntil(4.0, [&] { return mark->GetComponent<game::FinalShotMark>()->struck; }))
        << "from " << startDistance << " units";
    EXPECT_FALSE(Shown("winPanel")) << "the bullet lands before the results";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // The bullet outlasts its strike for a while, and the main camera's full mask is checked only
    // once it has gone.
    ASSERT_TRUE(RunUntil(3.5, [&] { return Bullet() == nullptr; }));
    EXPECT_EQ(main->cullingMask, 0xFFFFFFFFu);
    ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("level2", 0), 1);
}

// The replay follows the killing shot: the bullet strikes where that shot struck (here
// the smallest of the animal's hit zones, not the middle of its body), the shot's own
// puff does not hang in the frozen air, the replay's puff is thrown up where the bullet
// lands, and no banner covers the flight.
TEST_F(FinalShotPlay, TheReplayStrikesWhereTheKillingShotWentWithItsPuffThereAndNoBannerOverIt) {
    store().SetInt("oneshot", 1);
    GameObject* animal = LastAnimalAt(40.0f);
    ASSERT_NE(animal, nullptr);
    kit::DamageReceiver* receiver = animal->GetComponentInChildren<kit::DamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    Collider *zone = nullptr, *body = nullptr;
    for (const Handle<GameObject>& part : receiver->hitZones)
        for (Collider* collider : part->GetComponents<Collider>()) {
            if (!zone || collider->BoundsRadius() < zone->BoundsRadius()) zone = collider;
            if (!body || collider->BoundsRadius() > body->BoundsRadius()) body = collider;
        }
    ASSERT_NE(zone, nullptr);
    const Vec3 struck = zone->BoundsCenter() + Vec3(0.0f, zone->BoundsRadius() * 0.5f, 0.0f);
    ASSERT_GT(glm::distance(struck, body->BoundsCenter()), 0.5f) << "a shot away from the body's middle";
    // The killing shot as the weapon delivers it: its puff, where it landed, the blow.
    kit::ImpactPuff::Spawn(runtime, struck, true);
    kit::Rules(runtime).ShotLanded(struck, *zone, receiver);
    receiver->ApplyDamage(1e6f, Vec3(0, 0, 1), Vec3(0), nullptr, true, false, nullptr, 0.0f);
    ASSERT_TRUE(RunUntil(0.5, [&] { return Bullet() != nullptr; }));
    runtime.Step(kFrame);  // the bullet's first frame
    GameObject* mark = game::GunFire::bulletTarget.TryGet();
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(glm::distance(mark->transform.Position(), struck), 0.3f);
    EXPECT_TRUE(runtime.FindComponents<kit::ImpactPuff>().empty()) << "the shot's puff hangs in the air";
    bool bannerOverFlight = false;
    int frames = 0;
    while (!mark->GetComponent<game::FinalShotMark>()->struck && frames++ < Seconds(6.0)) {
        runtime.Step(kFrame);
        bannerOverFlight = bannerOverFlight || Shown("CongrtulationsPanel");
    }
    ASSERT_TRUE(mark->GetComponent<game::FinalShotMark>()->struck);
    EXPECT_FALSE(bannerOverFlight) << "the banner covered the flight";
    runtime.Step(kFrame);
    const auto puffs = runtime.FindComponents<kit::ImpactPuff>();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_LT(glm::distance(puffs.front()->transform().Position(), mark->transform.Position()), 0.5f);
}

struct FarShotCase {
    const char* name;
    int oneshot;
};

class FarFinalShot : public FinalShotPlay, public ::testing::WithParamInterface<FarShotCase> {};

// The last animal of the level killed 150 m out: the bullet needs more frames than the
// clear's three seconds to get there.
TEST_P(FarFinalShot, TheFlightEndsInTheAnimalBeforeItIsHiddenAndTheResultsShow) {
    const FarShotCase& c = GetParam();
    store().SetInt("oneshot", c.oneshot);
    Handle<GameObject> body = KillTheLastAnimalAt(150.0f);
    ASSERT_TRUE(body);
    int frame = 0, struckAt = -1, hiddenAt = -1, panelAt = -1;
    bool bodyAtStrike = false;
    while (panelAt < 0 && frame < Seconds(60.0)) {
        runtime.Step(kFrame);
        ++frame;
        const GameObject* mark = runtime.Find("FinalShotMark");
        if (struckAt < 0 && mark && mark->GetComponent<game::FinalShotMark>()->struck) {
            struckAt = frame;
            bodyAtStrike = body && body->activeInHierarchy() &&
                           glm::distance(mark->transform.Position(), body->transform.Position()) < 3.0f;
        }
        if (hiddenAt < 0 && !control().World().All_Animals->activeSelf()) hiddenAt = frame;
        if (Shown("winPanel")) panelAt = frame;
    }
    ASSERT_GT(panelAt, 0) << "the results always come";
    ASSERT_GT(hiddenAt, 0);
    EXPECT_EQ(store().GetInt("level2", 0), 1);
    if (c.oneshot == 0) {
        EXPECT_EQ(struckAt, -1);
        EXPECT_EQ(Bullet(), nullptr);
        // The written timing, from the clear a frame after the kill.
        EXPECT_NEAR(hiddenAt, Seconds(3.0) + 1, 2);
        EXPECT_NEAR(panelAt, Seconds(3.5) + 1, 2);
        EXPECT_FALSE(body) << "the level's animals go at the clear";
    } else {
        ASSERT_GT(struckAt, 0) << "the bullet reached the animal";
        EXPECT_GT(struckAt, Seconds(3.5)) << "a flight longer than the clear's delays";
        EXPECT_TRUE(bodyAtStrike) << "into the animal, not an emptied field";
        EXPECT_GT(hiddenAt, struckAt);
        EXPECT_GE(panelAt, hiddenAt + Seconds(0.5) - 1);
        EXPECT_EQ(Bullet(), nullptr) << "the strike was shown to its end";
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Setting, FarFinalShot,
                         ::testing::Values(FarShotCase{"On", 1}, FarShotCase{"Off", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shot that never gets there (its target taken out of reach) holds the results back
// only for its time; then they come and the world runs again.
TEST_F(FinalShotPlay, AFinalShotThatNeverLandsHoldsTheResultsOnlyForItsTime) {
    store().SetInt("oneshot", 1);
    ASSERT_TRUE(KillTheLastAnimalAt(40.0f));
    ASSERT_TRUE(RunUntil(0.5, [&] { return Bullet() != nullptr; }));
    GameObject& nowhere = runtime.CreateObject("Nowhere");
    nowhere.transform.SetPosition(Vec3(0.0f, 0.0f, 1e6f));
    game::GunFire::bulletTarget = &nowhere;
    int frames = 0;
    while (!Shown("winPanel") && frames < Seconds(40.0)) {
        runtime.Step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(Shown("winPanel")) << "the results always come";
    EXPECT_GE(frames, Seconds(30.0));
    EXPECT_FALSE(control().World().All_Animals->activeSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(FinalShotPlay, WithTheSettingOffTheLevelClearsWithoutABullet) {
    kit::SetAutoplay(true);
    // Nothing here stores oneshot, so the test runs on the value the fixture starts with.
    StartLevel(2);
    ASSERT_TRUE(RunUntil(150.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(Bullet(), nullptr);
    EXPECT_EQ(runtime.Find("FinalShotMark"), nullptr);
    EXPECT_EQ(Camera::Main()->cullingMask, 0xFFFFFFFFu);
}

TEST_F(FinalShotPlay, TheSettingIsAToggleInThePausePanelAndInTheMainMenu) {
    StartLevel(3);
    Run(1.0);
    auto* toggle = runtime.FindIncludingInactive("finalShotToggle")->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    // The level and the menu each have a toggle of this name, so the panel above it tells which
    // one was found.
    ASSERT_TRUE(IsUnderNamed(toggle->gameObject(), "pausePanel"));
    toggle->SetIsOn(true);
    EXPECT_EQ(store().GetInt("oneshot", -1), 1);
    toggle->SetIsOn(false);
    EXPECT_EQ(store().GetInt("oneshot", -1), 0);

    // Stored before the menu loads, so the toggle there has to pick up the value from the store
    // and not from a click.
    store().SetInt("oneshot", 1);
    runtime.LoadSceneNow(scenes::kMainMenuScene);
    Run(0.5);
    GameObject* menuToggle = runtime.FindIncludingInactive("finalShotToggle");
    ASSERT_NE(menuToggle, nullptr);
    ASSERT_TRUE(IsUnderNamed(*menuToggle, "settingPanel"));
    ASSERT_TRUE(Click("OnSetting"));
    runtime.Step(kFrame);
    EXPECT_TRUE(menuToggle->GetComponent<Toggle>()->IsOn()) << "shows what is stored";
    menuToggle->GetComponent<Toggle>()->SetIsOn(false);
    // The toggle was just seen to be on, so this is a real change, and the default of -1 shows
    // that the 0 was written.
    EXPECT_EQ(store().GetInt("oneshot", -1), 0);
}

}  // namespace
}  // namespace ws::play
