#pragma once
// What the weapon screens do to the objects the scene gave them. A screen may be
// wired only in part (a test wires what it looks at); a reference the scene left
// unset, or whose object is gone, is passed over rather than failing the handler.
#include <charconv>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Ui.h"

namespace ws::game::screen {

inline void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* live = object.TryGet()) live->SetActive(shown);
}
inline bool Shown(const Handle<GameObject>& object) {
    const GameObject* live = object.TryGet();
    return live && live->activeSelf();
}
inline void ShowAt(const std::vector<Handle<GameObject>>& objects, std::size_t i, bool shown) {
    if (i < objects.size()) Show(objects[i], shown);
}
inline bool ShownAt(const std::vector<Handle<GameObject>>& objects, std::size_t i) {
    return i < objects.size() && Shown(objects[i]);
}
inline void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* live = text.TryGet()) live->text = value;
}
inline void ShowText(const Handle<Text>& text, bool shown) {
    if (Text* live = text.TryGet()) live->gameObject().SetActive(shown);
}
inline void SetTextAt(const std::vector<Handle<Text>>& texts, std::size_t i, const std::string& value) {
    if (i < texts.size()) SetText(texts[i], value);
}
inline void SetFill(const Handle<Image>& image, float fill) {
    if (Image* live = image.TryGet()) live->fillAmount = fill;
}
// Plays a clip once on the audio source of the object (the main camera's).
inline void Play(const Handle<GameObject>& source, const std::string& clip) {
    if (GameObject* live = source.TryGet())
        if (AudioSource* audio = live->GetComponent<AudioSource>()) audio->PlayOneShot(clip);
}
// A float as the menus show it: the shortest text that reads back as the same value.
inline std::string Number(float value) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    return std::string(digits, end);
}

}  // namespace ws::game::screen
