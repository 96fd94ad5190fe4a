// The log file in the data directory stays within a bounded size, keeping one older
// copy, and no value, however long, floods it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetStderr(false);
    }
    void TearDown() override {
        Log::SetFile({});
        Log::SetStderr(true);
        fs::remove_all(dir);
    }

    fs::path dir = fs::temp_directory_path() / ("ws-log-file-" + std::to_string(::getpid()));
    fs::path file = dir / "wildscope.log";
};

TEST_F(LogFileTest, TheFileStartsOverPastItsLimitKeepingOneOlderCopy) {
    Log::SetFile(file);
    const std::string line(1000, 'l');
    for (int i = 0; i < 5000; ++i) Log::Info(line);  // about 5 MB
    Log::Info("the last line");
    EXPECT_LT(fs::file_size(file), 1048576u);
    ASSERT_TRUE(fs::exists(dir / "wildscope.log.1"));
    EXPECT_LE(fs::file_size(dir / "wildscope.log.1"), 1048576u + 1100u);
    EXPECT_FALSE(fs::exists(dir / "wildscope.log.2"));
    Log::SetFile({});
    // A file left over the limit by an earlier run starts over when it is opened.
    fs::resize_file(file, 1048576u + 5u);
    Log::SetFile(file);
    Log::Info("a new run");
    EXPECT_LT(fs::file_size(file), 100u);
}

TEST_F(LogFileTest, ALineQuotesAFewHundredBytesOfAValueAndIsCutPastEightKilobytes) {
    const std::string flood(100 << 20, 'f');
    LogCapture capture;
    Log::Info("value " + Log::Quote(flood));
    Log::Info(flood);
    Log::Info("bytes " + Log::Quote(std::string("a\0b\"\n", 5)));
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text,
              "value \"" + std::string(200, 'f') + "\"... (104857600 bytes, the first 200 shown)");
    EXPECT_EQ(lines[1].text, std::string(8192, 'f') + "... (a line of 104857600 bytes, cut)");
    EXPECT_EQ(lines[2].text, "bytes \"a\\x00b\\x22\\x0a\"");
}

}  // namespace
}  // namespace ws
