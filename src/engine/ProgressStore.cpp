#include "engine/ProgressStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"

namespace ws {
namespace {

template <typename T>
const T* Find(const std::unordered_map<std::string_view, StoreValue*>& index, std::string_view key) {
    const auto it = index.find(key);
    if (it == index.end()) return nullptr;
    return std::get_if<T>(it->second);
}

// The shortest decimal that reads back as the same float (0.4f dumps as 0.4, not
// 0.4000000059604645); whole numbers dump without a fraction, as they always have.
nlohmann::json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities or NaN
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f && !(value == 0.0f && std::signbit(value)))
        return static_cast<std::int64_t>(value);
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, printed.ptr, shortest);
    return shortest;
}

nlohmann::json ValueJson(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return {{"type", "int"}, {"value", *i}};
    if (const auto* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", FloatJson(*f)}};
    return {{"type", "text"}, {"value", std::get<std::string>(value)}};
}

}  // namespace

ProgressStore::ProgressStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<MemoryStoreBackend>();
    try {
        values_ = backend_->LoadAll();
    } catch (const std::exception& e) {
        Log::Exception("ProgressStore loading", e);
    }
    index_.reserve(values_.size());
    for (auto& [key, value] : values_) index_.emplace(key, &value);
}

// Whatever the last frame left pending is saved on the way out; the runtime also
// commits on quit, and this waits for the backend to finish writing.
ProgressStore::~ProgressStore() {
    if (HasPendingChanges()) Flush();
}

std::int32_t ProgressStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(index_, key);
    return value ? *value : defaultValue;
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(index_, key);
    return value ? *value : defaultValue;
}

std::string ProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(index_, key);
    return value ? *value : std::string(defaultValue);
}

bool ProgressStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void ProgressStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void ProgressStore::AddInt(std::string_view key, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(GetInt(key, 0)) + amount;
    SetInt(key,
           static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max())));
}

void ProgressStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void ProgressStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void ProgressStore::Set(std::string_view key, StoreValue value) {
    const auto found = index_.find(key);
    const std::string* storedKey = nullptr;
    if (found == index_.end()) {
        auto& [newKey, newValue] = *values_.emplace(std::string(key), std::move(value)).first;
        index_.emplace(newKey, &newValue);
        storedKey = &newKey;
    } else if (*found->second == value) {
        return;  // components that write a value every frame cost nothing to commit
    } else {
        *found->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(storedKey ? *storedKey : std::string(key));
}

bool ProgressStore::Commit() {
    if (dirty_.empty()) return true;
    std::vector<StoreChange> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) changes.push_back({key, *index_.at(key)});

    std::string error;
    bool written = false;
    try {
        written = backend_->Commit(changes, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!written) {
        outage_.Failed(error);  // the runtime retries every frame
        return false;
    }
    dirty_.clear();
    outage_.Succeeded();
    return true;
}

bool ProgressStore::Flush() {
    if (!Commit()) return false;
    std::string error;
    try {
        return backend_->Flush(error);  // a failing disk is reported where it is written
    } catch (const std::exception& e) {
        Log::Exception("ProgressStore flush", e);
        return false;
    }
}

bool ProgressStore::HasPendingChanges() const {
    return !dirty_.empty() || backend_->HasUnsavedChanges();
}

void ProgressStore::Housekeeping() {
    try {
        backend_->Housekeeping();
    } catch (const std::exception& e) {
        Log::Exception("ProgressStore housekeeping", e);
    }
}

std::string ProgressStore::SaveNotice() const {
    if (outage_.Active()) return "Progress is not saved yet; the game keeps it and tries again";
    return backend_->SaveNotice();
}

std::string ProgressStore::DumpJson() const {
    nlohmann::json dump = nlohmann::json::object();
    // Both maps order keys bytewise, so the dump lists them as All() does.
    for (const auto& [key, value] : values_) dump[key] = ValueJson(value);
    // Stored text is whatever the game was given (a path, a name): never trust it to be UTF-8.
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool MemoryStoreBackend::Commit(const std::vector<StoreChange>& changes, std::string& error) {
    ++commitCount;
    if (failNextCommits) {
        error = "no space left on device (simulated)";
        return false;
    }
    for (const StoreChange& change : changes) committed.insert_or_assign(change.key, change.value);
    return true;
}

}  // namespace ws
