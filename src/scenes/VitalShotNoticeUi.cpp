/*
 * Builds the line that reports a vital kill and links it to its VitalShotNotice. That component
 * sits on the HUD object, not on the text, so hiding the line leaves it active. MoveWhileScoped
 * then records the line's two places.
 */
#include "scenes/VitalShotNoticeUi.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/presentation/ScopedHud.h"
#include "game/presentation/VitalShotNotice.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

namespace {
constexpr ui::Box kOpenView{0.3f, 0.54f, 0.7f, 0.6f};
constexpr ui::Box kScoped{0.02f, 0.7f, 0.24f, 0.76f};
constexpr Color kVitalColor{1.0f, 0.42f, 0.32f, 1.0f};
}  // namespace

void BuildVitalShotNotice(Runtime& runtime, GameObject& hud, game::ScopedHud& scoped) {
    Text& text = ui::MakeText(runtime, hud, "VitalShotNotice", kOpenView, "", 30);
    text.color = kVitalColor;
    auto& notice = hud.AddComponent<game::VitalShotNotice>();
    notice.text = Handle<Text>(text);
    text.gameObject().SetActive(false);
    ui::MoveWhileScoped(scoped, text.gameObject(), kScoped);
}

}  // namespace ws::scenes
