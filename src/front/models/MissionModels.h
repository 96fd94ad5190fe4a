#pragma once
// The mission's models: the poachers' aiming and crouching bodies, their camp
// (tents, crates, lamp posts), the sniper rifle in hand, the grenade and its blast.
namespace ws::front {

class ModelLibrary;

void AddMissionModels(ModelLibrary& library);

}  // namespace ws::front
