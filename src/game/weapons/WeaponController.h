#pragma once
// The store of the mission weapons: five rifles (weapon numbers 1 to 5) and five
// sniper rifles (6 to 10). Rifle 1 and sniper 1 are the player's from the start;
// the others are bought once for gold or cash, which also sets their starting
// upgrade levels. It sells two packages, equips an owned weapon into one of the
// two carried slots and opens the upgrade screen. All its state is in the store,
// and its buttons follow the store's keys every frame.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Text;
}  // namespace ws

namespace ws::game {

class WeaponController : public Component {
  public:
    WeaponController();
    void Start() override;
    void Update() override;

    void Rifle2Buy();
    void Rifle3Buy();
    void Rifle4Buy();
    void Rifle5Buy();
    void Sniper2Buy();
    void Sniper3Buy();
    void Sniper4Buy();
    void Sniper5Buy();
    void FresherPackage();
    void LuxuryPackage();
    void BigCollection();
    void OnEquipRifle1() { EquipRifle(1); }
    void OnEquipRifle2() { EquipRifle(2); }
    void OnEquipRifle3() { EquipRifle(3); }
    void OnEquipRifle4() { EquipRifle(4); }
    void OnEquipRifle5() { EquipRifle(5); }
    void OnEquipSniper1() { EquipSniper(1); }
    void OnEquipSniper2() { EquipSniper(2); }
    void OnEquipSniper3() { EquipSniper(3); }
    void OnEquipSniper4() { EquipSniper(4); }
    void OnEquipSniper5() { EquipSniper(5); }
    void Rifle1Upgrade() { OpenUpgrade(1); }
    void Rifle2Upgrade() { OpenUpgrade(2); }
    void Rifle3Upgrade() { OpenUpgrade(3); }
    void Rifle4Upgrade() { OpenUpgrade(4); }
    void Rifle5Upgrade() { OpenUpgrade(5); }
    void Sniper1Upgrade() { OpenUpgrade(6); }
    void Sniper2Upgrade() { OpenUpgrade(7); }
    void Sniper3Upgrade() { OpenUpgrade(8); }
    void Sniper4Upgrade() { OpenUpgrade(9); }
    void Sniper5Upgrade() { OpenUpgrade(10); }
    void OnRifle();
    void OnSniper();
    void OnPackages();
    void OnCashBuy();
    void OnGoldBuy();
    void OnEnergy();
    void OnBackBuy();
    void OnBackUpgrade();

    Handle<GameObject> main1, main2, mainS;
    Handle<GameObject> weaponUpgrade;
    Handle<GameObject> rifles, snipers, packages;
    Handle<GameObject> rifles2, sniper2, packages2;
    Handle<GameObject> RupgradePanel;
    Handle<GameObject> weaponBuyPanel;
    Handle<GameObject> cashPanel, goldPanel, energyPanel;
    // Weapons 2 to 5 of each kind: index = position - 2.
    std::vector<Handle<GameObject>> rifleBuy, sniperBuy, rifleUpgrade, sniperUpgrade;
    // Every weapon of each kind: index = position - 1.
    std::vector<Handle<GameObject>> rifleEquip, rifleEquiped, sniperEquip, sniperEquiped;
    std::string clickSound = "click";
    std::string bonusSound = "coin_bonus";
    Handle<GameObject> cam;
    Handle<GameObject> rewardedPanel, fresher, elite, particles;
    Handle<GameObject> missionSelection;
    // The frame the store sits in, when it has one: going back to the briefing leaves it whole.
    Handle<GameObject> shop;
    Handle<Text> cash, gold;
    int primaryNum = 0;

  private:
    enum class Currency { Cash, Gold };
    void Buy(bool sniper, int position, Currency currency, int price);
    // Steps 1 to 3 of a purchase; false (with the short-of panel shown) when the currency does not cover it.
    bool Pay(Currency currency, int price);
    void Grant(bool sniper, int position);
    void EquipRifle(int position);
    void EquipSniper(int position);
    void OpenUpgrade(int weaponNumber);
    void RefreshDisplay();
    void ShowCounters();
    Sequence HideRewardAfterASecond();
};

}  // namespace ws::game
