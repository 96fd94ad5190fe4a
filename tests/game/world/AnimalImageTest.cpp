// The picture board: its operations reach the pictures by child position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/world/AnimalImage.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class AnimalImageTest : public ::testing::Test {
  protected:
    // A board of `count` pictures; a set bit of `shown` starts that picture visible.
    AnimalImage& Board(int count, unsigned shown = 0) {
        // Pictures are created in loop order under the root, so picture i sits at child position i
        // and answers to bit i of the mask.
        GameObject& board = runtime.Instantiate([&](GameObject& root) {
            root.name = "Board";
            for (int i = 0; i < count; ++i)
                runtime.CreateObject("Picture" + std::to_string(i), &root)
                    .SetActive(((shown >> i) & 1u) != 0);
            root.AddComponent<AnimalImage>();
        });
        return *board.GetComponent<AnimalImage>();
    }
    // The visible pictures as a string of 0/1 by position, e.g. "1001000".
    static std::string Visible(const AnimalImage& board) {
        // Reads each child's own active flag, so the result does not depend on whether the board
        // itself is active.
        std::string out;
        for (const GameObject* child : board.gameObject().Children()) out += child->activeSelf() ? '1' : '0';
        return out;
    }
    // Sends the operation by name, as a message. The result tells that the message was taken, not
    // that the operation succeeded: the small-board test gets true even where an error is logged.
    bool Call(AnimalImage& board, const std::string& operation) {
        return board.gameObject().SendMessage(operation);
    }

    Runtime runtime;
    LogCapture log;
};

// Both strings hold one character per picture, and the length of the first also sets the size of
// the board.
struct OperationCase {
    const char* operation;
    std::string from;
    std::string after;
};

class Operation : public AnimalImageTest, public ::testing::WithParamInterface<OperationCase> {};

// The string becomes a bit mask with the leftmost character as bit 0: "1000001" sets bits 0 and 6,
// which is 65, and Board turns that back into seven pictures with the first and last visible.
TEST_P(Operation, SwitchesItsPicturesAndNoOthers) {
    const OperationCase& c = GetParam();
    unsigned shown = 0;
    for (std::size_t i = 0; i < c.from.size(); ++i) shown |= (c.from[i] == '1' ? 1u : 0u) << i;
    AnimalImage& board = Board(static_cast<int>(c.from.size()), shown);
    EXPECT_TRUE(Call(board, c.operation));
    EXPECT_EQ(Visible(board), c.after);
    EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "AnimalImage"));
}

// The nine-picture cases show that the two loops cover a board of another size than seven.
// EnableAllChilds ends with just picture 0 visible, whatever was shown before. Test names join the
// operation and the start string, so a pair of the two may appear once.
INSTANTIATE_TEST_SUITE_P(
    Board, Operation,
    ::testing::Values(
        OperationCase{"Elephant", "0000000", "0100000"}, OperationCase{"Rhino", "0000000", "0010000"},
        OperationCase{"Lion", "0000100", "0001100"},  // after Zebra: both stay
        OperationCase{"Zebra", "0000000", "0000100"}, OperationCase{"Aligator", "0000000", "0000010"},
        OperationCase{"Hipo", "1000000", "1000001"}, OperationCase{"RunningAnimals", "0000000", "0111000"},
        OperationCase{"RunningAnimals", "1000001", "1111001"},
        OperationCase{"DisableAllChilds", "111111111", "000000000"},
        OperationCase{"EnableAllChilds", "111111111", "100000000"},
        OperationCase{"EnableAllChilds", "0000000", "1000000"}),
    [](const auto& info) { return std::string(info.param.operation) + "_from_" + info.param.from; });

// An operation that meets a missing position logs it and stops, but keeps what it has already
// switched. With three pictures, RunningAnimals shows positions 1 and 2, fails at 3 and leaves
// "011".
TEST_F(AnimalImageTest, APictureMissingFromASmallBoardIsAnErrorAndTheRestIsLeft) {
    AnimalImage& board = Board(3);
    EXPECT_TRUE(Call(board, "Hipo"));
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Error, "AnimalImage board Board has no picture at position 6 (it has 3)"));
    EXPECT_EQ(Visible(board), "000");
    // Elephant and rhino are there; the failure at the lion ends the operation.
    EXPECT_TRUE(Call(board, "RunningAnimals"));
    EXPECT_EQ(Visible(board), "011");
    EXPECT_TRUE(log.Contains("has no picture at position 3"));
    EXPECT_TRUE(Call(board, "DisableAllChilds"));
    EXPECT_EQ(Visible(board), "000");
    // Even EnableAllChilds needs a picture at position 0, so a board with no children reports an
    // error too.
    AnimalImage& empty = Board(0);
    EXPECT_TRUE(Call(empty, "EnableAllChilds"));
    EXPECT_TRUE(log.Contains("has no picture at position 0 (it has 0)"));
}

// A picture that, when hidden, puts up one more picture on its board.
class AddsOnHide : public Component {
  public:
    void OnDisable() override {
        // The flag is set before the new picture is created, so hiding this one again adds nothing
        // more.
        if (added) return;
        added = true;
        gameObject().GetRuntime().CreateObject("Late", gameObject().Parent());
    }
    bool added = false;
};

TEST_F(AnimalImageTest, TheLoopsCoverTheChildrenPresentWhileTheyRun) {
    for (const char* operation : {"DisableAllChilds", "EnableAllChilds"}) {
        AnimalImage& board = Board(3, 0b111);
        // The component sits on the first picture, so the board's child list grows at the very
        // start of the hiding loop.
        board.gameObject().Children()[0]->AddComponent<AddsOnHide>();
        EXPECT_TRUE(Call(board, operation));
        ASSERT_EQ(board.gameObject().Children().size(), 4u);
        // The late picture is the fourth child and starts active. A loop over a count taken
        // beforehand would miss it and leave a 1 at the end; since the loop reaches it, hiding
        // gives "0000", and EnableAllChilds then shows picture 0 again for "1000".
        EXPECT_EQ(Visible(board), std::string(operation) == "DisableAllChilds" ? "0000" : "1000")
            << operation;
    }
}

// The static instance follows the newest board. Once that one is destroyed the handle is dead, and
// it does not fall back to the first board, which still exists.
TEST_F(AnimalImageTest, TheMostRecentBoardIsTheInstance) {
    AnimalImage& first = Board(7);
    EXPECT_EQ(AnimalImage::instance.TryGet(), &first);
    AnimalImage& second = Board(7);
    EXPECT_EQ(AnimalImage::instance.TryGet(), &second);
    runtime.Destroy(second.gameObject());
    test::StepFrames(runtime, 1);
    EXPECT_FALSE(AnimalImage::instance.IsAlive());
}

}  // namespace
}  // namespace ws::game
