#pragma once
// The persistent key-value settings store. Reads come from memory, a write is
// visible at once, and the keys written during a frame are handed to the backend
// together at the end of that frame; Flush() (quit, focus loss) waits until they
// are on disk.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/CommitOutage.h"

namespace ws {

using StoreValue = std::variant<std::int32_t, float, std::string>;

struct StoreChange {
    std::string key;
    StoreValue value;
};

// Where the values live between runs.
class StoreBackend {
  public:
    virtual ~StoreBackend() = default;
    // Every stored value; a backend that cannot read its data reports it and returns what it can.
    virtual std::map<std::string, StoreValue, std::less<>> LoadAll() = 0;
    // Writes all changes atomically, or takes them over to do so later (see Flush).
    // Returns false (with a reason) when nothing was written or taken.
    virtual bool Commit(const std::vector<StoreChange>& changes, std::string& error) = 0;
    // Waits until everything taken by Commit is durable. False (with a reason) when the
    // disk failed meanwhile; the changes stay with the backend, which keeps retrying.
    virtual bool Flush(std::string& error) {
        (void)error;
        return true;
    }
    // Changes taken by Commit that are not durable yet.
    virtual bool HasUnsavedChanges() const { return false; }
    // A moment where slower housekeeping is welcome (a scene load).
    virtual void Housekeeping() {}
    // What the player should be told while progress is not reaching the disk (read-only
    // or unusable place, a full disk being retried); empty while saving works.
    virtual std::string SaveNotice() const { return {}; }
};

class ProgressStore {
  public:
    explicit ProgressStore(std::unique_ptr<StoreBackend> backend);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // A missing key, or one stored with another type, reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    // Adds to an int counter (a missing one, or one of another type, counts from 0),
    // held at the 32-bit limits instead of wrapping round.
    void AddInt(std::string_view key, std::int64_t amount);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Hands the keys written since the last successful commit to the backend, once a
    // frame. A backend that refuses them is logged once per outage and the keys stay
    // pending for the next call.
    bool Commit();
    // Commits, then waits until every write so far is durable; false while the disk fails.
    bool Flush();
    // Writes that are not durable yet.
    bool HasPendingChanges() const;
    void Housekeeping();
    // See StoreBackend::SaveNotice; cheap enough to ask every frame.
    std::string SaveNotice() const;

    const std::map<std::string, StoreValue, std::less<>>& All() const { return values_; }
    // Every key as one JSON object, keys sorted, each {"type":..., "value":...}. Always
    // valid JSON: bytes of a key or text that are not UTF-8 read as U+FFFD.
    std::string DumpJson() const;

  private:
    void Set(std::string_view key, StoreValue value);

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    CommitOutage outage_;
    // Hashed view of values_ for reads (a map lookup walks ~8 string compares);
    // keys and values are the map's nodes, which never move.
    std::unordered_map<std::string_view, StoreValue*> index_;
};

// Keeps values in memory only: tests, and a store that could not be opened.
class MemoryStoreBackend final : public StoreBackend {
  public:
    std::map<std::string, StoreValue, std::less<>> LoadAll() override { return committed; }
    bool Commit(const std::vector<StoreChange>& changes, std::string& error) override;
    std::string SaveNotice() const override { return notice; }

    std::map<std::string, StoreValue, std::less<>> committed;
    bool failNextCommits = false;  // simulates a full disk
    int commitCount = 0;           // every call, failed or not
    // Set when this backend stands in for a store that cannot be written.
    std::string notice;
};

// Opens the SQLite store in `file` (created if missing), written by a background
// writer (AsyncStoreBackend) so commits never wait for the disk. A damaged file is moved
// aside and a fresh store starts. A read-only place gives its saved values to play
// with, kept in memory. A disk too full to open the store gives what it can read
// and opens the store once there is room. Something that is not a regular file, or a
// place that cannot hold the file, falls back to memory. Each is logged, and all but
// a damaged file give a SaveNotice; this never throws.
std::unique_ptr<ProgressStore> OpenSqliteStore(const std::filesystem::path& file);
// The same for a runtime's backend: the SQLite backend behind its writer, or a MemoryStoreBackend.
// `startedOver`, when given, receives what to tell the player when a damaged store was
// moved aside and a fresh one started.
std::unique_ptr<StoreBackend> OpenSqliteStoreBackend(const std::filesystem::path& file,
                                                     std::string* startedOver = nullptr);

}  // namespace ws
