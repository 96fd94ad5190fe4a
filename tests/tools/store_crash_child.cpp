// Writes frames to the SQLite progress store, through the background writer the
// game uses, until it is killed. Frame f sets every key to f and one of seven slot
// keys to f; whenever the writer reports more frames durable, the newest durable
// frame number goes to the acknowledgement pipe, so the parent knows what must
// have survived.
//   store_crash_child <directory> <ack fd>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AsyncStoreBackend.h"
#include "engine/Log.h"
#include "engine/SqliteStoreBackend.h"

namespace {

// The parent (StoreCrashTest) checks exactly this layout.
constexpr int kKeys = 20;
constexpr int kSlots = 7;

void WriteFrame(ws::ProgressStore& store, std::int32_t frame) {
    for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), frame);
    // A text long enough to spill over several pages, so one frame is several WAL pages.
    store.SetString("text", std::to_string(frame) + std::string(6000, '.'));
    // Keys that only some frames write: a merge of queued frames must keep them all.
    store.SetInt("slot" + std::to_string(frame % kSlots), frame);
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
    auto writer = std::make_unique<ws::AsyncStoreBackend>(std::move(opened.backend));
    const ws::AsyncStoreBackend& durable = *writer;
    ws::ProgressStore store(std::move(writer));
    const std::int32_t start = store.GetInt("frame");
    std::int32_t frame = start;
    std::uint64_t acknowledged = 0;
    for (;;) {
        ++frame;
        WriteFrame(store, frame);
        store.Commit();  // one commit per frame, so commit n is frame start + n
        const std::uint64_t safe = durable.DurableCommits();
        if (safe > acknowledged) {
            acknowledged = safe;
            const auto safeFrame = static_cast<std::int32_t>(start + static_cast<std::int64_t>(safe));
            if (write(ackFd, &safeFrame, sizeof safeFrame) != sizeof safeFrame) return 4;
        }
        if (frame % 100 == 0) store.Housekeeping();
        // Frames come faster than the disk takes them, but not always: the writer
        // both keeps up (one frame per transaction) and falls behind (merges).
        usleep(200);
    }
}
