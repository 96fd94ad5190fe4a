#include "game/weapons/WeaponFile.h"

#include <climits>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerNotices.h"
#include "engine/ProgressStore.h"
#include "engine/Runtime.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponInventory.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUnsavedTopic = "weapons-unsaved";
constexpr std::string_view kRemadeTopic = "weapons-remade";
constexpr std::string_view kKeptTopic = "weapons-kept";
constexpr std::string_view kTemporaryPrefix = "Weapons.xml.tmp-";
constexpr double kRemadeNoticeSeconds = 20.0;

// What the weapon file keeps for one runtime, in its context.
struct WeaponFileState {
    // Weapons the disk refused, shown to every reader until they are written.
    struct Unsaved {
        WeaponAbstract weapons;
        fs::path file;
        std::string reason;
    };

    // A run with no storage directory (a memory-only run) keeps its inventory here: the
    // armoury still buys and equips, and nothing is written.
    std::optional<WeaponAbstract> inMemory;
    std::optional<Unsaved> unsaved;
    bool retrying = false;
    double nextTry = 0.0;

    WeaponFileState() = default;
    WeaponFileState(const WeaponFileState&) = delete;
    WeaponFileState& operator=(const WeaponFileState&) = delete;
    // One last try on the way out; what still cannot be written is lost, and said so.
    ~WeaponFileState() {
        if (!unsaved) return;
        try {
            WeaponInventory::WriteFile(unsaved->file, unsaved->weapons);
            Log::Info("Weapons.xml saved on the way out");
        } catch (const std::exception& error) {
            Log::Error("The weapons could not be saved before the game closed (" + std::string(error.what()) +
                       "); the changes since the last save are lost");
        }
    }
};

WeaponFileState* StateOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    if (auto* state = runtime->Context().Find<WeaponFileState>()) return state;
    return &runtime->Context().Install(std::make_shared<WeaponFileState>());
}

bool OnDevice(Runtime& runtime) {
    return runtime.Application().isDeviceBuild && runtime.Application().isPlaying;
}

// The data directory in use, as one absolute spelling, so that the same directory
// reached by another way reads as the same.
std::optional<fs::path> DataDirectory(Runtime& runtime) {
    const fs::path& given = runtime.Application().dataDirectory;
    if (given.empty()) return std::nullopt;
    std::error_code ec;
    fs::path absolute = fs::absolute(given, ec);
    if (ec) absolute = given;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return fs::path(text);
}

// Why a stored text cannot name the storage directory, or empty when it can.
std::string UnusableDirectory(const std::string& text) {
    if (text.find('\0') != std::string::npos) return "it holds a NUL byte";
    if (text.size() + 1 + WeaponInventory::kFileName.size() >= PATH_MAX)
        return "it is " + std::to_string(text.size()) + " bytes long";
    if (text.front() != '/') return "it is not an absolute path";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > NAME_MAX)
            return "a name in it is longer than " + std::to_string(NAME_MAX) + " bytes";
        start = end + 1;
    }
    return {};
}

// The remembered directory, when it is a path at all.
std::optional<fs::path> StoredDirectory(const ProgressStore& store) {
    const std::string text = store.GetString(keys::Persistent, "");
    if (text.empty()) return std::nullopt;
    if (const std::string why = UnusableDirectory(text); !why.empty()) {
        Log::Error("The stored weapon directory " + Log::Quote(text) + " is not used: " + why);
        return std::nullopt;
    }
    return fs::path(text);
}

// Where the file lives: on the desktop the data directory in use, on a device the
// directory remembered when the file was made.
std::optional<fs::path> StorageDirectory(const ProgressStore& store) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime && !OnDevice(*runtime)) return DataDirectory(*runtime);
    return StoredDirectory(store);
}

// A remembered directory that is not the one in use (a copied, moved or restored data
// directory, or the same one reached by another path) is said once and replaced.
void ForgetStrayDirectory(ProgressStore& store, const fs::path& directory) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime || OnDevice(*runtime)) return;
    const std::string stored = store.GetString(keys::Persistent, "");
    if (stored == directory.string()) return;
    // Said once: the directory in use is remembered from now on.
    Log::Warning("The weapon file was remembered in " + Log::Quote(stored) +
                 ", which is not the data directory in use; using " + directory.string() + " instead");
    store.SetString(keys::Persistent, directory.string());
}

void KeepInMemory(const WeaponAbstract& weapons) {
    WeaponFileState* state = StateOrNull();
    if (!state) throw std::runtime_error("no storage directory to write Weapons.xml in");
    if (!state->inMemory)
        Log::Warning("No storage directory: the weapon inventory is kept in memory for this run");
    state->inMemory = weapons;
}

void Saved(WeaponFileState& state) {
    if (!state.unsaved) return;
    Log::Info("Weapons.xml is saved again");
    state.unsaved.reset();
    if (Runtime* runtime = Runtime::CurrentOrNull()) PlayerNotices::Of(*runtime).Clear(kUnsavedTopic);
}

bool TryWrite(WeaponFileState& state) {
    try {
        WeaponInventory::WriteFile(state.unsaved->file, state.unsaved->weapons);
    } catch (const std::system_error&) {
        return false;
    }
    Saved(state);
    return true;
}

void StartRetrying(WeaponFileState& state, Runtime& runtime) {
    state.nextTry = runtime.Clock().wallTime + WeaponFile::kRetrySeconds;
    if (state.retrying) return;
    state.retrying = true;
    runtime.AddServiceTick([](Runtime& r) {
        WeaponFileState* state = r.Context().Find<WeaponFileState>();
        if (!state) return false;
        if (!state->unsaved || r.Clock().wallTime < state->nextTry) {
            if (!state->unsaved) state->retrying = false;
            return state->retrying;
        }
        state->nextTry = r.Clock().wallTime + WeaponFile::kRetrySeconds;
        if (!TryWrite(*state)) return true;
        state->retrying = false;
        return false;
    });
}

bool KeepUnsaved(const fs::path& file, const WeaponAbstract& weapons, const std::system_error& error) {
    WeaponFileState* state = StateOrNull();
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!state || !runtime) {
        Log::Error(std::string("Weapons.xml cannot be written: ") + error.what());
        return false;
    }
    const std::string reason = error.code().message();
    if (!state->unsaved)
        Log::Error(std::string("Weapons.xml cannot be written (") + error.what() +
                   "); the weapons are kept in memory and saved as soon as the disk takes them");
    state->unsaved = WeaponFileState::Unsaved{weapons, file, reason};
    PlayerNotices::Of(*runtime).Post(
        kUnsavedTopic, "Weapons are not saved yet (" + reason + "); the game keeps them and tries again");
    StartRetrying(*state, *runtime);
    return false;
}

bool Write(const fs::path& file, const WeaponAbstract& weapons) {
    try {
        WeaponInventory::WriteFile(file, weapons);
    } catch (const std::system_error& error) {
        return KeepUnsaved(file, weapons, error);
    }
    if (WeaponFileState* state = StateOrNull()) Saved(*state);
    return true;
}

// Reads the file into `weapons`; a file that is no inventory is moved aside, the player
// is told, and false asks for a fresh one. Disk errors propagate.
bool ReadOrSetAside(const fs::path& file, WeaponAbstract& weapons) {
    try {
        weapons = WeaponInventory::ReadFile(file);
        return true;
    } catch (const InventoryDamaged& damage) {
        const fs::path aside = WeaponInventory::MoveAside(file, std::chrono::system_clock::now());
        Log::Error("Weapons.xml could not be loaded (" + std::string(damage.what()) + "); moved aside as " +
                   aside.filename().string() + " and made again from the built-in inventory");
        if (Runtime* runtime = Runtime::CurrentOrNull())
            PlayerNotices::Of(*runtime).Post(kRemadeTopic,
                                             "Weapons.xml was damaged: kept as " + aside.filename().string() +
                                                 ", and the weapons start over from the built-in ones",
                                             kRemadeNoticeSeconds);
        return false;
    }
}

void FirstRun(ProgressStore& store, const WeaponFile::Probe& probe, WeaponAbstract& weapons) {
    store.SetInt(keys::FirstXml, 1);
    Runtime* runtime = Runtime::CurrentOrNull();
    std::optional<fs::path> directory;
    if (runtime && !OnDevice(*runtime)) {
        directory = DataDirectory(*runtime);
    } else if (const std::optional<std::string> probed = probe(); probed && !probed->empty()) {
        directory = fs::path(*probed);
    }
    store.SetString(keys::Persistent, directory ? directory->string() : std::string());
    // An empty directory would put the file at the file-system root.
    if (!directory) {
        weapons = WeaponInventory::BuiltIn();
        KeepInMemory(weapons);
        return;
    }
    const fs::path file = *directory / WeaponInventory::kFileName;
    // The store forgot the file (it started over, or is another store): what the
    // player bought is in the file, not in the built-in inventory.
    std::error_code ec;
    if (fs::exists(file, ec) && ReadOrSetAside(file, weapons)) {
        Log::Warning("The progress store had no record of " + file.string() + "; the weapons in it are kept");
        if (runtime)
            PlayerNotices::Of(*runtime).Post(
                kKeptTopic, "The saved progress did not know your weapons: those in Weapons.xml are kept",
                kRemadeNoticeSeconds);
        return;
    }
    weapons = WeaponInventory::BuiltIn();
    Write(file, weapons);
}

}  // namespace

std::optional<fs::path> WeaponFile::RememberedPath(const ProgressStore& store) {
    const std::optional<fs::path> directory = StorageDirectory(store);
    if (!directory) return std::nullopt;
    const fs::path file = *directory / WeaponInventory::kFileName;
    // A store that never made the file has none to point at, unless one is there anyway
    // (the store started over): that one is the player's.
    std::error_code ec;
    if (store.GetString(keys::Persistent, "").empty() && !fs::exists(file, ec)) return std::nullopt;
    return file;
}

void WeaponFile::Load(ProgressStore& store, const Probe& probe, WeaponAbstract& weapons) {
    WeaponFileState* state = StateOrNull();
    if (state && state->unsaved) {
        weapons = state->unsaved->weapons;
        TryWrite(*state);
        return;
    }
    if (store.GetInt(keys::FirstXml, 0) != 1) {
        FirstRun(store, probe, weapons);
        return;
    }
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file) {
        if (state && state->inMemory) {
            weapons = *state->inMemory;
            return;
        }
        FirstRun(store, probe, weapons);
        return;
    }
    ForgetStrayDirectory(store, file->parent_path());
    if (fs::exists(*file)) {
        if (ReadOrSetAside(*file, weapons)) return;
        weapons = WeaponInventory::BuiltIn();
        Write(*file, weapons);
        return;
    }
    store.SetInt(keys::FirstXml, 0);
    weapons = WeaponInventory::BuiltIn();
}

bool WeaponFile::Save(ProgressStore& store, const WeaponAbstract& weapons) {
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file) {
        KeepInMemory(weapons);
        return true;
    }
    return Write(*file, weapons);
}

bool WeaponFile::SaveNow(ProgressStore& store, const WeaponAbstract& weapons, std::string& reason) {
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file) {
        KeepInMemory(weapons);
        return true;
    }
    try {
        WeaponInventory::WriteFile(*file, weapons);
    } catch (const std::system_error& error) {
        reason = error.code().message();
        Log::Error(std::string("Weapons.xml cannot be written: ") + error.what());
        return false;
    }
    if (WeaponFileState* state = StateOrNull()) Saved(*state);
    return true;
}

bool WeaponFile::HasUnsavedWeapons() {
    const WeaponFileState* state = StateOrNull();
    return state && state->unsaved;
}

WeaponAbstract WeaponFile::ReadForLevel(const ProgressStore& store) {
    const WeaponFileState* state = StateOrNull();
    if (state && state->unsaved) return state->unsaved->weapons;
    const std::optional<fs::path> file = RememberedPath(store);
    if (!file && state && state->inMemory) return *state->inMemory;
    if (file && fs::exists(*file)) {
        try {
            return WeaponInventory::ReadFile(*file);
        } catch (const InventoryDamaged& damage) {
            // The armoury repairs the file when it next loads it; a level only reads.
            Log::Error("Weapons.xml could not be loaded (" + std::string(damage.what()) +
                       "); the level uses the built-in inventory");
        }
    }
    return WeaponInventory::BuiltIn();
}

void WeaponFile::RemoveLeftovers(const fs::path& directory) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (!name.starts_with(kTemporaryPrefix) || !it->is_regular_file(kind)) continue;
        if (fs::remove(it->path(), kind)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) +
                  " temporary weapon file(s) left by a save cut short");
}

}  // namespace ws::game
