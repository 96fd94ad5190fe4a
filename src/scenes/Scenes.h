#pragma once
// Every scene of the game by index. The program (and the tests) call
// RegisterAllScenes once per runtime at start-up; loading an index then runs its builder.
//   0 start screen, 1 main menu, 2 intermediate loading screen, 3 hunting level,
//   4 mission level, 5 shooting range.
namespace ws {
class Button;
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

inline constexpr int kStartScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kIntermediateLoadingScene = 2;
inline constexpr int kHuntingScene = 3;
inline constexpr int kMissionScene = 4;
inline constexpr int kShootingRangeScene = 5;

void RegisterAllScenes(Runtime& runtime);
// Whether the game has a scene of that index (before any runtime exists: the command line).
bool IsSceneIndex(int index);

void BuildStartScene(Runtime& runtime);
void BuildMainMenuScene(Runtime& runtime);
void BuildIntermediateLoadingScene(Runtime& runtime);
// One scene for every hunting level; "LevelCount" picks what is built.
void BuildHuntingScene(Runtime& runtime);
// A practice range of pointer-shot targets behind a start screen with the testers' level buttons.
void BuildShootingRangeScene(Runtime& runtime);
// The menu's small "RANGE" button that opens the shooting range.
Button& BuildRangeButton(Runtime& runtime, GameObject& parent);
struct HuntingLevelPlan;
// The picture of the level's animal on the hunting HUD.
void BuildTargetBoard(Runtime& runtime, GameObject& hudCanvas, const HuntingLevelPlan& plan);
// One scene for every mission of the catalogue; "LevelCount" picks the mission.
void BuildMissionScene(Runtime& runtime);

// The ad manager outlives scene loads; whichever scene the program starts in makes it.
void EnsureAdsManager(Runtime& runtime);

}  // namespace ws::scenes
