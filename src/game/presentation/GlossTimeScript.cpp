#include "game/presentation/GlossTimeScript.h"

#include "engine/Rendering.h"
#include "engine/Time.h"

namespace ws::game {

void GlossTimeScript::Update() {
    glossTime += Time::UnscaledDeltaTime() * kRate;
    if (!glossMaterial) throw MissingReferenceError("GlossTimeScript.glossMaterial is not set");
    glossMaterial->SetFloat("_GlossTime", glossTime);
    // The material sees the value past the wrap for one frame.
    if (glossTime > kWrapAbove) glossTime = kWrapTo;
}

}  // namespace ws::game
