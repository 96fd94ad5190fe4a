#pragma once
// Text resources compiled into the program (resources/), and the current runtime's
// object templates (registered in its context), instantiated by path.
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
    static bool HasTemplate(std::string_view path);
    // Builds the template at a position; null (and a logged error) when there is none.
    static GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                                   GameObject* parent = nullptr);
};

}  // namespace ws
