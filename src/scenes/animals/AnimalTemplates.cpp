/*
 * Turns the rows of the animal catalogue into a table of species and builds complete animals from
 * it. Table derives the rows again when the catalogue's generation changes, and the lookups,
 * templates and spawning all go through it. BuildAnimal puts the damage receiver on the root
 * first, then adds the animator, voice, AI and marker, and last the three hit parts that report to
 * that receiver. Templates and spawning end in the same BuildAnimal, so an animal is put together
 * alike by either way.
 */
#include "scenes/animals/AnimalTemplates.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "game/content/AnimalCatalogue.h"
#include "game/world/AnimalWound.h"
#include "game/world/RunAnimal.h"
#include "game/world/Run_LocationDamage.h"
#include "kit/DamageReceiver.h"
#include "kit/KitTags.h"
#include "kit/NpcAi.h"
#include "services/minimap/TargetMarker.h"

namespace ws::scenes::animals {

namespace {

using kit::NpcTemper;

using game::content::AnimalCatalogue;
using game::content::CatalogueError;
using game::content::SpeciesKind;
using game::content::SpeciesRow;

// The code names the first rows (Species::Deer...): they keep their places.
constexpr std::array<std::string_view, 8> kNamedInCode = {"deer",      "zebra", "boar",  "lion",
                                                          "alligator", "hippo", "rhino", "elephant"};

NpcTemper TemperOf(SpeciesKind kind) {
    switch (kind) {
        case SpeciesKind::Grazer:
            return NpcTemper::Grazer;
        case SpeciesKind::Defender:
            return NpcTemper::Defender;
        case SpeciesKind::Predator:
            return NpcTemper::Predator;
    }
    // Reached just for a value outside the three named kinds. Leaving out a default case lets a
    // compiler warn when a new kind is added without a temper.
    return NpcTemper::Grazer;
}

SpeciesInfo InfoOf(const SpeciesRow& row, std::size_t index) {
    // A species number is its row index, so a moved row would make code that says lion build
    // another animal. With index 3, any name but "lion" throws and reports row 4, counted from 1
    // as a reader of the catalogue would. Rows from index 8 on may have any name.
    if (index < kNamedInCode.size() && row.name != kNamedInCode[index])
        throw CatalogueError::At(AnimalCatalogue::kFile, static_cast<int>(index) + 1, "name",
                                 "is \"" + row.name + "\" where \"" + std::string(kNamedInCode[index]) +
                                     "\" belongs (the first rows keep their order: deer, zebra, boar, lion, "
                                     "alligator, hippo, rhino, elephant; new species come after)");
    SpeciesInfo info;
    info.species = static_cast<Species>(index);
    info.name = row.name;
    info.displayName = row.displayName;
    info.mesh = row.model;
    info.hitPoints = row.hitPoints;
    info.temper = TemperOf(row.kind);
    info.walkSpeed = row.walkSpeed;
    info.runSpeed = row.runSpeed;
    info.awareness = row.awareness;
    info.attackDamage = row.attackDamage;
    info.attackReach = row.attackReach;
    info.length = row.body.length;
    info.width = row.body.width;
    info.thickness = row.body.thickness;
    info.legLength = row.body.legLength;
    info.head = row.head.centre;
    info.headRadius = row.head.radius;
    info.voiceClip = row.sounds.call;
    info.dieClip = row.sounds.death;
    info.picture = row.picture;
    return info;
}

// The species of the catalogue in play, derived again whenever another is put in play.
// The drawn models read the same rows, so a shot at what is drawn hits what is counted.
const std::vector<SpeciesInfo>& Table() {
    // One table serves all callers, guarded while it is checked and rebuilt. The returned
    // reference points into it, so a SpeciesInfo kept across a catalogue change would refer to
    // replaced contents; keep the Species and look it up again instead.
    static std::mutex deriving;
    static std::vector<SpeciesInfo> table;
    static int builtFrom = -1;
    const std::lock_guard<std::mutex> lock(deriving);
    const int generation = AnimalCatalogue::Generation();
    if (builtFrom != generation) {
        const std::vector<SpeciesRow>& rows = AnimalCatalogue::Current().Rows();
        // Derived aside first. If a row is refused, the old table and its generation stay as they
        // were, and the next call tries again.
        std::vector<SpeciesInfo> derived;
        for (std::size_t i = 0; i < rows.size(); ++i) derived.push_back(InfoOf(rows[i], i));
        // The order check sees only rows that exist, so a catalogue of six correct rows passes it
        // and is caught here.
        if (derived.size() < kNamedInCode.size())
            throw CatalogueError::At(AnimalCatalogue::kFile, 0, "species",
                                     "holds " + std::to_string(derived.size()) + " rows; the first " +
                                         std::to_string(kNamedInCode.size()) + " are the game's own");
        table = std::move(derived);
        builtFrom = generation;
    }
    return table;
}

// Height of the body's centre above the ground, used for the body and leg shapes. Legs of 1.0 and
// a thickness of 0.5 give 1.0 + 0.21 = 1.21.
float BodyHeight(const SpeciesInfo& info) {
    return info.legLength + info.thickness * 0.42f;
}

// One body part: a collider tagged "Flesh" and the receiver that forwards to the animal
// (and judges a player's shot by the vital zone it strikes).
GameObject& AddPart(GameObject& root, const char* name, kit::DamageReceiver& receiver, float multiplier) {
    Runtime& runtime = root.GetRuntime();
    GameObject& part = runtime.CreateObject(name, &root);
    part.tag = std::string(kit::kFleshTag);
    auto& location = part.AddComponent<game::Run_LocationDamage>();
    location.CharacterDamageComponent = Handle<kit::DamageReceiver>(receiver);
    location.damageMultiplier = multiplier;
    receiver.hitZones.push_back(Handle<GameObject>(part));
    return part;
}

}  // namespace

const std::vector<SpeciesInfo>& AllSpecies() {
    return Table();
}

const SpeciesInfo& Info(Species species) {
    const std::vector<SpeciesInfo>& table = Table();
    const auto row = static_cast<std::size_t>(species);
    // The error counts rows from 1, so index 8 is reported as row 9.
    if (row >= table.size()) throw std::out_of_range("no species row " + std::to_string(row + 1));
    return table[row];
}

// Called for its exceptions alone: a bad catalogue is reported at this point and not at the first
// spawn.
void CheckSpecies() {
    Table();
}

// Accepts the catalogue name or the model name, compared exactly with case. When several rows
// match, the first wins; no match gives an empty result.
std::optional<Species> SpeciesByName(std::string_view name) {
    for (const SpeciesInfo& info : Table())
        if (info.name == name || info.mesh == name) return info.species;
    return std::nullopt;
}

bool IsPredator(Species species) {
    return Info(species).temper == NpcTemper::Predator;
}

void BuildAnimal(GameObject& root, Species species, const AnimalOptions& options) {
    const SpeciesInfo& info = Info(species);
    // Fills in a name when the object has none or still bears "Instance"; a name chosen by the
    // caller is kept.
    if (root.name.empty() || root.name == "Instance") root.name = info.name;

    auto& receiver = root.AddComponent<kit::DamageReceiver>();
    // Toughness scales the hit points before they are copied as the initial value, so both agree
    // at full health: 200 with a toughness of 1.5 gives 300 for each.
    receiver.hitPoints = info.hitPoints * options.toughness;
    receiver.initialHitPoints = receiver.hitPoints;
    receiver.npcType = info.name;

    auto& animator = root.AddComponent<Animator>();
    animator.SetBool("Run", options.running);
    animator.SetBool("Dead", false);
    // The AI and the herd's death presentation drive these two; walking shows
    // from the animal's movement.
    root.AddComponent<PoseMap>().Set(Pose::Run, {.parameter = "Run"}).Set(Pose::Dead, {.parameter = "Dead"});
    auto& voice = root.AddComponent<AudioSource>();
    voice.clip = info.voiceClip;
    voice.spatial = true;

    auto& ai = root.AddComponent<kit::NpcAi>();
    ai.temper = info.temper;
    // Running animals are herd members to the AI. The speed option scales walking and running
    // alike, but leaves awareness, damage and reach as the catalogue has them.
    ai.herdMember = options.running;
    ai.walkSpeed = info.walkSpeed * options.speed;
    ai.runSpeed = info.runSpeed * options.speed;
    ai.awareness = info.awareness;
    ai.attackDamage = info.attackDamage;
    ai.attackReach = info.attackReach;
    ai.attackClip = info.voiceClip;
    ai.animator = Handle<Animator>(animator);
    ai.voice = Handle<AudioSource>(voice);

    root.AddComponent<MeshRenderer>().mesh = info.mesh;
    BlobShadow::Add(root, info.width, info.length);
    auto& marker = root.AddComponent<services::TargetMarker>();
    marker.icon = info.name;
    // Captures a handle by value because the marker calls this long after the build. It tests the
    // handle first, so a receiver that is gone counts as not alive.
    marker.isLive = [handle = Handle<kit::DamageReceiver>(receiver)] { return handle && handle->IsAlive(); };

    root.AddComponent<game::AnimalWound>().species = info.name;

    if (options.running) {
        auto& run = root.AddComponent<game::RunAnimal>();
        run.audioSource = Handle<AudioSource>(voice);
        run.RunAnimalAnimator = Handle<Animator>(animator);
        run.DieSound = info.dieClip;
        run.backSpeed = options.backSpeed;
        // Death is bound by method name, so Die must keep its name in RunAnimal. Animals built
        // without the running option get neither this component nor the binding.
        receiver.onDeath.AddBinding(run, "Die");
    }

    const float bodyY = BodyHeight(info);
    GameObject& head = AddPart(root, "Head", receiver, kHeadMultiplier);
    auto& headShape = head.AddComponent<SphereCollider>();
    headShape.center = info.head;
    headShape.radius = info.headRadius;
    if (options.running) head.GetComponent<game::Run_LocationDamage>()->headShot = "headshot";

    GameObject& body = AddPart(root, "Body", receiver, kBodyMultiplier);
    auto& bodyShape = body.AddComponent<CapsuleCollider>();
    bodyShape.center = Vec3(0.0f, bodyY, 0.0f);
    // The wider of thickness and width sets the radius, so the round capsule covers the body's
    // larger side.
    bodyShape.radius = std::max(info.thickness, info.width) * 0.5f;
    bodyShape.height = info.length;
    bodyShape.direction = 2;

    GameObject& legs = AddPart(root, "Legs", receiver, kLegsMultiplier);
    auto& legShape = legs.AddComponent<BoxCollider>();
    // The legs reach up to the underside of the body: with the figures above, 1.21 - 0.25 = 0.96.
    // The floor of 0.1 keeps the box from vanishing or turning negative on very short legs.
    const float legHeight = std::max(0.1f, bodyY - info.thickness * 0.5f);
    legShape.center = Vec3(0.0f, legHeight * 0.5f, 0.0f);
    legShape.size = Vec3(info.width, legHeight, info.length * 0.8f);
}

ObjectTemplate AnimalTemplate(Species species, const AnimalOptions& options) {
    // Copies the species and options, so the template can outlive the caller's options and reads
    // the catalogue in play when it runs.
    return [species, options](GameObject& root) { BuildAnimal(root, species, options); };
}

std::string TemplatePath(Species species) {
    return "Animals/" + Info(species).name;
}

void RegisterAnimalTemplates(GameContext& context) {
    // Covers the species known at this moment; rows that come with a later catalogue need another
    // call to get their paths, such as Animals/deer.
    for (const SpeciesInfo& info : Table())
        context.RegisterTemplate(TemplatePath(info.species), AnimalTemplate(info.species));
}

GameObject& SpawnAnimal(Runtime& runtime, Species species, const Vec3& position, float yawDegrees,
                        GameObject* parent, const AnimalOptions& options) {
    // The placing is done inside the callback, before the components are added. It captures by
    // reference, which relies on Instantiate running it before returning.
    return runtime.Instantiate(
        [&](GameObject& root) {
            root.name = Info(species).name;
            root.transform.SetPosition(position);
            root.transform.SetRotation(EulerDegrees(Vec3(0.0f, yawDegrees, 0.0f)));
            BuildAnimal(root, species, options);
        },
        parent);
}

}  // namespace ws::scenes::animals
