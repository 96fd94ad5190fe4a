#pragma once
// The animal templates: one builder per species creates the animal's object tree.
//   root  (kit damage receiver, NPC AI, Animator "Run"/"Dead" with the PoseMap
//          naming them the run and dead poses, AudioSource voice,
//          MeshRenderer with the species' model, target marker; running animals
//          also RunAnimal with its "Die" bound to the receiver's death)
//     Head / Body / Legs  (colliders tagged "Flesh" with a body-part receiver and
//                          the part's damage multiplier)
// Templates are also registered with Resources as "Animals/<name>" for spawners.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Runtime.h"
#include "kit/NpcAi.h"

namespace ws {
class GameObject;
}

namespace ws::scenes::animals {

// A species is its row in the species catalogue (resources/animals.json); the code
// names the first eight, which keep their rows. Rows added after them are species too
// (static_cast<Species>(row index)), built and drawn from their rows alone.
enum class Species : int { Deer, Zebra, Boar, Lion, Alligator, Hippo, Rhino, Elephant };

// One species row as the scene builders use it.
struct SpeciesInfo {
    Species species;
    std::string name;         // template and NPC type name
    std::string displayName;  // what the player reads
    std::string mesh;         // the front-end's model
    float hitPoints;
    kit::NpcTemper temper;
    float walkSpeed;
    float runSpeed;
    float awareness;
    float attackDamage;
    float attackReach;
    // Body size: length along +Z, width, thickness, leg length; the head's centre and radius.
    float length;
    float width;
    float thickness;
    float legLength;
    Vec3 head;
    float headRadius;
    std::string voiceClip;
    std::string dieClip;
    std::string picture;  // the target board's operation for it; empty for none
};

// std::out_of_range beyond the catalogue.
const SpeciesInfo& Info(Species species);
// Every row of the catalogue in play. References stay good until another is put in play.
const std::vector<SpeciesInfo>& AllSpecies();
// Checks the species catalogue in play: throws game::content::CatalogueError.
void CheckSpecies();
std::optional<Species> SpeciesByName(std::string_view name);
bool IsPredator(Species species);

struct AnimalOptions {
    // A herd animal: carried by its herd, with RunAnimal's death presentation.
    bool running = false;
    // Multipliers of the species' hit points and speeds (harder levels).
    float toughness = 1.0f;
    float speed = 1.0f;
    // How fast a dead running animal slides back (the ground keeps scrolling under it).
    float backSpeed = 20.0f;
};

// Damage multipliers of player hits per body part.
inline constexpr float kHeadMultiplier = 2.0f;
inline constexpr float kBodyMultiplier = 1.0f;
inline constexpr float kLegsMultiplier = 0.6f;

// Builds the animal's tree on `root` (the template body).
void BuildAnimal(GameObject& root, Species species, const AnimalOptions& options = {});

ObjectTemplate AnimalTemplate(Species species, const AnimalOptions& options = {});
// "Animals/deer", ...
std::string TemplatePath(Species species);
// Registers every species (walking variant) with Resources; safe to call again.
void RegisterAnimalTemplates(GameContext& context);

// Creates an animal in the scene now, at a ground position facing the yaw (degrees).
GameObject& SpawnAnimal(Runtime& runtime, Species species, const Vec3& position, float yawDegrees,
                        GameObject* parent = nullptr, const AnimalOptions& options = {});

}  // namespace ws::scenes::animals
