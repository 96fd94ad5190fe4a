#pragma once
// The notice of a killing shot into a vital zone, with its range ("HEART SHOT 182 m"):
// shown for a moment on real time, so a slow-motion final shot does not hold it.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Runtime;
class Text;
}  // namespace ws

namespace ws::game {

class VitalShotNotice : public Component {
  public:
    // "HEART SHOT 182 m": the title and the whole metres.
    static std::string NoticeText(std::string_view title, float metres);
    // Tells every live notice of the runtime.
    static void Announce(Runtime& runtime, const std::string& shown);

    void Start() override;
    void Update() override;
    void Show(const std::string& shown);

    Handle<Text> text;
    float showSeconds = 1.8f;

  private:
    float left_ = 0.0f;
};

}  // namespace ws::game
