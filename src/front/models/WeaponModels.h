#pragma once
// One model for every weapon a player can pick: the armoury's seven rifles and six
// shotguns ("armouryRifle1" ... "armouryRifle7", "armouryShotgun1" ...
// "armouryShotgun6", in inventory order) and the store's ten ("storeWeapon1" ...
// "storeWeapon10", by weapon number). Each has its own stock, barrel, sights,
// magazine and colours, so that two of them never look alike, on the armoury's
// stage or in the hand. They are built like `rifle`: seen from behind, +Z ahead,
// at 60 % of a real gun.
namespace ws::front {

class ModelLibrary;

void AddWeaponModels(ModelLibrary& library);

}  // namespace ws::front
