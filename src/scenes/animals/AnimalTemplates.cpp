#include "scenes/animals/AnimalTemplates.h"

#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/BlobShadow.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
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

// Sizes follow the front-end's models, so a shot at what is drawn hits what is counted.
const std::vector<SpeciesInfo>& Table() {
    static const std::vector<SpeciesInfo> table = {
        // Fields in SpeciesInfo order: species, name, mesh, hit points, temper, walk and run speed,
        // awareness, attack damage and reach, length, width, thickness, legs, head centre and radius,
        // voice and death clips.
        {Species::Deer, "deer", "deer", 100.0f, NpcTemper::Grazer, 1.3f, 8.0f, 30.0f, 0.0f, 0.0f, 1.3f, 0.42f,
         0.55f, 0.85f, Vec3(0.0f, 1.8f, 0.9f), 0.2f, "deer_call", "deer_die"},
        {Species::Zebra, "zebra", "zebra", 120.0f, NpcTemper::Grazer, 1.3f, 8.5f, 30.0f, 0.0f, 0.0f, 1.6f,
         0.5f, 0.7f, 0.9f, Vec3(0.0f, 1.75f, 1.05f), 0.22f, "zebra_call", "zebra_die"},
        {Species::Boar, "boar", "boar", 110.0f, NpcTemper::Defender, 1.1f, 7.0f, 25.0f, 15.0f, 1.6f, 1.2f,
         0.46f, 0.58f, 0.42f, Vec3(0.0f, 0.7f, 0.75f), 0.2f, "boar_grunt", "boar_die"},
        {Species::Lion, "lion", "lion", 150.0f, NpcTemper::Predator, 1.2f, 9.0f, 35.0f, 25.0f, 2.2f, 1.6f,
         0.55f, 0.62f, 0.72f, Vec3(0.0f, 1.25f, 1.0f), 0.25f, "lion_roar", "lion_die"},
        {Species::Alligator, "alligator", "alligator", 160.0f, NpcTemper::Predator, 0.8f, 5.0f, 18.0f, 35.0f,
         2.5f, 1.7f, 0.6f, 0.32f, 0.2f, Vec3(0.0f, 0.35f, 1.15f), 0.2f, "alligator_hiss", "alligator_die"},
        {Species::Hippo, "hippo", "hippopotamus", 300.0f, NpcTemper::Defender, 1.0f, 6.0f, 25.0f, 40.0f, 3.0f,
         2.7f, 1.3f, 1.2f, 0.5f, Vec3(0.0f, 1.2f, 1.6f), 0.45f, "hippo_grunt", "hippo_die"},
        {Species::Rhino, "rhino", "rhino", 280.0f, NpcTemper::Defender, 1.0f, 7.5f, 25.0f, 40.0f, 3.0f, 2.5f,
         1.05f, 1.15f, 0.75f, Vec3(0.0f, 1.2f, 1.5f), 0.4f, "rhino_snort", "rhino_die"},
        {Species::Elephant, "elephant", "elephant", 400.0f, NpcTemper::Defender, 1.1f, 6.0f, 30.0f, 50.0f,
         3.5f, 3.0f, 1.5f, 1.7f, 1.4f, Vec3(0.0f, 2.6f, 1.8f), 0.6f, "elephant_trumpet", "elephant_die"},
    };
    return table;
}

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
    for (const SpeciesInfo& info : Table())
        if (info.species == species) return info;
    throw std::out_of_range("unknown species");
}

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
    if (root.name.empty() || root.name == "Instance") root.name = info.name;

    auto& receiver = root.AddComponent<kit::DamageReceiver>();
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
    marker.isLive = [handle = Handle<kit::DamageReceiver>(receiver)] { return handle && handle->IsAlive(); };

    root.AddComponent<game::AnimalWound>().species = info.name;

    if (options.running) {
        auto& run = root.AddComponent<game::RunAnimal>();
        run.audioSource = Handle<AudioSource>(voice);
        run.RunAnimalAnimator = Handle<Animator>(animator);
        run.DieSound = info.dieClip;
        run.backSpeed = options.backSpeed;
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
    bodyShape.radius = std::max(info.thickness, info.width) * 0.5f;
    bodyShape.height = info.length;
    bodyShape.direction = 2;

    GameObject& legs = AddPart(root, "Legs", receiver, kLegsMultiplier);
    auto& legShape = legs.AddComponent<BoxCollider>();
    const float legHeight = std::max(0.1f, bodyY - info.thickness * 0.5f);
    legShape.center = Vec3(0.0f, legHeight * 0.5f, 0.0f);
    legShape.size = Vec3(info.width, legHeight, info.length * 0.8f);
}

ObjectTemplate AnimalTemplate(Species species, const AnimalOptions& options) {
    return [species, options](GameObject& root) { BuildAnimal(root, species, options); };
}

std::string TemplatePath(Species species) {
    return "Animals/" + Info(species).name;
}

void RegisterAnimalTemplates(GameContext& context) {
    for (const SpeciesInfo& info : Table())
        context.RegisterTemplate(TemplatePath(info.species), AnimalTemplate(info.species));
}

GameObject& SpawnAnimal(Runtime& runtime, Species species, const Vec3& position, float yawDegrees,
                        GameObject* parent, const AnimalOptions& options) {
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
