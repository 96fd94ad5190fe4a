#pragma once
// The warning of an animal running at the player: its name and the side it comes
// from ("<<  ALLIGATOR CHARGING  -  LEFT"), for as long as one runs at him or bites,
// and a sound each time another turns on him. Of several, the nearest is named.
// Its side is taken against where the player looks, every frame, so the warning
// says when he has turned to face it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class AudioSource;
class Camera;
class GameObject;
class Text;
}  // namespace ws

namespace ws::kit {
class NpcAi;
}

namespace ws::game {

class PredatorWarning : public Component {
  public:
    void LateUpdate() override;

    // "BOAR CHARGING" and its side; bearing in degrees from where the player looks,
    // positive to his right.
    static std::string WarningText(const std::string& species, float bearingDegrees);

    // The banner shown while an animal charges, holding `text`.
    Handle<GameObject> banner;
    Handle<Text> text;
    Handle<AudioSource> sound;
    std::string warningClip = "predator_warning";
    // The player's view; empty means the player controller's camera.
    Handle<Camera> view;

  private:
    // The level's animals, looked up again only when the tree changed: a steady
    // frame searches nothing and allocates nothing.
    void RefreshAnimals();
    kit::NpcAi* NearestCharging(const Vec3& player) const;
    const Camera* View() const;
    void Show(const kit::NpcAi& animal, const Vec3& player);
    void Hide();

    // The latest charge that was sounded, so each is sounded once.
    float soundedCharge_ = -1.0f;
    std::vector<kit::NpcAi*> animals_;
    std::uint64_t epoch_ = ~std::uint64_t{0};
    std::uint64_t loads_ = ~std::uint64_t{0};
};

}  // namespace ws::game
