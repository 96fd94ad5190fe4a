/*
 * Runs the weapon upgrade screen straight from the progress store: the number under keys::Rifle
 * picks the weapon, and Start, Update and the arrows redraw it through ShowWeapon. That sets the
 * arrows, equip state and levels, then reruns the handler of the highlighted stat, which settles
 * the price and the panels last. The highlight objects themselves hold the selection, so OnUpgrade
 * reads what is shown to learn what to buy. Weapons 1 to 5 are rifles and 6 to 10 snipers, each
 * mapped to a position 1 to 5 for prices and keys.
 */
#include "game/weapons/WeaponUpgradation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/ScreenParts.h"

namespace ws::game {

using namespace screen;

namespace {

// Top level of damage, bullets and range, one past the last price column. The "/5" labels and the
// 0.2 bar factor in ShowLevels repeat it, so they must change together.
constexpr int kTopLevel = 5;

constexpr std::array<const char*, 10> kNames = {"mp5",  "ak47", "m4",     "c46",      "mk16",
                                                "AS50", "32A",  "ksr-29", "dragunov", "msr-Elite"};

// Rows are positions 1 to 5, columns the current level 0 to 4. The first three columns are cash
// and the last two gold, which is why the numbers drop at the fourth.
constexpr std::array<std::array<int, 5>, 5> kPrices = {{
    {300, 600, 900, 30, 40},
    {400, 700, 1000, 40, 60},
    {500, 900, 1200, 50, 70},
    {600, 1000, 1400, 60, 80},
    {700, 1200, 1500, 70, 100},
}};
constexpr std::array<int, 5> kBurstPrices = {30, 50, 80, 120, 150};

bool ValidWeapon(int w) {
    return w >= 1 && w <= 10;
}
bool IsSniper(int w) {
    return w > 5;
}
// Weapons 3 and 8 both give position 3, so a key also needs IsSniper to tell the two kinds apart.
int PositionOf(int w) {
    return IsSniper(w) ? w - 5 : w;
}

// Position 1 of either kind counts as owned without a key, so an empty store still yields one
// rifle and one sniper.
bool OwnedPosition(const ProgressStore& store, bool sniper, int position) {
    if (position == 1) return true;
    return store.GetInt(sniper ? keys::SniperOwned(position) : keys::RifleOwned(position), 0) == 1;
}

}  // namespace

// The level is the one held now, not the one being bought: position 3 at level 2 reads row 2,
// column 2 and costs 1200. Clamping keeps both indexes inside the table, so level 5 would price
// like 4.
int WeaponUpgradation::UpgradePrice(int position, int level) {
    // Levels below 0 are not written by the game; they price as the first step.
    const int step = std::clamp(level, 0, 4);
    return kPrices[static_cast<std::size_t>(std::clamp(position, 1, 5) - 1)][static_cast<std::size_t>(step)];
}

int WeaponUpgradation::BurstPrice(int position) {
    return kBurstPrices[static_cast<std::size_t>(std::clamp(position, 1, 5) - 1)];
}

namespace {

// 'D', 'B' and 'U' stand for damage, burst and bullets; any other letter falls through to range,
// so a mistyped one would read and write the range level.
std::string LevelKey(int w, char stat) {
    const int p = PositionOf(w);
    const bool sniper = IsSniper(w);
    switch (stat) {
        case 'D':
            return sniper ? keys::SniperDamage(p) : keys::RifleDamage(p);
        case 'B':
            return sniper ? keys::SniperBurst(p) : keys::RifleBurst(p);
        case 'U':
            return sniper ? keys::SniperBullets(p) : keys::RifleBullets(p);
        default:
            return sniper ? keys::SniperRange(p) : keys::RifleRange(p);
    }
}

}  // namespace

WeaponUpgradation::WeaponUpgradation() {
    Bind("OnLeft", &WeaponUpgradation::OnLeft);
    Bind("OnRight", &WeaponUpgradation::OnRight);
    Bind("OnDamage", &WeaponUpgradation::OnDamage);
    Bind("OnBurst", &WeaponUpgradation::OnBurst);
    Bind("OnBullets", &WeaponUpgradation::OnBullets);
    Bind("OnRange", &WeaponUpgradation::OnRange);
    Bind("OnUpgrade", &WeaponUpgradation::OnUpgrade);
    Bind("OnEquip", &WeaponUpgradation::OnEquip);
    Bind("OnBack", &WeaponUpgradation::OnBack);
    Bind("CashBuy", &WeaponUpgradation::CashBuy);
    Bind("GoldBuy", &WeaponUpgradation::GoldBuy);
    Bind("OnCashAd", &WeaponUpgradation::OnCashAd);
}

Handle<GameObject>& WeaponUpgradation::Highlight(Stat stat) {
    switch (stat) {
        case Stat::Damage:
            return damageP;
        case Stat::Burst:
            return burstP;
        case Stat::Bullets:
            return bulletsP;
        default:
            return rangeP;
    }
}

Handle<GameObject>& WeaponUpgradation::Mark(Stat stat) {
    switch (stat) {
        case Stat::Damage:
            return canDamage;
        case Stat::Burst:
            return canBurst;
        case Stat::Bullets:
            return canBullets;
        default:
            return canRange;
    }
}

// An invalid stored number leaves bought as it was, so the result is then the previous answer.
// Callers here clear bought after a yes, so that a stale true does not carry over to a bad number.
bool WeaponUpgradation::isBought() {
    const int w = Store().GetInt(keys::Rifle, 0);
    if (ValidWeapon(w)) bought = OwnedPosition(Store(), IsSniper(w), PositionOf(w));
    return bought;
}

void WeaponUpgradation::ShowCounters() {
    SetText(cashCount, std::to_string(Store().GetInt(keys::Cash, 0)));
    SetText(goldCount, std::to_string(Store().GetInt(keys::Gold, 0)));
}

void WeaponUpgradation::Start() {
    if (GameObject* camera = gameObject().GetRuntime().FindWithTag("MainCamera"))
        cam = Handle<GameObject>(*camera);
    bought = false;
    Show(buyUpgrade, true);
    Show(fullyUpgraded, false);
    Show(right, true);
    // Snipers have burst built in: the level is written as 1 on each start, and the screen neither
    // prices nor sells it for them.
    for (int p = 1; p <= 5; ++p) Store().SetInt(keys::SniperBurst(p), 1);
    ShowCounters();
    if (!isBought()) return;
    bought = false;
    ShowWeapon(Store().GetInt(keys::Rifle, 0));
}

void WeaponUpgradation::Update() {
    ShowCounters();
    // ShowWeapon only hides marks, so all four are switched on first; otherwise a mark hidden for
    // one weapon would stay hidden for the next.
    for (Stat stat : {Stat::Damage, Stat::Burst, Stat::Bullets, Stat::Range}) Show(Mark(stat), true);
    if (!isBought()) return;
    bought = false;
    ShowWeapon(Store().GetInt(keys::Rifle, 0));
}

void WeaponUpgradation::ShowWeapon(int w) {
    if (!ValidWeapon(w)) return;
    const ProgressStore& store = Store();
    const bool sniper = IsSniper(w);
    const int p = PositionOf(w);
    SetText(GunName, kNames[static_cast<std::size_t>(w - 1)]);
    SetText(gunType, sniper ? "Sniper" : "Assualt");
    // The arrows look only at the direct neighbour and stop at positions 1 and 5, so rifle 5 does
    // not lead on to sniper 6.
    Show(left, p == 2 || (p > 2 && OwnedPosition(store, sniper, p - 1)));
    Show(right, p < 5 && OwnedPosition(store, sniper, p + 1));

    const bool carried =
        store.GetInt(keys::PrimaryWeapon, 0) == w || store.GetInt(keys::SecondaryWeapon, 0) == w;
    Show(equiped, carried);
    Show(equip, !carried);

    // Burst reports false for snipers so that their built-in level does not switch the panel to
    // fully upgraded; its mark is hidden separately after the loop.
    const auto atTop = [&](Stat stat) {
        switch (stat) {
            case Stat::Damage:
                return store.GetInt(LevelKey(w, 'D'), 0) >= kTopLevel;
            case Stat::Bullets:
                return store.GetInt(LevelKey(w, 'U'), 0) >= kTopLevel;
            case Stat::Range:
                return store.GetInt(LevelKey(w, 'R'), 0) >= kTopLevel;
            default:
                return !sniper && store.GetInt(LevelKey(w, 'B'), 0) >= 1;
        }
    };
    for (Stat stat : {Stat::Damage, Stat::Burst, Stat::Bullets, Stat::Range}) {
        if (!atTop(stat)) continue;
        Show(buyUpgrade, false);
        Show(fullyUpgraded, true);
        Show(Mark(stat), false);
    }
    if (sniper) Show(canBurst, false);
    ShowLevels(w);
    // The highlighted stat has the last word on the panels. With damage at 5 and range highlighted
    // at 2, the loop above shows fully upgraded, and OnRange then brings the buy panel back with
    // the third price.
    RerunSelected();
}

void WeaponUpgradation::ShowLevels(int w) {
    const ProgressStore& store = Store();
    const int damage = store.GetInt(LevelKey(w, 'D'), 0);
    const int bullets = store.GetInt(LevelKey(w, 'U'), 0);
    const int range = store.GetInt(LevelKey(w, 'R'), 0);
    SetText(damageRate, std::to_string(damage) + "/5");
    SetFill(damageBar, static_cast<float>(damage) * 0.2f);
    SetText(bulletsRate, std::to_string(bullets) + "/5");
    SetFill(bulletsBar, static_cast<float>(bullets) * 0.2f);
    SetText(rangeRate, std::to_string(range) + "/5");
    SetFill(rangeBar, static_cast<float>(range) * 0.2f);
    if (IsSniper(w)) {
        SetText(burstRate, "1/1");
        SetFill(burstBar, 1.0f);
    } else {
        const int burst = store.GetInt(LevelKey(w, 'B'), 0);
        SetText(burstRate, std::to_string(burst) + "/1");
        SetFill(burstBar, static_cast<float>(burst));
    }
}

void WeaponUpgradation::RerunSelected() {
    if (Shown(burstP))
        OnBurst();
    else if (Shown(damageP))
        OnDamage();
    else if (Shown(bulletsP))
        OnBullets();
    else if (Shown(rangeP))
        OnRange();
}

// Resets the panels to the buy state, so the calling handler must switch them back when the stat
// is at its top.
void WeaponUpgradation::Select(Stat stat) {
    for (Stat other : {Stat::Damage, Stat::Burst, Stat::Bullets, Stat::Range})
        Show(Highlight(other), other == stat);
    Show(buyUpgrade, true);
    Show(fullyUpgraded, false);
}

void WeaponUpgradation::OnDamage() {
    StatHandler(Stat::Damage);
}
void WeaponUpgradation::OnBullets() {
    StatHandler(Stat::Bullets);
}
void WeaponUpgradation::OnRange() {
    StatHandler(Stat::Range);
}

void WeaponUpgradation::StatHandler(Stat stat) {
    Select(stat);
    const int w = Store().GetInt(keys::Rifle, 0);
    if (!ValidWeapon(w)) return;
    const char key = stat == Stat::Damage ? 'D' : (stat == Stat::Bullets ? 'U' : 'R');
    const int level = Store().GetInt(LevelKey(w, key), 0);
    // This cash and gold split must agree with the currency chosen in OnUpgrade, or the label
    // would show one and the purchase take the other. Weapon 7 at level 3 is position 2 and shows
    // 40 gold.
    if (level <= 2) {
        Show(cash, true);
        ShowText(cashRate, true);
        Show(gold, false);
        ShowText(goldRate, false);
        SetText(cashRate, std::to_string(UpgradePrice(PositionOf(w), level)));
    } else if (level <= 4) {
        Show(gold, true);
        ShowText(goldRate, true);
        Show(cash, false);
        ShowText(cashRate, false);
        SetText(goldRate, std::to_string(UpgradePrice(PositionOf(w), level)));
    } else {
        Show(buyUpgrade, false);
        Show(fullyUpgraded, true);
    }
}

void WeaponUpgradation::OnBurst() {
    Select(Stat::Burst);
    const int w = Store().GetInt(keys::Rifle, 0);
    if (!ValidWeapon(w)) return;
    if (IsSniper(w)) {
        Show(buyUpgrade, false);
        Show(fullyUpgraded, true);
        return;
    }
    Show(gold, true);
    ShowText(goldRate, true);
    Show(cash, false);
    ShowText(cashRate, false);
    if (Store().GetInt(LevelKey(w, 'B'), 0) != 0) {
        Show(buyUpgrade, false);
        Show(fullyUpgraded, true);
    } else {
        SetText(goldRate, std::to_string(BurstPrice(PositionOf(w))));
    }
}

void WeaponUpgradation::OnUpgrade() {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    const int w = store.GetInt(keys::Rifle, 0);
    if (ValidWeapon(w)) {
        std::optional<Stat> selected;
        for (Stat stat : {Stat::Damage, Stat::Burst, Stat::Bullets, Stat::Range})
            if (!selected && Shown(Highlight(stat))) selected = stat;
        if (selected) {
            const Stat stat = *selected;
            const char key = stat == Stat::Damage    ? 'D'
                             : stat == Stat::Burst   ? 'B'
                             : stat == Stat::Bullets ? 'U'
                                                     : 'R';
            const std::string levelKey = LevelKey(w, key);
            const int level = store.GetInt(levelKey, 0);
            const int top = stat == Stat::Burst ? 1 : kTopLevel;
            // Checked before the price, as UpgradePrice would clamp a finished stat to its last
            // step and charge for it again.
            if (level >= top || (stat == Stat::Burst && IsSniper(w))) {
                Show(buyUpgrade, false);
                Show(fullyUpgraded, true);
            } else {
                const bool burst = stat == Stat::Burst;
                const int price = burst ? BurstPrice(PositionOf(w)) : UpgradePrice(PositionOf(w), level);
                const std::string_view currency = burst || level >= 3 ? keys::Gold : keys::Cash;
                // Having exactly the price is enough. Rifle 1 with damage at 2 and 900 cash ends
                // at 0 cash and level 3, and its next step costs 30 gold.
                if (store.GetInt(currency, 0) >= price) {
                    store.SetInt(currency, store.GetInt(currency, 0) - price);
                    store.SetInt(levelKey, level + 1);
                    Show(particleEffect, true);
                    StartSequence(HideParticles());
                    if (level + 1 >= top) Show(Mark(stat), false);
                } else {
                    // The cash offer stands for a shortage of either currency.
                    Show(cashBuy, true);
                }
            }
        }
        ShowLevels(w);
    }
    RerunSelected();
}

Sequence WeaponUpgradation::HideParticles() {
    co_await Wait(0.28);
    Show(particleEffect, false);
}

void WeaponUpgradation::OnRight() {
    Play(cam, clickSound);
    Show(buyUpgrade, true);
    Show(fullyUpgraded, false);
    gunNumber = Store().GetInt(keys::Rifle, 0) + 1;
    // The new number must be stored before isBought runs, since that reads the store and not
    // gunNumber.
    Store().SetInt(keys::Rifle, gunNumber);
    if (!isBought()) {
        Show(right, false);
        return;
    }
    bought = false;
    ShowWeapon(gunNumber);
}

void WeaponUpgradation::OnLeft() {
    Play(cam, clickSound);
    Show(buyUpgrade, true);
    Show(fullyUpgraded, false);
    gunNumber = Store().GetInt(keys::Rifle, 0) - 1;
    Store().SetInt(keys::Rifle, gunNumber);
    if (!isBought()) {
        Show(left, false);
        return;
    }
    bought = false;
    ShowWeapon(gunNumber);
}

void WeaponUpgradation::OnEquip() {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    primaryNum = store.GetInt(keys::PrimaryWeapon, 0);
    gunNumber = store.GetInt(keys::Rifle, 0);
    // Rifles and snipers have separate slots, so equipping one kind leaves the other's slot alone.
    // The 6 is the same boundary as in IsSniper.
    store.SetInt(gunNumber < 6 ? keys::PrimaryWeapon : keys::SecondaryWeapon, gunNumber);
    Show(equiped, true);
    Show(equip, false);
}

void WeaponUpgradation::OnBack() {
    Play(cam, clickSound);
    ProgressStore& store = Store();
    // The flag is spent on use: it goes from 1 to -1, so the next back press opens the weapon shop
    // panel unless something sets it to 1 again.
    if (store.GetInt(keys::MissionUp, 0) == 1) {
        store.SetInt(keys::MissionUp, -1);
        Show(mission, true);
        Show(weaponUpPanel, false);
        return;
    }
    Show(weaponUpPanel, false);
    Show(weaponBuyPanel, true);
}

void WeaponUpgradation::CashBuy() {
    Play(cam, clickSound);
    Show(cashBuy, true);
}

void WeaponUpgradation::GoldBuy() {
    Play(cam, clickSound);
    Show(goldBuy, true);
}

}  // namespace ws::game
