/*
 * Finds directories that really accept a file, by trying candidates in order and writing to each
 * one. GetPersistentDataPath turns a list of path components into a checked directory; the
 * internal and external searches feed it their candidates, and persistentDataPaths gathers the
 * results into the caller's cache. That cache is filled once and then answers every later call, so
 * a card inserted or removed afterwards changes nothing. Failures come back as false or nullopt
 * rather than as exceptions.
 */
#include "game/weapons/StorageProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <random>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

// A random 64-bit number in base 36 needs at most 13 characters, so the 24-character buffer cannot
// overflow and the conversion error can be ignored. The number 35 would give "probe-z.tmp".
std::string FreshFileName() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> digits;
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, digits(device), 36);
    (void)error;
    return "probe-" + std::string(text, end) + ".tmp";
}

}  // namespace

StorageProbe::State& StorageProbe::StateOf(Runtime& runtime) {
    if (State* state = runtime.Context().Find<State>()) return *state;
    return runtime.Context().Install(std::make_shared<State>());
}

// The application's values are copied, but the cache is held by reference, so it must outlive the
// probe.
StorageProbe::StorageProbe(Runtime& runtime, std::optional<std::vector<std::string>>& cache)
    : root_(StateOf(runtime).root),
      identifier_(runtime.Application().identifier),
      engineDirectory_(runtime.Application().dataDirectory.string()),
      deviceBuild_(runtime.Application().isDeviceBuild),
      playing_(runtime.Application().isPlaying),
      cache_(cache) {}

bool StorageProbe::OnDevice() const {
    return deviceBuild_ && playing_;
}

// Tests by doing: a byte is written to a new file, which also catches a read-only mount or a full
// disk.
bool StorageProbe::IsDirectoryWritable(const std::string& path) {
    try {
        if (!fs::is_directory(path)) return false;
        const fs::path probe = fs::path(path) / FreshFileName();
        // O_EXCL makes the open fail if the name is already taken, so an existing file is neither
        // overwritten nor deleted below.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const char byte = 0;
        const bool written = ::write(fd, &byte, 1) == 1;
        // Close and unlink run before the results are combined, so a failed write still leaves no
        // open descriptor or probe file.
        const bool closed = ::close(fd) == 0;
        const bool removed = ::unlink(probe.c_str()) == 0;
        return written && closed && removed;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> StorageProbe::GetPersistentDataPath(
    const std::vector<std::string>& components) const {
    try {
        // The root "/" becomes an empty string because each component brings its own slash;
        // otherwise the path would start with "//storage".
        std::string path = root_ == fs::path("/") ? std::string() : root_.string();
        while (!path.empty() && path.back() == '/') path.pop_back();
        for (const std::string& component : components) path += "/" + component;
        // Only the last directory is ever created. A missing parent means that this storage is not
        // there, and the candidate is dropped.
        if (!fs::is_directory(fs::path(path).parent_path())) return std::nullopt;
        if (!fs::exists(path)) {
            Log::Info("creating directory: " + path);
            fs::create_directory(path);
        }
        if (IsDirectoryWritable(path)) return path;
        Log::Warning("persistent data path not writable: " + path);
        return std::nullopt;
    } catch (const std::exception& error) {
        Log::Exception("persistent data path", error);
        return std::nullopt;
    }
}

std::optional<std::string> StorageProbe::persistentDataPathInternal() const {
    if (!OnDevice()) return engineDirectory_;
    if (auto first =
            GetPersistentDataPath({"storage", "emulated", "0", "Android", "data", identifier_, "files"});
        first && !first->empty())
        return first;
    return GetPersistentDataPath({"data", "data", identifier_, "files"});
}

std::optional<std::string> StorageProbe::persistentDataPathExternal() const {
    if (!OnDevice()) return std::nullopt;
    for (const char* card : {"sdcard0", "sdcard1"})
        if (auto path = GetPersistentDataPath({"storage", card, "Android", "data", identifier_, "files"});
            path && !path->empty())
            return path;
    if (auto path = GetPersistentDataPath({"mnt", "sdcard", "Android", "data", identifier_, "files"});
        path && !path->empty())
        return path;
    return std::nullopt;
}

const std::vector<std::string>& StorageProbe::persistentDataPaths() {
    // An empty list counts as an answer too: the optional tells "not asked yet" from "nothing
    // found".
    if (cache_) return *cache_;
    std::vector<std::string> paths;
    if (auto internal = persistentDataPathInternal(); internal && !internal->empty())
        paths.push_back(*internal);
    if (auto external = persistentDataPathExternal(); external && !external->empty())
        paths.push_back(*external);
    // Off the device the internal path is already the engine directory, so this check keeps it
    // from being listed twice.
    if (!engineDirectory_.empty() && std::find(paths.begin(), paths.end(), engineDirectory_) == paths.end())
        paths.push_back(engineDirectory_);
    cache_ = std::move(paths);
    return *cache_;
}

std::optional<std::string> StorageProbe::persistentDataPath() {
    const std::vector<std::string>& paths = persistentDataPaths();
    if (paths.empty()) return std::nullopt;
    return paths.front();
}

}  // namespace ws::game
