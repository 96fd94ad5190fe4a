#pragma once
// Sets the parked car down on the ground it stands over when the level starts: the
// scene places it before the ground takes queries. From then on it stands where the
// driven car was left, which already rests on the ground.
#include "engine/Component.h"
#include "services/vehicle/CarGround.h"

namespace ws::services {

class ParkedCarGround : public Component {
  public:
    void Start() override;

    CarGround ground;
};

}  // namespace ws::services
