// Every built-in catalogue loads, and every name one of them gives another resolves:
// the species of the biomes, of the hunting levels and of the missions; the biomes of
// the levels and the missions; and each level's animals live in its biome.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeCatalogue.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/HuntingRules.h"
#include "game/missions/MissionCatalogue.h"
#include "game/world/AnimalImage.h"
#include "scenes/HuntingLevels.h"
#include "scenes/MissionLevels.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

namespace ws::game::content {
namespace {

// A resource that does not load becomes an empty text, which leaves the catalogue's own parser to
// deal with it.
std::string Text(const char* resource) {
    return Resources::LoadText(resource).value_or("");
}

TEST(ContentCatalogues, EveryCatalogueLoadsAndEveryNameItGivesResolves) {
    // The animals come first because the biomes' parse checks its species against them. The
    // catalogues parsed here are local copies, kept to compare with what the game itself has in
    // use.
    const AnimalCatalogue species = AnimalCatalogue::Parse(Text("animals"));
    const BiomeCatalogue biomes = BiomeCatalogue::Parse(Text("biomes"), species);
    const HuntingCatalogue levels = HuntingCatalogue::Parse(Text("hunting_levels"));
    const missions::MissionCatalogue missions = scenes::LoadMissionCatalogue(Text("missions"));
    // These checks take no argument: they look at the catalogues the game is using, not at the
    // local copies above.
    EXPECT_NO_THROW(scenes::animals::CheckSpecies());
    EXPECT_NO_THROW(scenes::landscape::CheckBiomes());
    EXPECT_NO_THROW(scenes::CheckHuntingLevels());
    EXPECT_NO_THROW(scenes::CheckBuiltInMissions());

    // The game reads its counts from the rows and nowhere else.
    EXPECT_EQ(static_cast<int>(scenes::animals::AllSpecies().size()), species.Count());
    // One side comes from the catalogue in use and the other from the text parsed above, so a
    // count fixed in code would differ as soon as a row is added.
    EXPECT_EQ(scenes::landscape::BiomeCount(), biomes.Count());
    EXPECT_EQ(HuntingLevelCount(), levels.Count());
    EXPECT_EQ(scenes::MissionCount(), missions.Count());

    // Gathers each species that at least one biome lists, so that the reverse can be checked
    // below: no animal may be left without a biome.
    std::set<std::string> livingSomewhere;
    for (const BiomeRow& biome : biomes.Rows())
        for (const std::string& name : biome.species) {
            EXPECT_NE(species.Find(name), nullptr) << biome.name << ": " << name;
            livingSomewhere.insert(name);
        }
    Runtime runtime;
    // The picture names are checked against the operations of a real component, which has to be
    // created on an object in a runtime.
    auto& board = runtime.CreateObject("AnimalImage").AddComponent<AnimalImage>();
    for (const SpeciesRow& row : species.Rows()) {
        EXPECT_TRUE(livingSomewhere.contains(row.name)) << row.name << " lives in no biome";
        // An empty picture is allowed and means there is no operation to look for.
        if (!row.picture.empty()) {
            EXPECT_TRUE(board.GetOperations().Has(row.picture)) << row.picture;
        }
    }

    for (const HuntingLevelRow& level : levels.Rows()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const BiomeRow* biome = biomes.Find(level.biome);
        // Asserted because the biome is dereferenced below. The trace above adds the level's
        // number to any failure in this round.
        ASSERT_NE(biome, nullptr) << level.biome;
        EXPECT_NE(species.Find(level.animal), nullptr) << level.animal;
        // The herd row is looked at only for levels that have a herd.
        if (level.herd) {
            EXPECT_TRUE(biome->Holds(level.herdRow.species)) << level.herdRow.species;
        }
        for (const auto& wave : level.waves)
            for (const SpawnRow& spawn : wave) EXPECT_TRUE(biome->Holds(spawn.species)) << spawn.species;
    }
    for (const missions::MissionRow& mission : missions.Rows()) {
        SCOPED_TRACE("mission " + std::to_string(mission.number));
        EXPECT_NE(biomes.Find(mission.place.biome), nullptr) << mission.place.biome;
        // A mission's beasts need only be known species; unlike a level's spawns, they are not
        // compared with the biome's list.
        for (const std::string& beast : mission.beasts) EXPECT_NE(species.Find(beast), nullptr) << beast;
    }
}

// The soldiers play their hardest in the last mission, wherever the catalogue ends.
TEST(ContentCatalogues, TheHardestDifficultyIsTheLastMission) {
    Runtime runtime;
    // The same rules object is asked before and after the swap, so it must read the last mission
    // at each call and not remember it from construction.
    const HuntingRules rules(runtime);
    EXPECT_EQ(rules.HardestDifficulty(), 30);
    nlohmann::json catalogue = nlohmann::json::parse(Text("missions"));
    // A copy of the last row, so the changes below leave mission 30 as it was.
    nlohmann::json added = catalogue["missions"].back();
    added["number"] = 31;
    added["place"]["ringAngle"] = 9;
    added["gateAfter"] = nullptr;
    catalogue["missions"].push_back(added);
    // The file states its own count beside the rows, so it is raised together with the added row.
    catalogue["count"] = 31;
    missions::MissionCatalogue::Replace(scenes::LoadMissionCatalogue(catalogue.dump()));
    const int hardest = rules.HardestDifficulty();
    // The answer was taken one line earlier, so the built-in missions are back before the
    // comparison can fail.
    missions::MissionCatalogue::RestoreBuiltIn();
    EXPECT_EQ(hardest, 31);
}

// A level placing an animal its biome does not hold is refused at load.
TEST(ContentCatalogues, ALevelsAnimalsMustLiveInItsBiome) {
    nlohmann::json catalogue = nlohmann::json::parse(Text("hunting_levels"));
    nlohmann::json* wave = nullptr;
    int row = 0;
    // Stops at the first grassland level that has waves. The pointer leads into the JSON itself,
    // so the change below alters the text that gets loaded. The row is kept counting from 1 as
    // messages do: index 4 would be row 5.
    for (std::size_t i = 0; i < catalogue["levels"].size() && !wave; ++i)
        if (catalogue["levels"][i]["biome"] == "grassland" && catalogue["levels"][i].contains("waves")) {
            wave = &catalogue["levels"][i]["waves"][0];
            row = static_cast<int>(i) + 1;
        }
    ASSERT_NE(wave, nullptr);
    (*wave)[0]["species"] = "zebra";
    try {
        scenes::LoadHuntingLevels(catalogue.dump());
        ADD_FAILURE() << "accepted";
    } catch (const CatalogueError& error) {
        // The first spawn of the first wave is the one changed, hence "waves[0][0]". The complaint
        // is about where the zebra lives, not about an unknown name.
        EXPECT_EQ(std::string(error.what()),
                  "hunting_levels.json: row " + std::to_string(row) +
                      ": field \"waves[0][0].species\": \"zebra\" does not live in "
                      "grassland (biomes.json lists who does)");
    }
}

}  // namespace
}  // namespace ws::game::content
