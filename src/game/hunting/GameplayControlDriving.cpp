// GameplayControl: the switch between walking and driving the car.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/GameplayControlParts.h"
#include "kit/FPSMain.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "services/minimap/MiniMap.h"
#include "services/minimap/TargetMarkers.h"
#include "services/vehicle/CarExit.h"
#include "services/vehicle/VehicleController.h"

namespace ws::game {

using namespace gameplay;

void GameplayControl::SwitchControls() {
    Log::Info("SwitchControls Called");
    // No rig to move yet (level 1's cut-scene is still on): switching now would leave half
    // of the controls in the car.
    if (!kit::FPSMain::instance) return;
    Text* label = hud_.SwitchControlsButton->gameObject().GetComponentInChildren<Text>(true);
    if (Controls == 1) {
        // No scope and no crosshair from the driver's seat: the rifle stays in the car.
        if (kit::PlayerController* player = kit::PlayerController::instance.TryGet();
            player && player->IsScoped())
            player->SetScoped(false);
        hud_.gameplayPanel->SetActive(false);
        vehicle_.vehicleParent->SetActive(true);
        // The drivable car takes the parked one's place. The parked one goes with its
        // zone, so the zone sees the player neither leave nor stay: the exit button
        // stays up for as long as the player drives.
        if (GameObject* parked = vehicle_.parkedCar.TryGet()) {
            vehicle_.Car->transform.SetPosition(parked->transform.Position());
            vehicle_.Car->transform.SetRotation(parked->transform.Rotation());
            parked->SetActive(false);
        }
        hud_.SwitchControlsButton->gameObject().SetActive(true);
        vehicle_.playerMinimapMarker->SetActive(false);
        hud_.FPS_Essentials_Controls->SetActive(false);
        Controls = 2;
        kit::FPSMain& rig = *kit::FPSMain::instance;
        rig.gameObject().SetParent(&*vehicle_.Car, true);
        rig.ALL_FPSObject->SetActive(false);
        hud_.minimapComponent->SetFollowTarget(vehicle_.vehicleCamera.TryGet());
        hud_.targetMarkers->SetLocalPlayer(vehicle_.Car.TryGet());
        hud_.SwitchControlsButton->sprite = ExitCar;
        if (label) label->text = "EXIT CAR";
        vehicle_.vehicleController->SetEnabled(true);
        vehicle_.carRigidbody->isKinematic = false;
        Log::Info("CONTROLS ==  1");
    } else if (Controls == 2) {
        vehicle_.carRigidbody->isKinematic = true;
        vehicle_.vehicleParent->SetActive(false);
        // Parked where it was left, its zone round the driver's door.
        if (GameObject* parked = vehicle_.parkedCar.TryGet()) {
            parked->transform.SetPosition(vehicle_.Car->transform.Position());
            parked->transform.SetRotation(vehicle_.Car->transform.Rotation());
            parked->SetActive(true);
        }
        vehicle_.playerMinimapMarker->SetActive(true);
        hud_.FPS_Essentials_Controls->SetActive(true);
        kit::FPSMain& rig = *kit::FPSMain::instance;
        rig.gameObject().SetParent(nullptr, true);
        rig.ALL_FPSObject->SetActive(true);
        rig.transform().SetRotation(EulerDegrees(Vec3(0.0f)));
        // Out through the driver's door (or the nearest free spot), facing where the car faces.
        if (kit::PlayerController* player = kit::PlayerController::instance.TryGet()) {
            const Transform& car = vehicle_.Car->transform;
            player->transform().SetPosition(
                services::CarExit::Spot(car, rig.gameObject(), player->transform().Position().y));
            const float heading = services::VehicleController::Heading(car);
            player->transform().SetRotation(EulerDegrees(Vec3(0.0f, heading, 0.0f)));
            // The look turns the body every frame: it must face the same way.
            if (kit::MouseLook* look = player->look.TryGet()) look->SetAngles(heading, look->Pitch());
            MeasureMarkersFromPlayer(*hud_.targetMarkers);
        }
        // A level that ended while driving keeps its crosshair away.
        hud_.gameplayPanel->SetActive(hud_.HudSystem->activeSelf());
        Controls = 1;
        // Before the camera wait has found the camera the map follows nothing rather than
        // leaving the car's controls half switched.
        Camera* camera = mainCamera.TryGet();
        hud_.minimapComponent->SetFollowTarget(camera ? &camera->gameObject() : nullptr);
        hud_.SwitchControlsButton->sprite = EnterCar;
        if (label) label->text = "CAR";
        vehicle_.vehicleController->SetEnabled(false);
        Log::Info("CONTROLS ==  2");
    }
}

}  // namespace ws::game
