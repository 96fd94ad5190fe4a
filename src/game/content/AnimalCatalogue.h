#pragma once
// The species as data: resources/animals.json holds one row per animal, the single
// source of its hit points, speeds, temper, body and head sizes (the hit boxes and the
// drawn model's proportions both come from them), its vital zones and the clips it
// sounds by event.
// The number of species is the number of rows.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/content/HuntingCatalogue.h"

namespace ws::game::content {

// Grazers flee, defenders stand and charge when hurt, predators hunt the hunter.
enum class SpeciesKind { Grazer, Defender, Predator };

struct BodySize {
    float length = 0.0f;  // along +Z
    float width = 0.0f;
    float thickness = 0.0f;
    float legLength = 0.0f;
};

struct HeadSize {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

// A box in the animal's own space (+Z forward, +Y up, the origin on the ground under
// the middle of its body).
struct ZoneBounds {
    Vec3 centre{0.0f};
    Vec3 halfSize{0.0f};
};

// Where a shot strikes it: the head, the heart and lungs (inside the body), the body
// round the torso and the legs below; laid over its model and its colliders.
struct SpeciesZoneBounds {
    ZoneBounds head;
    ZoneBounds heart;
    ZoneBounds body;
    ZoneBounds legs;
};

// The clips an animal plays, by event.
struct SpeciesSounds {
    std::string call;   // its voice: alarm, charge, attack
    std::string death;  // when it falls
};

struct SpeciesRow {
    std::string name;         // the catalogues' and templates' name ("deer")
    std::string displayName;  // what the player reads ("Wild Boar")
    std::string model;        // the front-end's model
    SpeciesKind kind = SpeciesKind::Grazer;
    float hitPoints = 0.0f;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float awareness = 0.0f;  // metres at which it notices the hunter
    float attackDamage = 0.0f;
    float attackReach = 0.0f;
    BodySize body;
    HeadSize head;
    SpeciesSounds sounds;
    SpeciesZoneBounds zones;  // every animal can be shot, so every row has them
    std::string picture;      // the target board's operation showing its picture; empty for none
};

class AnimalCatalogue {
  public:
    static constexpr std::string_view kResource = "animals";
    static constexpr std::string_view kFile = "animals.json";

    // Reads and checks a catalogue's text; throws CatalogueError naming `file`.
    static AnimalCatalogue Parse(std::string_view json, std::string_view file = kFile);
    // The catalogue in play: the built-in one, read on first use, unless replaced.
    static const AnimalCatalogue& Current();
    // Puts a catalogue in play while no animal is being built: at start, or between a
    // test's runtimes.
    static void Use(AnimalCatalogue catalogue);
    static void UseBuiltIn();
    // Changes with every Use, so readers that derive from the rows know to derive again.
    static int Generation();

    int Count() const { return static_cast<int>(rows_.size()); }
    const std::vector<SpeciesRow>& Rows() const { return rows_; }
    // The row of that name, or null.
    const SpeciesRow* Find(std::string_view name) const;

  private:
    std::vector<SpeciesRow> rows_;
};

}  // namespace ws::game::content
