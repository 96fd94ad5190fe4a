// An operation taking an int receives whatever its caller had: a float far outside
// int's range, or NaN, must arrive as a defined value, not undefined behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Operations.h"

namespace ws {
namespace {

TEST(OperationArgumentTest, FloatsBeyondIntRangeSaturate) {
    struct Case {
        float argument;
        int expected;
    };
    const Case cases[] = {
        {5.9f, 5},
        {-5.9f, -5},
        {3.0e9f, std::numeric_limits<int>::max()},
        {-3.0e9f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        Operations operations;
        int received = -1;
        operations.AddInt("GetDamage", [&](int value) { received = value; });
        ASSERT_TRUE(operations.Invoke("GetDamage", OpArg{c.argument}));
        EXPECT_EQ(received, c.expected) << c.argument;
    }
}

}  // namespace
}  // namespace ws
