#include "game/weapons/WeaponSelection.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/progress/ProgressKeys.h"

namespace ws::game {

void WeaponSelection::Update() {
    const int chosen = Store().GetInt(keys::Rifle, 0);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        GameObject* model = weapons[i].TryGet();
        if (!model) continue;
        const bool shown = static_cast<int>(i) + 1 == chosen;
        model->SetActive(shown);
        // Real time: the menu may sit under a paused time scale.
        if (shown)
            model->transform.Rotate(Vec3(0.0f, turnDegreesPerSecond * Time::UnscaledDeltaTime(), 0.0f));
    }
}

}  // namespace ws::game
