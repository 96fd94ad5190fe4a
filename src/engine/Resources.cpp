#include "engine/Resources.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace ws {

const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedResources();

namespace {
std::map<std::string, ObjectTemplate, std::less<>>& Templates() {
    static std::map<std::string, ObjectTemplate, std::less<>> table;
    return table;
}
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    for (const auto& [resourceName, text] : EmbeddedResources())
        if (resourceName == name) return std::string(text);
    return std::nullopt;
}

void Resources::RegisterTemplate(std::string path, ObjectTemplate build) { Templates()[std::move(path)] = std::move(build); }

bool Resources::HasTemplate(std::string_view path) { return Templates().contains(path); }

GameObject* Resources::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   GameObject* parent) {
    auto found = Templates().find(path);
    if (found == Templates().end()) {
        Log::Error("No object template at path " + std::string(path));
        return nullptr;
    }
    const ObjectTemplate build = found->second;
    GameObject& root = Runtime::Current().Instantiate(
        [&](GameObject& object) {
            object.name = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
            object.transform.SetPosition(position);
            object.transform.SetRotation(rotation);
            build(object);
        },
        parent);
    return &root;
}

}  // namespace ws
