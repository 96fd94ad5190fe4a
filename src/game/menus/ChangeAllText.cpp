/*
 * Writes newFont into every listed text element, in Start and again in each Update, so a font set
 * elsewhere lasts until the next Update.
 */
#include "game/menus/ChangeAllText.h"

#include "engine/Log.h"
#include "engine/Ui.h"

namespace ws::game {

Handle<ChangeAllText> ChangeAllText::instance;

void ChangeAllText::Awake() {
    instance = Handle<ChangeAllText>(this);
}

void ChangeAllText::Start() {
    Log::Info("Editor causes this Awake");
    ApplyFont();
}

void ChangeAllText::Update() {
    ApplyFont();
    Log::Info("Editor causes this Update");
}

void ChangeAllText::ApplyFont() {
    for (Handle<Text>& text : Texts) text->font = newFont;
}

}  // namespace ws::game
