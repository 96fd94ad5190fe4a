/*
 * Finds compiled-in text by scanning the list of name and text pairs, and builds game objects by
 * running a registered template through the current runtime, which holds back the new components'
 * Awake until the template has finished.
 */
#include "engine/Resources.h"

#include <utility>
#include <vector>

#include "engine/Log.h"

namespace ws {

const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedResources();

std::optional<std::string> Resources::LoadText(std::string_view name) {
    for (const auto& [resourceName, text] : EmbeddedResources())
        if (resourceName == name) return std::string(text);
    return std::nullopt;
}

bool Resources::HasTemplate(std::string_view path) {
    return Runtime::Current().Context().HasTemplate(path);
}

GameObject* Resources::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   GameObject* parent) {
    Runtime& runtime = Runtime::Current();
    const ObjectTemplate* found = runtime.Context().FindTemplate(path);
    if (!found) {
        Log::Error("No object template at path " + std::string(path));
        return nullptr;
    }
    // The copy stays alive while it runs, even if the template changes the registry it was found
    // in.
    const ObjectTemplate build = *found;
    GameObject& root = runtime.Instantiate(
        [&](GameObject& object) {
            // "Enemies/Bat" gives the name "Bat"; a path without a slash is used whole.
            object.name =
                std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
            object.transform.SetPosition(position);
            object.transform.SetRotation(rotation);
            build(object);
        },
        parent);
    return &root;
}

}  // namespace ws
