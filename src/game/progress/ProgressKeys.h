#pragma once
// Every key of the progress store, named once. Keys are case-sensitive and
// several differ only in case; those constants carry distinct names and a note.
// Numbered keys are the prefix followed by the plain decimal number.
#include <string>
#include <string_view>

namespace ws::game::keys {

// Currencies and consumables
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view Cash = "cash";
inline constexpr std::string_view Health = "health";
inline constexpr std::string_view Gernade = "gernade";

// Level progress
inline constexpr std::string_view LevelCount = "LevelCount";
inline constexpr std::string_view LevelPrefix = "level";  // + n: classic level n done
// "TimeLevel" + n (capital L): time-mode level n done. Not TimelevelScroll.
inline constexpr std::string_view TimeLevelPrefix = "TimeLevel";
inline constexpr std::string_view TimeMode = "TimeMode";
inline constexpr std::string_view Mode2Unlock = "mode2unlock";
// "level" alone: scroll position of the classic level list (same text as LevelPrefix, never numbered).
inline constexpr std::string_view LevelScroll = "level";
// "Timelevel" (lower-case l): scroll position of the time level list. Not TimeLevelPrefix.
inline constexpr std::string_view TimelevelScroll = "Timelevel";

// Level blackboard, reset at each level start
inline constexpr std::string_view TotalEnemies = "TotalEnemies";
inline constexpr std::string_view EnemyKilled = "EnemyKilled";
inline constexpr std::string_view PlayerKill = "PlayerKill";
inline constexpr std::string_view Fail = "Fail";
inline constexpr std::string_view Oneshot = "oneshot";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view HeadShots = "HeadShots";
inline constexpr std::string_view PlayerHealth = "PlayerHealth";  // float
inline constexpr std::string_view PlayerMax = "PlayerMax";        // float
inline constexpr std::string_view Star2 = "star2";
inline constexpr std::string_view Star3 = "star3";

// Hunting results: the best stars (1 to 3) a level earned, missing before its first clear.
inline constexpr std::string_view LevelStarsPrefix = "LevelStars";          // + n, classic level n
inline constexpr std::string_view TimeLevelStarsPrefix = "TimeLevelStars";  // + n, time-mode level n

// The trophy board, one set per species name (the animal's NPC type, "deer"): animals
// taken, the longest killing shot in metres (float) and the zone it struck (int).
inline constexpr std::string_view TrophyTakenPrefix = "TrophyTaken";
inline constexpr std::string_view TrophyBestShotPrefix = "TrophyBestShot";
inline constexpr std::string_view TrophyBestZonePrefix = "TrophyBestZone";

// Mission progress
inline constexpr std::string_view MissionStarPrefix = "L";  // + n + "S" + k
inline constexpr std::string_view MouseS = "MouseS";        // float
inline constexpr std::string_view Rated = "rated";

// Weapons
// "PrimaryWeapon" (capital P): the store's equipped rifle. Not ArmouryPrimaryWeapon(i).
inline constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
// "SecondaryWeapon" (capital S): the store's equipped sniper rifle. Not ArmourySecondaryWeapon(i).
inline constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
// "Rifle" (capital R): weapon shown on the upgrade screen. Not RifleOwned(n).
inline constexpr std::string_view Rifle = "Rifle";
inline constexpr std::string_view RifleOwnedPrefix = "rifle";    // + n, lower-case
inline constexpr std::string_view SniperOwnedPrefix = "sniper";  // + n
// "primaryWeapon" + i / "secondaryWeapon" + i (lower-case): the armoury's ownership flags.
inline constexpr std::string_view ArmouryPrimaryPrefix = "primaryWeapon";
inline constexpr std::string_view ArmourySecondaryPrefix = "secondaryWeapon";
inline constexpr std::string_view WeaponStore = "WeaponStore";
inline constexpr std::string_view MissionUp = "MissionUp";
inline constexpr std::string_view Carsunlocked = "carsunlocked";
inline constexpr std::string_view FirstXml = "FirstXML";
inline constexpr std::string_view Persistent = "persistent";  // text

// Settings
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Autofire = "Autofire";
inline constexpr std::string_view MouseSensitivity = "MouseSensitivity";  // float
// 1: bullets drop, drift in the wind and take time to arrive past 100 m; missing or 0: instant shots.
inline constexpr std::string_view Marksman = "Marksman";
inline constexpr std::string_view Oncer = "oncer";
// "tutorial" (lower-case): the main menu's hints were shown. Not TutorialHunting.
inline constexpr std::string_view TutorialMenu = "tutorial";

// Desktop settings (the window, the picture, the look, the loudness, the keys)
inline constexpr std::string_view Fullscreen = "Fullscreen";              // flag
inline constexpr std::string_view ResolutionWidth = "ResolutionWidth";    // pixels; 0: as opened
inline constexpr std::string_view ResolutionHeight = "ResolutionHeight";  // pixels; 0: as opened
inline constexpr std::string_view Vsync = "Vsync";                        // 1 on (default), 0 off
inline constexpr std::string_view RenderScale = "RenderScale";            // float, 1.0
inline constexpr std::string_view Quality = "Quality";                    // -1 auto, 0 low, 1 medium, 2 high
inline constexpr std::string_view FieldOfView = "FieldOfView";            // float degrees; 0: the rig's own
inline constexpr std::string_view InvertLook = "InvertLook";              // flag
inline constexpr std::string_view ScopedSensitivity = "ScopedSensitivity";    // float, times the open look's
inline constexpr std::string_view PadLookSensitivity = "PadLookSensitivity";  // float 0.1 to 5, 1.0
inline constexpr std::string_view MasterVolume = "MasterVolume";              // float 0 to 1
inline constexpr std::string_view MusicVolume = "MusicVolume";                // float 0 to 1
inline constexpr std::string_view EffectsVolume = "EffectsVolume";            // float 0 to 1
// "Key" + action name ("KeyReload"): the binding of that action (text); missing: its default.
inline constexpr std::string_view KeyBindingPrefix = "Key";

// Advertising and offers
inline constexpr std::string_view AdsUnlock = "ADSUNLOCK";
inline constexpr std::string_view LvlsUnlocked = "lvlsunlocked";
inline constexpr std::string_view AllUnlocked = "allunlocked";
inline constexpr std::string_view Gold1TimesWatched = "Gold1TimesWatched";
inline constexpr std::string_view StaticAllow = "StaticAllow";
inline constexpr std::string_view VideoAllow = "VideoAllow";

// The daily-reward calendar and the fortune wheel
inline constexpr std::string_view CalendarDay = "CalendarDay";          // 1 to 7
inline constexpr std::string_view CalendarClaimed = "CalendarClaimed";  // today's prize taken
inline constexpr std::string_view FirstSpin = "firstSpin";              // the free turn is spent

// Written and never read
inline constexpr std::string_view Chapter = "Chapter";
inline constexpr std::string_view DirectLevelSelection = "DirectLevelSelection";
inline constexpr std::string_view InGame = "InGame";
inline constexpr std::string_view InGameL = "InGameL";
// "Tutorial" (capital T): reset by the hunting level at a clear or skip. Not TutorialMenu.
inline constexpr std::string_view TutorialHunting = "Tutorial";
inline constexpr std::string_view NewStart = "NewStart";

// Components beside the game proper: energy timer and screen-resolution adjuster
inline constexpr std::string_view Energy = "energy";
inline constexpr std::string_view EnergyTime = "energyTime";  // text
inline constexpr std::string_view ScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr std::string_view ScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr std::string_view ScreenResolutionCounter = "ScreenResolutionCounter";
inline constexpr std::string_view OriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr std::string_view OriginalResolutionHeight = "OriginalResolutionHeight";
inline constexpr std::string_view GotOriginals = "GotOriginals";

namespace detail {
inline std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(n);
    key += suffix;
    return key;
}
}  // namespace detail

// "Key" + action name
inline std::string KeyBinding(std::string_view actionName) {
    return std::string(KeyBindingPrefix) + std::string(actionName);
}

// "level" + n
inline std::string Level(int n) {
    return detail::Numbered(LevelPrefix, n);
}
// "TimeLevel" + n
inline std::string TimeLevel(int n) {
    return detail::Numbered(TimeLevelPrefix, n);
}
// "LevelStars" + n
inline std::string LevelStars(int n) {
    return detail::Numbered(LevelStarsPrefix, n);
}
// "TimeLevelStars" + n
inline std::string TimeLevelStars(int n) {
    return detail::Numbered(TimeLevelStarsPrefix, n);
}
// "TrophyTaken" + species, "TrophyBestShot" + species, "TrophyBestZone" + species
inline std::string TrophyTaken(std::string_view species) {
    return std::string(TrophyTakenPrefix) + std::string(species);
}
inline std::string TrophyBestShot(std::string_view species) {
    return std::string(TrophyBestShotPrefix) + std::string(species);
}
inline std::string TrophyBestZone(std::string_view species) {
    return std::string(TrophyBestZonePrefix) + std::string(species);
}
// "L" + mission + "S" + star
inline std::string MissionStar(int mission, int star) {
    return detail::Numbered(MissionStarPrefix, mission, "S") + std::to_string(star);
}

// Store rifles 1 to 5: "R" + n + "D" / "Bu" / "R" / "B"
inline std::string RifleDamage(int n) {
    return detail::Numbered("R", n, "D");
}
inline std::string RifleBullets(int n) {
    return detail::Numbered("R", n, "Bu");
}
inline std::string RifleRange(int n) {
    return detail::Numbered("R", n, "R");
}
inline std::string RifleBurst(int n) {
    return detail::Numbered("R", n, "B");
}
// Store sniper rifles 1 to 5: "S" + n + "D" / "Bu" / "R" / "B"
inline std::string SniperDamage(int n) {
    return detail::Numbered("S", n, "D");
}
inline std::string SniperBullets(int n) {
    return detail::Numbered("S", n, "Bu");
}
inline std::string SniperRange(int n) {
    return detail::Numbered("S", n, "R");
}
inline std::string SniperBurst(int n) {
    return detail::Numbered("S", n, "B");
}

// "rifle" + n, "sniper" + n: bought in the store
inline std::string RifleOwned(int n) {
    return detail::Numbered(RifleOwnedPrefix, n);
}
inline std::string SniperOwned(int n) {
    return detail::Numbered(SniperOwnedPrefix, n);
}
// "primaryWeapon" + i, "secondaryWeapon" + i: owned in the armoury
inline std::string ArmouryPrimaryWeapon(int i) {
    return detail::Numbered(ArmouryPrimaryPrefix, i);
}
inline std::string ArmourySecondaryWeapon(int i) {
    return detail::Numbered(ArmourySecondaryPrefix, i);
}

}  // namespace ws::game::keys
