// Progress store costs seen by the game thread: one read, and one frame that
// writes 20 keys and commits them, handed to the store's writer thread as in the
// game (which waits for the fsync) or, for comparison, straight to SQLite with its
// fsync; checkpoints run on the store's background thread while this measures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/AsyncStoreBackend.h"
#include "engine/Log.h"
#include "engine/ProgressStore.h"
#include "engine/SqliteStoreBackend.h"
#include "game/progress/ProgressKeys.h"

namespace {

namespace fs = std::filesystem;
namespace keys = ws::game::keys;

void BM_StoreRead(benchmark::State& state) {
    ws::ProgressStore store(std::make_unique<ws::MemoryStoreBackend>());
    // About as many keys as a player who has seen most of the game has.
    std::vector<std::string> names;
    for (int n = 1; n <= 60; ++n) names.push_back(keys::Level(n)), names.push_back(keys::TimeLevel(n));
    for (int n = 1; n <= 30; ++n) {
        for (int k = 1; k <= 3; ++k) names.push_back(keys::MissionStar(n, k));
    }
    for (int n = 1; n <= 5; ++n) {
        for (const auto& key : {keys::RifleDamage(n), keys::RifleBullets(n), keys::SniperDamage(n),
                                keys::SniperBullets(n), keys::RifleOwned(n), keys::SniperOwned(n)}) {
            names.push_back(key);
        }
    }
    for (const auto& name : names) store.SetInt(name, 1);
    const std::vector<std::string_view> reads = {keys::Gold,         keys::LevelCount, keys::EnemyKilled,
                                                 keys::TotalEnemies, keys::Sound,      keys::TimeMode,
                                                 keys::Autofire,     keys::PlayerKill};
    for (const auto key : reads) store.SetInt(key, 3);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(reads[next]));
        next = (next + 1) % reads.size();
    }
    state.counters["keys"] = static_cast<double>(store.All().size());
}
BENCHMARK(BM_StoreRead);

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Arguments: idle time between frames, whether every commit waits for the disk
// (SqliteStoreOptions::syncEveryCommit), and whether commits go through the writer
// thread as in the game (AsyncStoreBackend) or straight to SQLite on this thread.
// Idle 0 commits back to back (a worst case no game reaches: the writer merges
// frames, the checkpointer never sees the log quiet); 1000 us is still far busier
// than a 60 fps frame that writes 20 keys; 16667 us is 60 fps.
// The lag counters: frames handed over but not yet durable, looked at just before
// each frame's commit (so one whole frame after the previous one).
void BM_FrameCommitSqlite(benchmark::State& state) {
    const std::chrono::microseconds idle(state.range(0));
    const bool throughWriter = state.range(2) != 0;
    ws::Log::SetStderr(false);
    const fs::path dir = fs::temp_directory_path() / ("ws-bench-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ws::SqliteStoreOptions options;
    options.syncEveryCommit = state.range(1) != 0;
    auto opened = ws::SqliteStoreBackend::Open(dir / "progress.db", options);
    if (opened.status != ws::SqliteStoreBackend::OpenStatus::Ok) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const ws::SqliteStoreBackend* sqlite = opened.backend.get();
    std::unique_ptr<ws::StoreBackend> backend = std::move(opened.backend);
    const ws::AsyncStoreBackend* writer = nullptr;
    if (throughWriter) {
        auto async = std::make_unique<ws::AsyncStoreBackend>(std::move(backend));
        writer = async.get();
        backend = std::move(async);
    }
    std::vector<double> micros;
    std::vector<double> lags;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    lags.reserve(static_cast<std::size_t>(state.max_iterations));
    {
        ws::ProgressStore store(std::move(backend));
        std::vector<std::string> frameKeys;
        for (int k = 0; k < 18; ++k) frameKeys.push_back("frameKey" + std::to_string(k));
        std::int32_t frame = 0;
        for (auto _ : state) {
            if (writer)
                lags.push_back(static_cast<double>(frame) - static_cast<double>(writer->DurableCommits()));
            ++frame;
            const auto start = std::chrono::steady_clock::now();
            for (const auto& key : frameKeys) store.SetInt(key, frame);
            store.SetFloat(keys::MouseS, 0.001f * static_cast<float>(frame));
            store.SetString(keys::EnergyTime, std::to_string(frame));
            if (!store.Commit()) state.SkipWithError("commit failed");
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (idle.count() > 0) {
                state.PauseTiming();
                std::this_thread::sleep_for(idle);
                state.ResumeTiming();
            }
        }
        const auto flushStart = std::chrono::steady_clock::now();
        if (!store.Flush()) state.SkipWithError("flush failed");
        state.counters["final_flush_us"] =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - flushStart).count();
        state.counters["checkpoints"] = sqlite->CheckpointCount();
    }
    fs::remove_all(dir);
    if (micros.empty()) return;
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p99.9_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = Percentile(micros, 1.0);
    if (lags.empty()) return;
    state.counters["lag_median_frames"] = Percentile(lags, 0.5);
    state.counters["lag_p99_frames"] = Percentile(lags, 0.99);
    state.counters["lag_max_frames"] = Percentile(lags, 1.0);
}
// Enough frames for a meaningful 99.9th percentile and many background checkpoints.
BENCHMARK(BM_FrameCommitSqlite)
    ->ArgNames({"idle_us", "full_sync", "writer"})
    ->Args({1000, 1, 1})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({0, 1, 1})
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
// A game at 60 fps: how far the durable frame trails (15 s of frames).
BENCHMARK(BM_FrameCommitSqlite)
    ->ArgNames({"idle_us", "full_sync", "writer"})
    ->Args({16667, 1, 1})
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
