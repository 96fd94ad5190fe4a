#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; the terminal stays readable.
    ws::Log::SetStderr(false);
    return RUN_ALL_TESTS();
}
