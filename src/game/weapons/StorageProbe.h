#pragma once
// Where the weapon file may live: candidate directories on the phone's internal
// storage and removable cards, tried in a fixed order, then the engine's own data
// directory. The first that exists (or can be made) and takes a file wins. Each
// screen that asks keeps its own cached answer for the rest of the run; the
// caches and the file-system root (a temporary directory in tests, standing for
// "/") belong to the runtime, so two runtimes never share an answer.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ws {
class Runtime;
}

namespace ws::game {

class StorageProbe {
  public:
    // Per runtime: the root the candidates are under and each asker's cache.
    struct State {
        std::filesystem::path root = "/";
        std::optional<std::vector<std::string>> gameStartPaths;
        std::optional<std::vector<std::string>> weaponDataPaths;
    };
    // The runtime's state, made on first use.
    static State& StateOf(Runtime& runtime);

    // `cache` is the asking class's own cached list.
    StorageProbe(Runtime& runtime, std::optional<std::vector<std::string>>& cache);

    static bool IsDirectoryWritable(const std::string& path);
    std::optional<std::string> GetPersistentDataPath(const std::vector<std::string>& components) const;
    std::optional<std::string> persistentDataPathInternal() const;
    std::optional<std::string> persistentDataPathExternal() const;
    const std::vector<std::string>& persistentDataPaths();
    std::optional<std::string> persistentDataPath();

  private:
    bool OnDevice() const;

    std::filesystem::path root_;
    std::string identifier_;
    std::string engineDirectory_;
    bool deviceBuild_ = false;
    bool playing_ = false;
    std::optional<std::vector<std::string>>& cache_;
};

}  // namespace ws::game
