// A mission added by data alone: a 31st row in a catalogue is briefed, built on a pose of
// its own, played to its win with its own reward, and is the new last mission.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"
#include "game/missions/MissionCatalogue.h"
#include "kit/Autoplay.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/MissionLevels.h"

namespace ws::play {
namespace {

using game::missions::MissionCatalogue;

const char* const kMission31 = R"({"number": 31, "killTarget": 2, "timeLimit": 240,
    "objectives": ["Target Time->3:00", "Over 50% HP"], "reward": {"cash": 600, "gold": 80},
    "starTwo": {"healthAtLeast": 50}, "starThree": {"headShotsAtLeast": 2}, "asksForRating": false,
    "gateAfter": null, "place": {"chapter": 3, "biome": "autumn evening", "ringAngle": 9}, "beasts": [],
    "crates": true})";

class AddedMission : public HuntingPlay {
  protected:
    AddedMission() {
        nlohmann::json catalogue = nlohmann::json::parse(Resources::LoadText("missions").value_or("{}"));
        catalogue["missions"].push_back(nlohmann::json::parse(kMission31));
        catalogue["count"] = 31;
        MissionCatalogue::Replace(scenes::LoadMissionCatalogue(catalogue.dump()));
    }
    ~AddedMission() override {
        kit::SetAutoplay(false);
        MissionCatalogue::RestoreBuiltIn();
    }
    Vec3 PoseOf(int mission) const {
        const GameObject* pose = runtime.FindIncludingInactive("Player" + std::to_string(mission));
        return pose ? pose->transform.Position() : Vec3(1e9f);
    }
};

TEST_F(AddedMission, IsBriefedBuiltOnItsOwnPlacePlayedAndPaid) {
    const int before = scenes::MissionCount() - 1;  // every mission but the added one
    for (int mission = 1; mission <= before; ++mission)
        for (int star = 1; star <= 3; ++star)
            store().SetInt("L" + std::to_string(mission) + "S" + std::to_string(star), 1);
    store().SetInt("LevelCount", 31);
    runtime.LoadSceneNow(scenes::kStartScene);
    ASSERT_TRUE(RunUntil(10.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMainMenuScene; }));
    runtime.Step(kFrame);
    ASSERT_TRUE(Click("OnMissions"));
    EXPECT_EQ(TextNamed("missionNumber").text, "Mission 31");
    EXPECT_EQ(TextNamed("objective").text, "Kill 2 poachers");
    EXPECT_EQ(TextNamed("goldReward").text, "600 cash + 80 gold");
    ASSERT_TRUE(Click("OnStart"));
    ASSERT_TRUE(RunUntil(6.0, [&] { return runtime.ActiveSceneIndex() == scenes::kMissionScene; }));
    ASSERT_TRUE(RunUntil(1.0, [&] { return Shown("tapStart"); }));

    // Its pose is 9 degrees round the ring, apart from every other mission's.
    const Vec3 own = PoseOf(31);
    EXPECT_NEAR(std::atan2(own.x, own.z) * 180.0f / 3.14159265f, 9.0f, 0.01f);
    for (int mission = 1; mission <= before; ++mission)
        EXPECT_GT(glm::length(Vec2(own.x - PoseOf(mission).x, own.z - PoseOf(mission).z)), 5.0f) << mission;
    EXPECT_EQ(TextNamed("mission2").text, "Over 50% HP");
    EXPECT_EQ(TextNamed("mission3").text, "2 HeadShots");
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), 2);

    ASSERT_TRUE(Click("TapClick"));
    kit::SetAutoplay(true);
    ASSERT_TRUE(RunUntil(170.0, [&] { return Shown("winPanel"); })) << TextNamed("numberEnemies").text;
    EXPECT_EQ(store().GetInt("L31S1", 0), 1);
    EXPECT_EQ(store().GetInt("cash", 0), 600);
    EXPECT_EQ(store().GetInt("gold", 0), 80);
    kit::SetAutoplay(false);
    // It is the last mission now: "next" goes back to its briefing with the news.
    ASSERT_TRUE(Click("OnWinNext"));
    EXPECT_EQ(store().GetInt("LevelCount", 0), 31);
}

}  // namespace
}  // namespace ws::play
