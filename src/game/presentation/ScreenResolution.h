#pragma once
// The screen-resolution adjuster's anchor: it registers itself so that other
// components can reach it, and does nothing of its own.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class ScreenResolution : public Component {
  public:
    static Handle<ScreenResolution> instance;

    void Awake() override;
    void Start() override {}
};

}  // namespace ws::game
