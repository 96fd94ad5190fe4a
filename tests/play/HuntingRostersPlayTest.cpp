// The hunting levels' rosters hold still: every level's biome, named animal, herd or
// waves with their species in order, kill target, predators and time limit, against a
// checked-in text. Adding a species, a biome or a level must leave these lines alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/content/HuntingCatalogue.h"
#include "scenes/HuntingLevels.h"
#include "scenes/landscape/Biomes.h"

namespace ws::play {
namespace {

std::string Roster(const scenes::HuntingLevelPlan& plan) {
    std::ostringstream line;
    line << plan.number << ' ' << scenes::landscape::Look(plan.biome).name << ' ' << plan.animalName
         << " kill " << plan.KillTarget() << " predators " << plan.PredatorCount() << " time "
         << plan.timeLimit << ':';
    if (plan.herd) {
        const scenes::HerdPlan& herd = plan.herdPlan;
        line << " herd " << scenes::animals::Info(herd.species).name << ' ' << herd.runners << " extra "
             << herd.extraRunners << " after " << herd.extraCondition << " kills";
        return line.str();
    }
    for (const scenes::WavePlan& wave : plan.waves) {
        line << " [";
        for (std::size_t i = 0; i < wave.spawns.size(); ++i)
            line << (i ? " " : "") << scenes::animals::Info(wave.spawns[i].species).name;
        line << ']';
    }
    return line.str();
}

std::string ReadGolden() {
    std::ifstream in(WS_SOURCE_DIR "/tests/play/golden/hunting_rosters.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HuntingRosters, EveryLevelKeepsItsGoldenRoster) {
    std::istringstream golden(ReadGolden());
    std::string actual;
    std::string expected;
    int level = 0;
    while (std::getline(golden, expected)) {
        ++level;
        actual = Roster(scenes::HuntingLevel(level));
        EXPECT_EQ(actual, expected) << "level " << level;
    }
    EXPECT_EQ(level, game::content::HuntingLevelCount()) << "the golden file holds every level";
}

}  // namespace
}  // namespace ws::play
