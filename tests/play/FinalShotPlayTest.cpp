// The final shot on a real hunting level, played by the autoplay bot: from the last
// kill through the slowed bullet's flight into that animal, back to normal time and
// on to the win panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/world/FinalShotMark.h"
#include "game/world/GunFire.h"
#include "kit/Autoplay.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

bool IsUnderNamed(const GameObject& object, const std::string& ancestor) {
    for (const GameObject* at = object.Parent(); at; at = at->Parent())
        if (at->name == ancestor) return true;
    return false;
}

class FinalShotPlay : public HuntingPlay {
  protected:
    ~FinalShotPlay() override { kit::SetAutoplay(false); }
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
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), store().GetInt("TotalEnemies", -1));
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    runtime.Step(kFrame);  // the bullet's first frame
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
    ASSERT_TRUE(RunUntil(3.5, [&] { return Bullet() == nullptr; }));
    EXPECT_EQ(main->cullingMask, 0xFFFFFFFFu);
    ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("level2", 0), 1);
}

TEST_F(FinalShotPlay, WithTheSettingOffTheLevelClearsWithoutABullet) {
    kit::SetAutoplay(true);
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
    ASSERT_TRUE(IsUnderNamed(toggle->gameObject(), "pausePanel"));
    toggle->SetIsOn(true);
    EXPECT_EQ(store().GetInt("oneshot", -1), 1);
    toggle->SetIsOn(false);
    EXPECT_EQ(store().GetInt("oneshot", -1), 0);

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
    EXPECT_EQ(store().GetInt("oneshot", -1), 0);
}

}  // namespace
}  // namespace ws::play
