// The hunting HUD's picture board shows the animal of the level being played.
#include <string>
#include <vector>

#include "HuntingPlayFixture.h"
#include "game/world/AnimalImage.h"
#include "scenes/HuntingLevels.h"
#include "scenes/HuntingTargetBoard.h"

namespace ws::play {
namespace {

using scenes::animals::Species;

// In the order of the board's children, because the test compares name and child by index. A
// picture added or moved on the board has to be added or moved here too.
constexpr const char* kPictures[] = {"HuntPicture",  "ElephantPicture", "RhinoPicture", "LionPicture",
                                     "ZebraPicture", "AligatorPicture", "HipoPicture"};

// The level number also names the generated test, so it must be different in each row.
struct BoardCase {
    int level;
    const char* animal;   // the level's own name for it
    const char* picture;  // the one picture in sight
};

class TargetBoard : public HuntingPlay, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(TargetBoard, ShowsTheLevelsAnimalAlone) {
    const BoardCase& c = GetParam();
    // Checked first, so that a change in the level table fails here, as a wrong animal, and not
    // later as a wrong picture.
    ASSERT_EQ(scenes::HuntingLevel(c.level).animalName, c.animal);
    StartLevel(c.level);
    Run(1.0);
    // The board is reached through its class-wide instance, which has to be alive before it is
    // dereferenced below.
    ASSERT_TRUE(game::AnimalImage::instance.IsAlive());
    GameObject& board = game::AnimalImage::instance->gameObject();
    EXPECT_TRUE(board.activeInHierarchy());
    EXPECT_NE(board.GetComponentInParent<Canvas>(), nullptr);
    // An ASSERT, because the loop below indexes seven children and must not run on a shorter list.
    ASSERT_EQ(board.Children().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(board.Children()[i]->name, kPictures[i]);
        // The comparison covers both sides: for level 10 the fifth picture must be on and the
        // other six off, so a second picture left on fails as well.
        EXPECT_EQ(board.Children()[i]->activeSelf(), std::string(kPictures[i]) == c.picture)
            << "level " << c.level << ": " << kPictures[i];
    }
    EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "AnimalImage"));
}

// Deer and wild boar share HuntPicture, as neither has a picture of its own in the list. Levels 11
// and 41 check that a hunt that is not a single herd still settles on one picture.
INSTANTIATE_TEST_SUITE_P(Levels, TargetBoard,
                         ::testing::Values(BoardCase{1, "Deer", "HuntPicture"},       // herd of deer
                                           BoardCase{2, "Deer", "HuntPicture"},       // waves of deer
                                           BoardCase{5, "Wild Boar", "HuntPicture"},  // herd of boar
                                           BoardCase{10, "Zebra", "ZebraPicture"},    // herd of zebra
                                           BoardCase{11, "Zebra", "ZebraPicture"},    // waves, zebra first
                                           BoardCase{41, "Zebra",
                                                     "ZebraPicture"}),  // with predators and defenders
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The operation is compared as text, so its spelling counts: Alligator gives "Aligator" and Hippo
// gives "Hipo", unlike the species names.
struct OperationCase {
    const char* name;
    std::vector<Species> hunted;
    const char* operation;
};

// Needs no running game, since the operation follows from the list of species alone.
class BoardOperation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(BoardOperation, NamesTheBoardsOperationForTheHuntedAnimals) {
    EXPECT_EQ(scenes::TargetBoardOperation(GetParam().hunted), GetParam().operation);
}

// A single animal with a picture of its own gives that picture's operation, and lion, elephant and
// rhino together give RunningAnimals. The other rows give EnableAllChilds: deer, boar, two of
// those three, and an empty list.
INSTANTIATE_TEST_SUITE_P(
    Animals, BoardOperation,
    ::testing::Values(OperationCase{"Elephant", {Species::Elephant}, "Elephant"},
                      OperationCase{"Rhino", {Species::Rhino}, "Rhino"},
                      OperationCase{"Lion", {Species::Lion}, "Lion"},
                      OperationCase{"Zebra", {Species::Zebra}, "Zebra"},
                      OperationCase{"Alligator", {Species::Alligator}, "Aligator"},
                      OperationCase{"Hippo", {Species::Hippo}, "Hipo"},
                      OperationCase{"Deer", {Species::Deer}, "EnableAllChilds"},
                      OperationCase{"Boar", {Species::Boar}, "EnableAllChilds"},
                      OperationCase{
                          "MixedHerd", {Species::Lion, Species::Elephant, Species::Rhino}, "RunningAnimals"},
                      OperationCase{"TwoOfThree", {Species::Elephant, Species::Rhino}, "EnableAllChilds"},
                      OperationCase{"Nothing", {}, "EnableAllChilds"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::play
