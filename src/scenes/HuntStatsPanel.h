#pragma once
// The hunting level's shot tally and its report on the win panel: the stars earned,
// the figures of the hunt and the rules the stars are earned by.
namespace ws {
class GameObject;
class Runtime;
}  // namespace ws

namespace ws::scenes {

void BuildHuntStats(Runtime& runtime, GameObject& winPanel);

}  // namespace ws::scenes
