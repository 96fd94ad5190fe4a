#pragma once
// Text resources compiled into the program (resources/), and object templates
// registered by path that game code instantiates by name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Runtime.h"

namespace ws {

class Resources {
public:
    // The text resource of that name (file name without extension), if any.
    static std::optional<std::string> LoadText(std::string_view name);
    static void RegisterTemplate(std::string path, ObjectTemplate build);
    static bool HasTemplate(std::string_view path);
    // Builds the template at a position; null (and a logged error) when there is none.
    static GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   GameObject* parent = nullptr);
};

}  // namespace ws
