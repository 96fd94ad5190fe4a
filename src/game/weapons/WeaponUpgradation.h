#pragma once
// The upgrade screen: one store weapon at a time (the one under "Rifle"), its
// four stats with their levels, the price of the selected stat's next level in
// cash or gold, arrows to the neighbouring owned weapon of the same kind, and an
// Equip button. Everything shown follows the store's keys every frame.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class GameObject;
class Image;
class Text;
}  // namespace ws

namespace ws::game {

class WeaponUpgradation : public Component {
  public:
    // Cash for levels 0 to 2, gold for 3 and 4, by position 1 to 5 of either kind.
    static int UpgradePrice(int position, int level);
    static int BurstPrice(int position);

    WeaponUpgradation();
    void Start() override;
    void Update() override;

    void OnLeft();
    void OnRight();
    void OnDamage();
    void OnBurst();
    void OnBullets();
    void OnRange();
    void OnUpgrade();
    void OnEquip();
    void OnBack();
    void CashBuy();
    void GoldBuy();
    void OnCashAd() {}
    bool isBought();

    Handle<Text> cashCount, goldCount;
    Handle<Text> GunName, gunType;
    Handle<Text> damageRate, burstRate, bulletsRate, rangeRate;
    Handle<Image> damageBar, burstBar, bulletsBar, rangeBar;
    Handle<GameObject> damageP, burstP, bulletsP, rangeP;
    Handle<GameObject> canDamage, canBurst, canBullets, canRange;
    Handle<Text> goldRate, cashRate;
    Handle<GameObject> gold, cash;
    Handle<GameObject> buyUpgrade, fullyUpgraded;
    Handle<GameObject> left, right;
    Handle<GameObject> equip, equiped;
    Handle<GameObject> cashBuy, goldBuy;
    Handle<GameObject> particleEffect;
    Handle<GameObject> weaponUpPanel, weaponBuyPanel, mission;
    std::string clickSound = "click";
    Handle<GameObject> cam;
    bool bought = false;
    int gunNumber = 0;
    int primaryNum = 0;

  private:
    enum class Stat { Damage, Burst, Bullets, Range };
    void ShowWeapon(int w);
    void ShowLevels(int w);
    void ShowCounters();
    void StatHandler(Stat stat);
    void Select(Stat stat);
    // The handler of the first shown highlight in the order burst, damage, bullets, range.
    void RerunSelected();
    Handle<GameObject>& Highlight(Stat stat);
    Handle<GameObject>& Mark(Stat stat);
    Sequence HideParticles();
};

}  // namespace ws::game
