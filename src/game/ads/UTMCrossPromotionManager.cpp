/*
 * Turns a button's package id into a store address that carries this game's own identifier and
 * opens it; Awake puts the component in the static instance handle.
 */
#include "game/ads/UTMCrossPromotionManager.h"

#include "engine/Application.h"
#include "game/ads/StoreLinks.h"

namespace ws::game {

Handle<UTMCrossPromotionManager> UTMCrossPromotionManager::instance;

UTMCrossPromotionManager::UTMCrossPromotionManager() {
    Bind("OpenLinkUTM", &UTMCrossPromotionManager::OpenLinkUTM);
}

void UTMCrossPromotionManager::Awake() {
    instance = Handle<UTMCrossPromotionManager>(this);
}

void UTMCrossPromotionManager::OpenLinkUTM(const std::string& URL) {
    Application::OpenURL(links::CrossPromotion(URL, Application::Identifier()));
}

}  // namespace ws::game
