// The mission catalogue: the built-in rows load, agree with each other and hold the
// values the campaign was balanced with; a damaged catalogue is refused with a message
// that names the file, the row and the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "game/missions/MissionCatalogue.h"
#include "game/missions/MissionTables.h"
#include "scenes/MissionLevels.h"
#include "scenes/animals/AnimalTemplates.h"
#include "support/DamagedCatalogue.h"

namespace ws::game::missions {
namespace {

using Json = nlohmann::json;

// Throws when the resource is absent, so a test that calls this fails with a reason instead of
// dereferencing an empty optional.
std::string BuiltInText() {
    const std::optional<std::string> text = Resources::LoadText("missions");
    if (!text) throw std::runtime_error("no built-in missions");
    return *text;
}

// Turns the outcome of a load into one string that a test can compare whole: the message of the
// refusal, or "loaded" when nothing is thrown. Just CatalogueDamaged is caught, so an exception
// outside that type leaves this function and fails the test rather than passing for a refusal.
std::string Refusal(const std::string& text) {
    try {
        scenes::LoadMissionCatalogue(text);
    } catch (const CatalogueDamaged& damaged) {
        return damaged.what();
    }
    return "loaded";
}

TEST(MissionCatalogue, EveryBuiltInRowLoadsAndAgreesWithTheOthers) {
    const MissionCatalogue catalogue = scenes::LoadMissionCatalogue(BuiltInText());
    EXPECT_NO_THROW(scenes::CheckBuiltInMissions());
    ASSERT_EQ(catalogue.Count(), MissionCatalogue::Current().Count());
    // Orders positions by x, then by z, and leaves y out, so two places that differ in height
    // alone count as the same place. The comparison is exact: positions a hair apart are still two
    // places.
    std::set<Vec3, bool (*)(const Vec3&, const Vec3&)> poses(
        [](const Vec3& a, const Vec3& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // The trace adds the mission number to each failure inside the loop body, which the bare
    // expectations would not show.
    for (const MissionRow& row : catalogue.Rows()) {
        SCOPED_TRACE("mission " + std::to_string(row.number));
        if (row.gateAfter) {
            // A gate counts missions already behind the player, whose stars exist.
            EXPECT_LE(row.gateAfter->last, row.number);
            EXPECT_GE(row.gateAfter->first, kFirstMission);
        }
        for (const std::string& beast : row.beasts) {
            // The lookup gives an empty optional for an unknown name. The ASSERT leaves the test
            // there, because the temper check below dereferences the result.
            const std::optional<scenes::animals::Species> species = scenes::animals::SpeciesByName(beast);
            ASSERT_TRUE(species) << beast;
            // A grazer would flee the camp rather than fight for it.
            EXPECT_NE(scenes::animals::Info(*species).temper, kit::NpcTemper::Grazer) << beast;
        }
        const scenes::MissionPlan plan = scenes::MissionLevel(row.number);
        // A plan holds one enemy more than the mission asks the player to kill: a target of 2
        // expects 3 enemies.
        EXPECT_EQ(static_cast<int>(plan.enemies.size()), row.killTarget + 1);
        // insert reports false in second when an equal position is already in the set, so the
        // later of two missions sharing a place is the one that fails.
        EXPECT_TRUE(poses.insert(plan.playerPosition).second) << "a second mission on this pose";
    }
}

// These words are part of the golden text, so changing one breaks the comparison for the missions
// set there. They need not match the catalogue's spelling: the golden word is "autumn", while
// mission 31 further down is written with "autumn evening". The switch has no default, which lets
// a compiler warn when an enumerator is added without a word; a value outside the four gives "?".
std::string BiomeName(scenes::landscape::Biome biome) {
    switch (biome) {
        case scenes::landscape::Biome::Grassland:
            return "grassland";
        case scenes::landscape::Biome::Savanna:
            return "savanna";
        case scenes::landscape::Biome::Wetland:
            return "wetland";
        case scenes::landscape::Biome::Autumn:
            return "autumn";
    }
    return "?";
}

std::string StarText(const StarTest& star) {
    char limit[32];
    // %g drops trailing zeros, so a limit of 270 gives "time<=270" and not "time<=270.000000". It
    // keeps six significant digits, and its longest output fits the buffer easily.
    std::snprintf(limit, sizeof limit, "%g", static_cast<double>(star.limit));
    switch (star.kind) {
        case StarTest::Kind::TimeAtMost:
            return std::string("time<=") + limit;
        case StarTest::Kind::HealthAtLeast:
            return std::string("health>=") + limit;
        case StarTest::Kind::HeadShotsAtLeast:
            return std::string("headshots>=") + limit;
    }
    return "?";
}

// One line per mission, everything it asks, pays and where it stands, as the player meets it.
std::string GoldenLine(int m) {
    // Find returns null for a number outside the catalogue and the result is dereferenced at once,
    // so m must be a listed mission. The golden test secures this by asserting the count before
    // its loop.
    const MissionRow& row = *MissionCatalogue::Current().Find(m);
    const scenes::MissionPlan plan = scenes::MissionLevel(m);
    // Most figures come through the per-mission functions and the star tests straight from the
    // row, so the line covers both ways of reading the catalogue. Separators, order and spacing
    // are compared character by character with the golden file.
    std::string line = "mission " + std::to_string(m) + " | kills " + std::to_string(KillTarget(m)) +
                       " | time " + std::to_string(TimeLimit(m)) + " | \"" + ObjectiveLines(m).second +
                       "\" \"" + ObjectiveLines(m).third + "\" | " + std::to_string(MissionReward(m).cash) +
                       " cash " + std::to_string(MissionReward(m).gold) + " gold | " + BriefingObjective(m) +
                       " | " + BriefingReward(m) + " | stars " + StarText(row.starTwo) + " " +
                       StarText(row.starThree) + " | rating " + (AsksForRating(m) ? "yes" : "no");
    // A gate over missions 1 to 10 that needs 22 stars reads "gate 1-10 needs 22". A mission
    // without one says so, which makes a gate that disappears show up as a changed line.
    if (const std::optional<ChapterGate> gate = GateAfter(m))
        line += " | gate " + std::to_string(gate->first) + "-" + std::to_string(gate->last) + " needs " +
                std::to_string(gate->needed);
    else
        line += " | no gate";
    // Three decimals hide rounding noise in the computed position while a real move still changes
    // the text. The y coordinate is not recorded.
    char pose[128];
    std::snprintf(pose, sizeof pose, "%.3f %.3f yaw %.3f", static_cast<double>(plan.playerPosition.x),
                  static_cast<double>(plan.playerPosition.z), static_cast<double>(plan.playerYaw));
    line += " | biome " + BiomeName(plan.biome) + " | pose " + pose + " | crates " +
            (plan.cratesBeforeSoldiers ? "yes" : "no") + " | enemies";
    // Enemies are written in the order the plan lists them, so a reordered plan fails the
    // comparison even when the same enemies stand in the same places.
    for (const scenes::MissionEnemy& enemy : plan.enemies) {
        // The patrol flag is read for soldiers alone. An animal goes by the name of its species,
        // whatever that flag holds.
        const std::string who =
            enemy.soldier ? (enemy.patrol ? "patrol" : "guard") : scenes::animals::Info(enemy.species).name;
        // The leading space separates one enemy from the next. Positions are kept to two decimals
        // and the yaw to one, coarser than the player's pose above.
        char at[96];
        std::snprintf(at, sizeof at, " %s(%.2f %.2f %.1f)", who.c_str(),
                      static_cast<double>(enemy.position.x), static_cast<double>(enemy.position.z),
                      static_cast<double>(enemy.yaw));
        line += at;
    }
    return line;
}

TEST(MissionCatalogue, EveryMissionKeepsTheRowsItWasBalancedWith) {
    // The path is built from the source directory given at compile time, so the test finds the
    // file whatever directory it runs in.
    std::ifstream file(WS_SOURCE_DIR "/tests/game/missions/golden/missions.txt");
    ASSERT_TRUE(file) << "the golden missions file is missing";
    std::vector<std::string> golden;
    // A newline at the end of the file adds no entry, but a blank line does and would upset the
    // count below.
    for (std::string line; std::getline(file, line);) golden.push_back(line);
    // Both counts are fixed at 30, so adding a mission means adding its golden line and raising
    // both numbers. The asserts also keep the loop from asking for a mission that is not there.
    ASSERT_EQ(golden.size(), 30u);
    ASSERT_EQ(MissionCatalogue::Current().Count(), 30);
    // Index 0 holds mission 1, hence the added one. EXPECT lets the loop go on, so one run reports
    // every mission that changed.
    for (std::size_t line = 0; line < golden.size(); ++line)
        EXPECT_EQ(GoldenLine(static_cast<int>(line) + 1), golden[line]);
}

// Two missions that load; each case below damages one thing.
const char* const kSmallCatalogue = R"({"count": 2, "missions": [
  {"number": 1, "killTarget": 2, "timeLimit": 180, "objectives": ["Target Time->4:30", "Over 60% HP"],
   "reward": {"cash": 150, "gold": 5}, "starTwo": {"timeAtMost": 270}, "starThree": {"healthAtLeast": 60},
   "asksForRating": false, "gateAfter": null, "place": {"chapter": 1, "biome": "savanna", "ringAngle": 3},
   "beasts": [], "crates": false},
  {"number": 2, "killTarget": 3, "timeLimit": 200, "objectives": ["Over 60% HP", "3 HeadShots"],
   "reward": {"cash": 170, "gold": 7}, "starTwo": {"healthAtLeast": 60}, "starThree": {"headShotsAtLeast": 3},
   "asksForRating": true, "gateAfter": {"first": 1, "last": 1, "needed": 2},
   "place": {"chapter": 2, "biome": "grassland", "ringAngle": 183}, "beasts": ["lion"], "crates": true}]})";

TEST(MissionCatalogue, ASmallCatalogueLoadsWithItsOwnRows) {
    const MissionCatalogue catalogue = scenes::LoadMissionCatalogue(kSmallCatalogue);
    ASSERT_EQ(catalogue.Count(), 2);
    const MissionRow& second = *catalogue.Find(2);
    EXPECT_EQ(second.killTarget, 3);
    EXPECT_EQ(second.reward.gold, 7);
    // Exact equality is sound here because 183 is a whole number that a float holds without
    // rounding.
    EXPECT_EQ(second.place.ringAngle, 183.0f);
    ASSERT_TRUE(second.gateAfter);
    EXPECT_EQ(second.gateAfter->needed, 2);
    // Numbers just past either end give null rather than the nearest row; missions count from 1,
    // so 0 is outside too.
    EXPECT_EQ(catalogue.Find(3), nullptr);
    EXPECT_EQ(catalogue.Find(0), nullptr);
}

using Damage = testing::CatalogueDamage;
using testing::Damaged;

TEST(MissionCatalogue, ADamagedCatalogueIsRefusedNamingRowAndField) {
    // Each case gives a JSON pointer, a value, a flag and the expected message. With the flag true
    // the field is taken out; with false the value replaces it. Pointers count rows from 0 and
    // messages from 1, so /missions/1 is row 2. Distance between places wraps round the circle:
    // mission 1 stands at 3 degrees, so 7.5 is 4.5 away and 359 is 4 away, both under 5. Four
    // beasts are too many for row 2, whose kill target is 3.
    const Damage cases[] = {
        {"/missions/1/timeLimit", nullptr, true, "missions.json: row 2: field \"timeLimit\" is missing"},
        {"/missions/1/objectives", nullptr, true, "missions.json: row 2: field \"objectives\" is missing"},
        {"/missions/1/reward", nullptr, true, "missions.json: row 2: field \"reward\" is missing"},
        {"/missions/1/place", nullptr, true, "missions.json: row 2: field \"place\" is missing"},
        {"/missions/0/starThree", nullptr, true, "missions.json: row 1: field \"starThree\" is missing"},
        {"/count", nullptr, true, "missions.json: field \"count\" is missing"},
        {"/missions/1/reward/gold", "5", false,
         "missions.json: row 2: field \"reward.gold\" must be a whole number, not \"5\""},
        {"/missions/0/killTarget", 2.5, false,
         "missions.json: row 1: field \"killTarget\" must be a whole number, not 2.5"},
        {"/missions/0/timeLimit", -1, false,
         "missions.json: row 1: field \"timeLimit\" is -1, outside 1 to 1000000"},
        {"/missions/0/crates", 1, false,
         "missions.json: row 1: field \"crates\" must be true or false, not 1"},
        {"/count", 3, false, "missions.json: field \"count\" says 3 but 2 missions are listed"},
        {"/missions/1/number", 3, false,
         "missions.json: row 2: field \"number\" is 3, but missions are numbered from 1 with no gap"},
        {"/missions/1", 7, false, "missions.json: row 2: must be an object"},
        {"/missions/1/objectives", Json::array({"one line"}), false,
         "missions.json: row 2: field \"objectives\" must hold two lines, not 1"},
        {"/missions/1/starTwo", Json::object({{"speed", 3}}), false,
         "missions.json: row 2: field \"starTwo\" must hold exactly one of timeAtMost, healthAtLeast, "
         "headShotsAtLeast"},
        {"/missions/1/gateAfter/last", 5, false,
         "missions.json: row 2: field \"gateAfter.last\" names mission 5, past the last one"},
        {"/missions/1/place/biome", "tundra", false,
         "missions.json: row 2: field \"place.biome\" names no landscape: \"tundra\""},
        {"/missions/1/place/chapter", 1, false,
         "missions.json: row 2: field \"place.biome\" is \"grassland\", but chapter 1 is played in "
         "\"savanna\""},
        {"/missions/1/place/ringAngle", 7.5, false,
         "missions.json: row 2: field \"place.ringAngle\" stands within 5 degrees of mission 1's place"},
        {"/missions/1/place/ringAngle", 359, false,
         "missions.json: row 2: field \"place.ringAngle\" stands within 5 degrees of mission 1's place"},
        {"/missions/0/place/ringAngle", 360, false,
         "missions.json: row 1: field \"place.ringAngle\" is 360, outside 0 to below 360"},
        {"/missions/1/beasts", Json::array({"wolf"}), false,
         "missions.json: row 2: field \"beasts\" names no species: \"wolf\""},
        {"/missions/1/beasts", Json::array({"lion", "boar", "rhino", "hippo"}), false,
         "missions.json: row 2: field \"beasts\" lists more beasts than \"killTarget\""},
        {"/missions", Json::object(), false, "missions.json: field \"missions\" must be a list, not {}"},
    };
    // Each case damages a fresh copy of the small catalogue, so no damage carries over and the
    // message can be put down to that one change.
    for (const Damage& damage : cases) {
        EXPECT_EQ(Refusal(Damaged(kSmallCatalogue, damage)), damage.said) << damage.pointer;
    }
    // The text is 12 bytes long, so byte 13 is the point just past its end, where the parser still
    // expects another member.
    EXPECT_EQ(Refusal("{\"count\": 2,"), "missions.json: not valid JSON (byte 13)");
    EXPECT_EQ(Refusal("[]"), "missions.json: the top level must be an object");
}

// A mission 31 written into the catalogue without one of its rows is refused, not half played.
TEST(MissionCatalogue, AMissionAddedWithoutOneOfItsRowsIsRefused) {
    // A complete row, valid as it stands. Its ring angle has to keep clear of the places already
    // taken, or the final load below would be refused.
    const Json added = Json::parse(R"({"number": 31, "killTarget": 2, "timeLimit": 240,
        "objectives": ["Target Time->3:00", "Over 50% HP"], "reward": {"cash": 600, "gold": 80},
        "starTwo": {"healthAtLeast": 50}, "starThree": {"headShotsAtLeast": 2}, "asksForRating": false,
        "gateAfter": null, "place": {"chapter": 3, "biome": "autumn evening", "ringAngle": 9}, "beasts": [],
        "crates": true})");
    for (const char* field : {"timeLimit", "objectives", "reward", "place"}) {
        // The built-in text is parsed anew for each field, so one row 31 is added per round and
        // not one more each time.
        Json catalogue = Json::parse(BuiltInText());
        Json row = added;
        row.erase(field);
        catalogue["missions"].push_back(row);
        // The count is raised to match the list; otherwise the refusal could be about the count
        // and not the missing field.
        catalogue["count"] = 31;
        EXPECT_EQ(Refusal(catalogue.dump()),
                  "missions.json: row 31: field \"" + std::string(field) + "\" is missing");
    }
    // The whole row is added with the count left at 30, which must be refused. Once the count is
    // put right the same catalogue loads, which proves that the refusals in the loop came from the
    // erased field and nothing else in the row.
    Json whole = Json::parse(BuiltInText());
    whole["missions"].push_back(added);
    EXPECT_EQ(Refusal(whole.dump()), "missions.json: field \"count\" says 30 but 31 missions are listed");
    whole["count"] = 31;
    EXPECT_EQ(Refusal(whole.dump()), "loaded");
}

}  // namespace
}  // namespace ws::game::missions
