// A species and a biome added by data alone: a wolf row in the species catalogue, a
// tundra row in the biome catalogue that it lives in, and a level 61 in the tundra are
// built, spawned and hunted like the game's own, its vital zones are its row's, and
// the levels before stay put.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Sky.h"
#include "engine/TerrainRenderer.h"
#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeCatalogue.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/GameplayControl.h"
#include "game/world/ShotOutcomeFeed.h"
#include "game/world/VitalZones.h"
#include "kit/Autoplay.h"
#include "kit/DamageReceiver.h"
#include "kit/MouseLook.h"
#include "kit/NpcAi.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "play/HuntingPlayFixture.h"
#include "scenes/HuntingLevels.h"
#include "scenes/landscape/Biomes.h"

namespace ws::play {
namespace {

using game::content::AnimalCatalogue;
using game::content::BiomeCatalogue;
using game::content::HuntingCatalogue;
using Json = nlohmann::json;

// A resource that cannot be loaded becomes an empty object. Indexing it then yields null, which
// push_back turns into an array holding just the new row. Malformed text makes the parse throw.
Json BuiltIn(const char* resource) {
    return Json::parse(Resources::LoadText(resource).value_or("{}"));
}

// The tests read several of these numbers back: the head radius 0.17, the heart centre's z of
// 0.312, and the 90 hit points that make an instant kill meaningful. Change them together with
// those checks.
constexpr const char* kWolf = R"({"name": "wolf", "displayName": "Grey Wolf", "model": "wolf",
    "kind": "predator", "hitPoints": 90, "walkSpeed": 1.4, "runSpeed": 9, "awareness": 40,
    "attack": {"damage": 20, "reach": 1.8},
    "body": {"length": 1.2, "width": 0.36, "thickness": 0.5, "legLength": 0.6},
    "head": {"centre": [0, 1.0, 0.8], "radius": 0.17}, "sounds": {"call": "wolf_howl", "death": "wolf_die"},
    "zones": {"head": {"centre": [0, 1.0, 0.8], "halfSize": [0.17, 0.17, 0.17]},
              "heart": {"centre": [0, 0.735, 0.312], "halfSize": [0.144, 0.125, 0.192]},
              "body": {"centre": [0, 0.81, 0], "halfSize": [0.25, 0.25, 0.6]},
              "legs": {"centre": [0, 0.28, 0], "halfSize": [0.18, 0.28, 0.48]}}})";

// Pale ground under a grey sky; the rest (the lie of the land, the props) the grassland's.
constexpr const char* kTundra = R"({"name": "tundra", "lookLike": "grassland", "species": ["deer", "wolf"],
    "look": {"sky": {"zenith": [150, 156, 164], "horizon": [206, 208, 210], "haze": [208, 210, 212],
                     "cloudColor": [226, 228, 230], "cloudCover": 0.85, "sunPitch": 22, "horizonKind": "hills",
                     "horizonColor": [150, 154, 160]},
             "light": {"color": [230, 232, 236], "intensity": 0.85},
             "ground": {"flat": [200, 200, 188], "flatVariant": [184, 182, 166], "slope": [150, 146, 136],
                        "high": [224, 226, 228], "shore": [176, 170, 156], "river": false, "pools": 3},
             "plants": {"trees": [["conifer", 1]], "forestTrees": 40, "bushes": 20}}})";

// Two waves, a wolf with a deer and then a lone wolf, give the total of three targets but only one
// wolf at the start.
constexpr const char* kLevel61 = R"({"number": 61, "animal": "wolf", "biome": "tundra", "timeLimit": 90,
    "toughness": 1, "speed": 1, "player": {"position": [6, 0, -4], "yaw": 25},
    "waves": [[{"species": "wolf", "position": [4, 0, 38], "yaw": 120},
               {"species": "deer", "position": [-6, 0, 41], "yaw": -60}],
              [{"species": "wolf", "position": [2, 0, 45], "yaw": 200}]]})";

// Each level's biome and the species of its herd or spawns, in order.
std::vector<std::string> Rosters(int levels) {
    // One line of text per level lets two states of the catalogues be compared with a plain ==.
    // Level 61's spawns would add " wolf deer wolf" after its "tundra:". A herd adds a single
    // entry whatever its size, and a changed spawn order counts as a difference.
    std::vector<std::string> rosters;
    for (int number = 1; number <= levels; ++number) {
        const scenes::HuntingLevelPlan& plan = scenes::HuntingLevel(number);
        std::string roster = std::string(scenes::landscape::Look(plan.biome).name) + ":";
        if (plan.herd) roster += " herd " + scenes::animals::Info(plan.herdPlan.species).name;
        for (const scenes::WavePlan& wave : plan.waves)
            for (const scenes::SpawnPoint& spawn : wave.spawns)
                roster += " " + scenes::animals::Info(spawn.species).name;
        rosters.push_back(roster);
    }
    return rosters;
}

// Fixture that runs the game on extended catalogues. It records the built-in levels, appends one
// row to each catalogue's own JSON and installs the result, then puts the built-in data back when
// the test ends.
class NewSpeciesAndBiome : public HuntingPlay {
  protected:
    // The count and the rosters are taken in the initialiser list, before the body replaces any
    // catalogue, so they describe the built-in levels alone.
    NewSpeciesAndBiome()
        : builtInLevels(game::content::HuntingLevelCount()), builtInRosters(Rosters(builtInLevels)) {
        Json species = BuiltIn("animals");
        species["species"].push_back(Json::parse(kWolf));
        // The order matters: the tundra row names the wolf and is parsed against the current
        // animals, so the species must be installed first. The level names both the wolf and the
        // tundra, so it comes last.
        AnimalCatalogue::Use(AnimalCatalogue::Parse(species.dump()));
        Json biomes = BuiltIn("biomes");
        biomes["biomes"].push_back(Json::parse(kTundra));
        BiomeCatalogue::Use(BiomeCatalogue::Parse(biomes.dump(), AnimalCatalogue::Current()));
        Json levels = BuiltIn("hunting_levels");
        levels["levels"].push_back(Json::parse(kLevel61));
        scenes::UseHuntingLevels(levels.dump());
    }
    // Members are initialised in the order they are declared, and builtInRosters is computed from
    // this count, so the count must stay above it.
    const int builtInLevels;
    const std::vector<std::string> builtInRosters;
    ~NewSpeciesAndBiome() override {
        kit::SetAutoplay(false);
        // The catalogues are reached through static calls and outlive the fixture, so later tests
        // would see the extra rows. They are restored in reverse, levels first, so that no level
        // is left naming a biome or animal already removed.
        HuntingCatalogue::UseBuiltIn();
        BiomeCatalogue::UseBuiltIn();
        AnimalCatalogue::UseBuiltIn();
    }
};

TEST_F(NewSpeciesAndBiome, AWolfOfTheTundraIsSpawnedFromItsRowsAndHunted) {
    const scenes::HuntingLevelPlan& plan = scenes::HuntingLevel(61);
    EXPECT_EQ(plan.animalName, "Grey Wolf");
    EXPECT_EQ(scenes::landscape::Look(plan.biome).name, "tundra");
    EXPECT_EQ(game::content::HuntingLevelCount(), builtInLevels + 1);
    // The rosters are computed again with level 61 installed, but only for the old number of
    // levels, so a shifted or altered level shows up as a difference.
    EXPECT_EQ(Rosters(builtInLevels), builtInRosters) << "the levels before it stay put";

    kit::SetAutoplay(true);
    StartLevel(61);
    Run(0.5);
    EXPECT_EQ(store().GetInt("TotalEnemies", 0), 3);
    EXPECT_EQ(TextNamed("targetMission").text, "Kill : Grey Wolf");
    // Its landscape wears the tundra row's look.
    const auto skies = runtime.FindComponents<Sky>();
    ASSERT_EQ(skies.size(), 1u);
    // The row gives colours as bytes and the sky holds fractions, so the red of 150 becomes 150 /
    // 255, about 0.588. Alpha is not in the row and is expected to be 1.
    EXPECT_EQ(skies.front()->zenith, (Color{150.0f / 255.0f, 156.0f / 255.0f, 164.0f / 255.0f, 1.0f}));
    EXPECT_EQ(skies.front()->horizonKind, HorizonKind::Hills);
    const auto grounds = runtime.FindComponents<TerrainRenderer>();
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds.front()->flat, (Color{200.0f / 255.0f, 200.0f / 255.0f, 188.0f / 255.0f, 1.0f}));
    int wolves = 0;
    for (const kit::DamageReceiver* receiver : runtime.FindComponents<kit::DamageReceiver>()) {
        // The first wave also holds a deer, which is passed over here.
        if (receiver->npcType != "wolf") continue;
        ++wolves;
        const GameObject& wolf = receiver->gameObject();
        EXPECT_EQ(wolf.GetComponent<kit::NpcAi>()->temper, kit::NpcTemper::Predator);
        EXPECT_FLOAT_EQ(wolf.FindChild("Head")->GetComponent<SphereCollider>()->radius, 0.17f);
    }
    EXPECT_EQ(wolves, 1) << "the first wave's wolf; the second comes later";
    // Either panel ends the wait, so a lost hunt fails at once on the win check below instead of
    // using up the whole 150 seconds.
    ASSERT_TRUE(RunUntil(150.0, [&] { return Shown("winPanel") || Shown("losePanel"); }))
        << TextNamed("numberEnemies").text;
    EXPECT_TRUE(Shown("winPanel")) << TextNamed("numberEnemies").text;
    EXPECT_EQ(store().GetInt("level61", 0), 1);
    EXPECT_GT(runtime.Clock().time, 5.0) << "cleared by shooting, not skipped";
    EXPECT_FALSE(log.Contains("Exception"));
}

// The wolf's heart is where its row says: a shot side on into it kills at once and is
// named a heart shot, though the species was never typed into the code.
TEST_F(NewSpeciesAndBiome, AShotIntoTheWolfsHeartFromItsRowKillsAtOnce) {
    // Autoplay stays off: the test aims and fires the one shot itself, so no other shot can take
    // the kill.
    StartLevel(61);
    ASSERT_TRUE(RunUntil(1.0, [&] { return ArmedAndCounting(); }));
    kit::DamageReceiver* wolf = nullptr;
    // Polled because the wolf may not have spawned yet. The first wave has a single wolf, so there
    // is no doubt which one is kept.
    ASSERT_TRUE(RunUntil(3.0, [&] {
        for (kit::DamageReceiver* receiver : runtime.FindComponents<kit::DamageReceiver>())
            if (receiver->npcType == "wolf") wolf = receiver;
        return wolf != nullptr;
    }));
    const game::SpeciesZones* zones = game::VitalZones::For("wolf");
    ASSERT_NE(zones, nullptr);
    // Confirms that box 1 is the heart from the row before the shot is aimed by that index.
    EXPECT_FLOAT_EQ(zones->boxes[1].center.z, 0.312f);

    kit::MouseLook& look = *kit::PlayerController::instance->look;
    // Turns the view's yaw into a direction on the ground: yaw 0 gives +z and 90 gives +x. Forty
    // units along it puts the wolf straight ahead of the player.
    const float yaw = glm::radians(look.Yaw());
    Vec3 at = look.transform().Position() + Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * 40.0f;
    // The spot was worked out from the camera's height, so y is replaced to stand the wolf on the
    // ground there.
    at.y = Physics::GroundHeight(at.x, at.z, at.y);
    Transform& body = wolf->gameObject().transform;
    body.SetPosition(at);
    // A quarter turn from the line of sight shows the wolf's flank, so the shot reaches the heart
    // from the side and not by way of the head.
    body.SetRotation(EulerDegrees(Vec3(0.0f, look.Yaw() + 90.0f, 0.0f)));
    // With its AI off the wolf cannot walk away from the aimed point while the weapon gets ready.
    wolf->GetComponent<kit::NpcAi>()->SetEnabled(false);
    // The heart's centre is in the wolf's own space, so the position and rotation must be set
    // before it is turned into a world point to aim at.
    const Vec2 angles = look.AnglesTowards(body.TransformPoint(zones->boxes[1].center));
    look.SetAngles(angles.x, angles.y);
    kit::Weapon& weapon = *runtime.FindComponents<kit::Weapon>().front();
    // The result is not asserted here; if the weapon never became ready, the Fire below would have
    // to report it.
    RunUntil(2.0, [&] { return weapon.CanFire(); });
    ASSERT_TRUE(weapon.Fire());
    // No frame runs between the shot and this check, so the death must come from Fire itself, not
    // from later damage.
    EXPECT_TRUE(wolf->IsDead()) << "90 hit points would outlast a body shot";
    const game::ShotOutcome& outcome = game::ShotOutcomeFeed::Of(runtime).Last();
    EXPECT_EQ(outcome.zone, game::VitalZone::Heart);
    EXPECT_TRUE(outcome.killed);
    // Gives the kill a second of game time to reach the saved count.
    Run(1.0);
    EXPECT_EQ(store().GetInt("EnemyKilled", 0), 1);
}

}  // namespace
}  // namespace ws::play
