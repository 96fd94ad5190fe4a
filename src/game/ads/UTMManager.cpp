/*
 * Decides at Start whether the cross-promotion panel is visible, and opens store pages on request.
 * With isShowOnce set, the class-wide hasShown lets only the first Start through, even across
 * instances; with it clear, each Start shows the panel. A scene without a panel is accepted.
 */
#include "game/ads/UTMManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "game/ads/StoreLinks.h"

namespace ws::game {

ClassWide<bool> UTMManager::hasShown{false};

UTMManager::UTMManager() {
    Bind("UTM", &UTMManager::UTM);
    Bind("CloseUTMCrossPromotion", &UTMManager::CloseUTMCrossPromotion);
}

void UTMManager::Start() {
    GameObject* panel = CrossPromotionPanel.TryGet();
    if (panel) panel->SetActive(false);
    bool show = true;
    if (isShowOnce) {
        show = false;
        if (!hasShown) {
            hasShown = true;
            show = true;
        }
    }
    if (panel) panel->SetActive(show);
}

void UTMManager::UTM(const std::string& CossPromoPackageName) {
    Application::OpenURL(links::CrossPromotion(CossPromoPackageName, Application::Identifier()));
}

void UTMManager::CloseUTMCrossPromotion() {
    if (GameObject* panel = CrossPromotionPanel.TryGet()) panel->SetActive(false);
}

}  // namespace ws::game
