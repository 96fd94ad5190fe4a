// Removing a log sink while another thread is writing through it: once RemoveSink
// returns, the sink is not running anywhere and its owner may go. Run under
// ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Log.h"

namespace ws {
namespace {

class LogSinkTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetStderr(false); }
    void TearDown() override { Log::SetStderr(true); }
};

TEST_F(LogSinkTest, RemoveSinkWaitsForTheCallInFlightOnAnotherThread) {
    std::atomic<bool> entered{false};
    std::atomic<int> inside{0};
    const int id = Log::AddSink([&](LogLevel, const std::string&) {
        ++inside;
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        --inside;
    });
    std::thread writer([] { Log::Info("from the writer"); });
    while (!entered) std::this_thread::yield();
    Log::RemoveSink(id);
    EXPECT_EQ(inside.load(), 0) << "RemoveSink returned while the sink was still running";
    writer.join();
}

TEST_F(LogSinkTest, CapturesComeAndGoWhileAnotherThreadLogs) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) Log::Warning("writer thread line");
    });
    for (int i = 0; i < 300; ++i) {
        auto capture = std::make_unique<LogCapture>();
        std::this_thread::yield();
        capture.reset();  // its lines vector and mutex go while the writer keeps logging
    }
    stop = true;
    writer.join();
}

TEST_F(LogSinkTest, ASinkMayLogAndRemoveItselfFromInside) {
    int id = 0;
    int calls = 0;
    id = Log::AddSink([&](LogLevel, const std::string& text) {
        ++calls;
        if (text == "remove") {
            Log::Info("removing");  // reaches this sink again, on the same thread
            Log::RemoveSink(id);
        }
    });
    Log::Info("remove");
    Log::Info("after");
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace ws
