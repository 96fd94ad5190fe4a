// Writes frames to the SQLite progress store until it is killed. Frame f sets
// every key to f; after each successful commit the frame number is written to
// the acknowledgement pipe, so the parent knows what must have survived.
//   store_crash_child <directory> <ack fd>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/SqliteStoreBackend.h"

namespace {

// The parent (StoreCrashTest) checks exactly this layout.
constexpr int kKeys = 20;

void WriteFrame(ws::ProgressStore& store, std::int32_t frame) {
    for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), frame);
    // A text long enough to spill over several pages, so one frame is several WAL pages.
    store.SetString("text", std::to_string(frame) + std::string(6000, '.'));
    store.SetInt("frame", frame);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_crash_child <directory> <ack fd>\n");
        return 2;
    }
    ws::Log::SetStderr(false);
    const std::filesystem::path file = std::filesystem::path(argv[1]) / "progress.db";
    const int ackFd = std::atoi(argv[2]);

    auto opened = ws::SqliteStoreBackend::Open(file);
    if (opened.status != ws::SqliteStoreBackend::OpenStatus::Ok) {
        std::fprintf(stderr, "store_crash_child: cannot open %s: %s\n", file.c_str(), opened.error.c_str());
        return 3;
    }
    ws::ProgressStore store(std::move(opened.backend));
    std::int32_t frame = store.GetInt("frame");
    for (;;) {
        ++frame;
        WriteFrame(store, frame);
        if (store.Commit() && write(ackFd, &frame, sizeof frame) != sizeof frame) return 4;
        if (frame % 100 == 0) store.Housekeeping();
    }
}
