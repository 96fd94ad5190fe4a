#pragma once
// Lives on a hidden object that survives scene loads and gives the advertising
// simulator its clock: once a frame it lets the simulator's worker answer what
// is due, whatever the game's time scale.
#include <memory>

#include "engine/Component.h"

namespace ws::services {

class AdServiceSimulator;

class AdServicePump final : public Component {
  public:
    // The simulator clears the link when it goes, so a pump can outlive it.
    explicit AdServicePump(std::shared_ptr<AdServiceSimulator*> link) : link_(std::move(link)) {}
    void Update() override;

  private:
    std::shared_ptr<AdServiceSimulator*> link_;
};

}  // namespace ws::services
