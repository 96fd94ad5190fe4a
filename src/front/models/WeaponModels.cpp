/*
 * Assembles gun models out of boxes, tubes, limbs and spheres, and registers each under a name in
 * the model library. For an armoury gun, a record of the built-in inventory is turned into
 * proportions, those are joined with hand-picked colours and stock into a GunShape, and a builder
 * turns the shape into one mesh. The store's guns skip the inventory: their shapes come from
 * formulas over their number. In the builder's space +Z runs towards the muzzle, +Y is up, and the
 * parts overlap a little so that no gaps show at the joints.
 */
#include "front/models/WeaponModels.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "front/MeshBuilder.h"
#include "front/ModelLibrary.h"

namespace ws::front {
namespace {

using glm::vec3;

// Maps 0..255 channels to the 0..1 range of vertex colours: 110, 70, 40 becomes about 0.43, 0.27,
// 0.16.
vec3 Rgb(int r, int g, int b) {
    return vec3(r, g, b) / 255.0f;
}

enum class Stock { Classic, Precision, Skeleton, PistolGrip };
// Sight, Feed and Action pass through WeaponProportions as plain ints: ProportionsOf casts them to
// int and ShapeOf casts them back, so both must keep using the same enum for the same field.
enum class Sight { Iron, RedDot, Short, Long, Big };
enum class Feed { Internal, Box, Tube };
enum class Action { Bolt, Lever, Pump, Break, Semi };

// What sets one gun apart from the next. Lengths are in metres of a real gun, from
// the front of the receiver.
struct GunShape {
    // The defaults matter: Shape() fills only some of the fields, and the store's rifles, for one,
    // keep the bore and the single barrel given here.
    Stock stock = Stock::Classic;
    Sight sight = Sight::Short;
    Feed feed = Feed::Internal;
    Action action = Action::Bolt;
    float barrel = 0.55f;
    float bore = 0.014f;
    int barrels = 1;
    int rounds = 5;  // a box magazine's depth follows it
    bool muzzleBrake = false;
    bool bipod = false;
    vec3 stockColor = Rgb(110, 70, 40);
    vec3 metal = Rgb(52, 54, 58);
    vec3 accent = Rgb(30, 30, 34);  // sight, magazine, grips
};

// Must match the box in Receiver(): centre 0.1 plus half of its 0.34 length is 0.27. Barrels, tube
// magazine, slide and bipod are all placed from it.
constexpr float kReceiverFront = 0.27f;

class GunBuilder {
  public:
    // Keeps a reference to the shape, not a copy, so the shape has to outlive the builder.
    explicit GunBuilder(const GunShape& shape) : s_(shape) {}

    MeshData Build() {
        // Parts are written in real metres and shrunk by base_. Each part relies on finding this
        // transform set, so one that changes it has to put it back, as Tube does.
        b_.SetTransform(base_);
        Receiver();
        StockPart();
        Barrels();
        FeedPart();
        ActionPart();
        SightPart();
        if (s_.bipod) Bipod();
        b_.SetTransform(glm::mat4(1.0f));
        return b_.Take();
    }

  private:
    // Where the barrel ends: 0.27 + 0.55 = 0.82 for the default barrel. The brake and the front
    // sight follow it.
    float Muzzle() const { return kReceiverFront + s_.barrel; }

    // A closed tube along +Z from `from`.
    void Tube(const vec3& from, float length, float r0, float r1, const vec3& color, int segments = 10) {
        // Cylinders grow along +Y; a quarter turn about X sends +Y to +Z and +Z to -Y. The start
        // point is therefore given turned back: (0, 0.012, 0.19) goes in as (0, 0.19, -0.012) and
        // lands where it was asked for.
        b_.SetTransform(base_ * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        b_.Cylinder(vec3(from.x, from.z, -from.y), length, r0, r1, segments, color);
        b_.SetTransform(base_);
    }

    void Receiver() {
        // Lever and break guns show the accent colour here, which is how a brass or silver accent
        // becomes a bright receiver.
        const vec3 color = s_.action == Action::Lever || s_.action == Action::Break ? s_.accent : s_.metal;
        b_.Box(vec3(0, 0.0f, 0.1f), vec3(0.07f, 0.09f, 0.34f), color);
    }

    void PistolGrip() { b_.Box(vec3(0, -0.1f, -0.04f), vec3(0.045f, 0.13f, 0.06f), s_.accent); }

    // Boxes at negative z form the butt, those at positive z the fore-end. The classic butt spans
    // -0.55 to -0.05 and so runs 0.02 into the receiver, whose rear is at -0.07.
    void StockPart() {
        const vec3 c = s_.stockColor;
        switch (s_.stock) {
            case Stock::Classic:
                b_.Box(vec3(0, -0.03f, -0.3f), vec3(0.06f, 0.1f, 0.5f), c);
                b_.Box(vec3(0, -0.08f, -0.5f), vec3(0.056f, 0.17f, 0.15f), c);
                // A pump gun gets its fore-end from ActionPart: the slide covers z 0.36 to 0.58,
                // where this box (0.25 to 0.55) would run through it.
                if (s_.action != Action::Pump) b_.Box(vec3(0, -0.04f, 0.4f), vec3(0.062f, 0.06f, 0.3f), c);
                break;
            case Stock::Precision:
                b_.Box(vec3(0, -0.03f, -0.32f), vec3(0.072f, 0.1f, 0.52f), c);
                b_.Box(vec3(0, 0.04f, -0.32f), vec3(0.05f, 0.05f, 0.24f), c);  // cheek rest
                b_.Box(vec3(0, -0.08f, -0.56f), vec3(0.07f, 0.19f, 0.06f), s_.accent);
                b_.Box(vec3(0, -0.05f, 0.45f), vec3(0.08f, 0.07f, 0.4f), c);
                PistolGrip();
                break;
            case Stock::Skeleton:
                b_.Limb(vec3(0, 0.0f, -0.05f), vec3(0, -0.01f, -0.56f), 0.02f, 0.02f, 8, c);
                b_.Limb(vec3(0, -0.13f, -0.53f), vec3(0, -0.05f, -0.1f), 0.013f, 0.013f, 6, c);
                b_.Box(vec3(0, -0.07f, -0.57f), vec3(0.05f, 0.18f, 0.03f), s_.accent);
                b_.Box(vec3(0, -0.03f, 0.38f), vec3(0.07f, 0.07f, 0.26f), c);
                PistolGrip();
                break;
            case Stock::PistolGrip:
                b_.Box(vec3(0, -0.04f, -0.3f), vec3(0.055f, 0.09f, 0.46f), c);
                b_.Box(vec3(0, -0.07f, -0.5f), vec3(0.055f, 0.15f, 0.08f), s_.accent);
                b_.Box(vec3(0, -0.04f, 0.38f), vec3(0.066f, 0.065f, 0.26f), c);
                PistolGrip();
                break;
        }
    }

    void Barrels() {
        // The tube starts 0.08 inside the receiver, and the same 0.08 is added to its length so
        // that it still ends exactly at Muzzle().
        const float length = s_.barrel + 0.08f;
        if (s_.barrels == 2) {
            // The two axes lie 0.034 apart, so from a bore radius of 0.017 up the barrels touch or
            // merge at the receiver. The thin rib along the top covers the seam between them.
            for (const float x : {-0.017f, 0.017f})
                Tube(vec3(x, 0.012f, kReceiverFront - 0.08f), length, s_.bore, s_.bore * 0.95f, s_.metal);
            b_.Box(vec3(0, 0.03f, kReceiverFront + s_.barrel * 0.5f), vec3(0.012f, 0.008f, s_.barrel),
                   s_.metal);
        } else {
            Tube(vec3(0, 0.012f, kReceiverFront - 0.08f), length, s_.bore, s_.bore * 0.8f, s_.metal);
        }
        // The brake reaches from 0.01 behind the muzzle to 0.07 beyond it, hiding the barrel's
        // end, and its width grows with the bore.
        if (s_.muzzleBrake)
            b_.Box(vec3(0, 0.012f, Muzzle() + 0.03f), vec3(s_.bore * 3.4f, s_.bore * 3.0f, 0.08f), s_.accent);
    }

    void FeedPart() {
        switch (s_.feed) {
            case Feed::Internal:
                break;
            case Feed::Box: {
                // Five rounds give a depth of 0.095, thirty give 0.32. Centring the box half a
                // depth below -0.045, the receiver's underside, keeps its top in place while it
                // grows downwards.
                const float depth = 0.05f + 0.009f * static_cast<float>(s_.rounds);
                b_.Box(vec3(0, -0.045f - depth * 0.5f, 0.16f), vec3(0.045f, depth, 0.08f), s_.accent);
                break;
            }
            case Feed::Tube:
                // Three quarters of the barrel's length, so the magazine stops short of the muzzle
                // for every barrel.
                Tube(vec3(0, -0.03f, kReceiverFront), s_.barrel * 0.75f, 0.019f, 0.019f, s_.metal, 8);
                break;
        }
    }

    void ActionPart() {
        switch (s_.action) {
            case Action::Bolt:
                b_.Limb(vec3(0.035f, 0.02f, 0.03f), vec3(0.075f, -0.015f, 0.01f), 0.008f, 0.008f, 6,
                        s_.metal);
                b_.Sphere(vec3(0.078f, -0.018f, 0.01f), vec3(0.014f), 3, 6, s_.metal);
                break;
            case Action::Lever:
                // Two bars under the receiver, joined at the rear by an upright, make the lever's
                // loop.
                b_.Box(vec3(0, -0.085f, 0.02f), vec3(0.02f, 0.014f, 0.16f), s_.metal);
                b_.Box(vec3(0, -0.115f, -0.02f), vec3(0.02f, 0.014f, 0.12f), s_.metal);
                b_.Box(vec3(0, -0.1f, -0.08f), vec3(0.02f, 0.044f, 0.014f), s_.metal);
                break;
            case Action::Pump:
                // The slide round the magazine tube, ribbed for the hand.
                b_.Box(vec3(0, -0.03f, kReceiverFront + 0.2f), vec3(0.07f, 0.065f, 0.22f), s_.accent);
                // The ribs sit at 0.38 to 0.56, within the slide's length, and stand out 4 mm at
                // the sides in a darker shade so that they read as grooves.
                for (int rib = 0; rib < 5; ++rib)
                    b_.Box(vec3(0, -0.03f, kReceiverFront + 0.11f + 0.045f * static_cast<float>(rib)),
                           vec3(0.078f, 0.075f, 0.016f), s_.accent * 0.7f);
                break;
            case Action::Break:
                b_.Box(vec3(0, -0.02f, kReceiverFront + 0.01f), vec3(0.075f, 0.05f, 0.04f), s_.metal);
                break;
            case Action::Semi:
                // The plate's outer face is at x = 0.04, 5 mm proud of the receiver's side at
                // 0.035; flush with it, the two surfaces would flicker against each other.
                b_.Box(vec3(0.037f, 0.01f, 0.12f), vec3(0.006f, 0.03f, 0.1f), s_.accent);  // ejection port
                break;
        }
    }

    // The length is that of the main tube alone; the bell adds 0.07 in front and the eyepiece 0.05
    // behind. With 0.36 the whole scope runs from -0.11 to 0.37. The two mounts fill the gap
    // between the tube and the receiver's top at 0.045.
    void Scope(float length, float radius, float bell) {
        const float from = -0.06f;
        Tube(vec3(0, 0.085f, from), length, radius, radius, s_.accent);
        Tube(vec3(0, 0.085f, from + length), 0.07f, radius, bell, s_.accent);
        Tube(vec3(0, 0.085f, from - 0.05f), 0.05f, radius * 1.25f, radius, s_.accent);
        for (const float z : {from + 0.06f, from + length - 0.04f})
            b_.Box(vec3(0, 0.055f, z), vec3(0.03f, 0.03f, 0.025f), s_.metal);
    }

    void SightPart() {
        switch (s_.sight) {
            case Sight::Iron:
                b_.Box(vec3(0, 0.035f, Muzzle() - 0.02f), vec3(0.008f, 0.03f, 0.012f), s_.accent);
                b_.Box(vec3(0, 0.05f, 0.05f), vec3(0.03f, 0.02f, 0.012f), s_.accent);
                break;
            case Sight::RedDot:
                b_.Box(vec3(0, 0.075f, 0.12f), vec3(0.045f, 0.05f, 0.07f), s_.accent);
                // The red plate sits at the housing's rear face and sticks out 2 mm towards the
                // shooter, otherwise it would be buried in the box.
                b_.Box(vec3(0, 0.08f, 0.085f), vec3(0.03f, 0.03f, 0.004f), Rgb(200, 40, 30));
                break;
            case Sight::Short:
                Scope(0.24f, 0.022f, 0.032f);
                break;
            case Sight::Long:
                Scope(0.36f, 0.025f, 0.04f);
                break;
            case Sight::Big:
                Scope(0.42f, 0.03f, 0.05f);
                b_.Box(vec3(0, 0.125f, 0.14f), vec3(0.03f, 0.03f, 0.03f), s_.accent);  // turrets
                b_.Box(vec3(0.04f, 0.085f, 0.14f), vec3(0.03f, 0.03f, 0.03f), s_.accent);
                break;
        }
    }

    void Bipod() {
        // The legs hang at 60% of the barrel, but at most 0.35 ahead of the receiver: a 0.5 barrel
        // puts them at 0.27 + 0.3 = 0.57, a 0.8 barrel at 0.62 instead of 0.75.
        const float at = kReceiverFront + std::min(s_.barrel * 0.6f, 0.35f);
        for (const float x : {-1.0f, 1.0f})
            b_.Limb(vec3(0, -0.05f, at), vec3(0.07f * x, -0.25f, at + 0.05f), 0.008f, 0.007f, 5, s_.accent);
    }

    const GunShape& s_;
    MeshBuilder b_;
    // Applied to every part, so a 0.55 barrel comes out 0.33 long in the model.
    const glm::mat4 base_ = glm::scale(glm::mat4(1.0f), vec3(0.6f));
};

GunShape Shape(Stock stock, Sight sight, Feed feed, Action action, float barrel, const vec3& stockColor,
               const vec3& metal, const vec3& accent) {
    // Bore, barrel count, rounds, brake and bipod stay at GunShape's defaults until the caller
    // sets them.
    GunShape shape;
    shape.stock = stock;
    shape.sight = sight;
    shape.feed = feed;
    shape.action = action;
    shape.barrel = barrel;
    shape.stockColor = stockColor;
    shape.metal = metal;
    shape.accent = accent;
    return shape;
}

void Add(ModelLibrary& library, const std::string& name, const GunShape& shape) {
    // The reference is held across AddMesh, so adding a mesh must not move the library's models.
    // The whole gun is one static part at the origin: nothing on it moves by itself.
    Model& model = library.AddModel(name);
    model.parts.push_back({library.AddMesh(GunBuilder(shape).Build()), vec3(0.0f), PartMotion::Static});
    library.Finish(model);
}

// These are computed at start-up in order of definition, so they have to stay above the art tables
// that copy them.
const vec3 kBlued = Rgb(52, 56, 66), kSteel = Rgb(120, 124, 130), kBlack = Rgb(30, 30, 34);
const vec3 kBrass = Rgb(176, 138, 62), kSilver = Rgb(178, 178, 184);

// Each armoury gun's own art, by its place in its list: stock and colours.
struct GunArt {
    Stock stock;
    vec3 stockColor, metal, accent;
};

// Position is the key: entry i dresses the i-th record of its list and becomes the model numbered
// i + 1. Reordering or inserting entries changes the look of existing guns; appending one adds a
// model.
const GunArt kRifleArt[] = {
    {Stock::Classic, Rgb(128, 80, 44), kBlued, kBlack},
    {Stock::Classic, Rgb(196, 150, 92), kSteel, Rgb(70, 70, 74)},
    {Stock::Classic, Rgb(98, 52, 30), kBlued, kBrass},
    {Stock::Skeleton, kBlack, kBlack, Rgb(60, 62, 66)},
    {Stock::Precision, Rgb(92, 110, 64), kBlued, Rgb(40, 44, 36)},
    {Stock::PistolGrip, Rgb(184, 160, 112), Rgb(64, 60, 54), Rgb(50, 46, 40)},
    {Stock::Precision, Rgb(72, 86, 112), Rgb(44, 48, 56), Rgb(26, 28, 34)},
};
const GunArt kShotgunArt[] = {
    {Stock::Classic, Rgb(206, 164, 108), kBlued, Rgb(40, 40, 44)},
    {Stock::Classic, Rgb(92, 50, 28), kBlued, kSilver},
    {Stock::Classic, Rgb(78, 96, 58), Rgb(60, 64, 60), kBlack},
    {Stock::PistolGrip, kBlack, kBlack, Rgb(64, 64, 70)},
    {Stock::Precision, Rgb(134, 110, 74), kBlued, Rgb(60, 50, 36)},
    {Stock::Skeleton, Rgb(176, 150, 104), Rgb(70, 66, 58), Rgb(44, 40, 34)},
};

float Number(const pugi::xml_node& record, const char* element) {
    // A missing or empty element counts as 0. Text such as "nan" can parse to a non-finite value,
    // which would slip through the later clamps and reach the cast of the magazine size to int, so
    // it becomes 0 too.
    const float value = record.child(element).text().as_float(0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

// The records of one list of the built-in inventory; none when it cannot be read
// (the game's own start-up check says why).
std::vector<WeaponRecordLooks> BuiltInRecords(const char* element) {
    std::vector<WeaponRecordLooks> records;
    const std::optional<std::string> text = Resources::LoadText("Weapon");
    pugi::xml_document document;
    if (!text || !document.load_buffer(text->data(), text->size())) return records;
    // A missing parent element yields an empty node and thus no records, with no check needed. The
    // values are matched to the struct's fields by position, so their order here has to follow the
    // struct's.
    for (const pugi::xml_node record : document.child("WeaponStore").child("Weapons").children(element))
        records.push_back({record.child("Type").text().as_string(), Number(record, "Damage"),
                           Number(record, "Range"), Number(record, "Accuracy"),
                           Number(record, "MagazineSize")});
    return records;
}

// The record decides the proportions, the art the stock and colours, so changing a gun's
// statistics in the inventory also changes its silhouette.
GunShape ShapeOf(const WeaponRecordLooks& record, bool shotgun, const GunArt& art) {
    const WeaponProportions p = ProportionsOf(record, shotgun);
    GunShape shape = Shape(art.stock, static_cast<Sight>(p.sight), static_cast<Feed>(p.feed),
                           static_cast<Action>(p.action), p.barrel, art.stockColor, art.metal, art.accent);
    shape.bore = p.bore;
    shape.rounds = p.rounds;
    shape.barrels = p.barrels;
    shape.muzzleBrake = p.muzzleBrake;
    shape.bipod = p.bipod;
    return shape;
}

// N is taken from the art table, so the table and not the inventory sets how many models are made:
// seven rifles and six shotguns. Records past the end of the table are ignored.
template <std::size_t N>
void ArmouryGuns(ModelLibrary& library, const char* element, bool shotgun, const GunArt (&art)[N],
                 const std::string& prefix) {
    const std::vector<WeaponRecordLooks> records = BuiltInRecords(element);
    // Every model the screens name exists, even for a list the resource lacks.
    for (std::size_t i = 0; i < N; ++i)
        Add(library, prefix + std::to_string(i + 1),
            ShapeOf(i < records.size() ? records[i] : WeaponRecordLooks{}, shotgun, art[i]));
}

// The store's rifles 1 to 5 are assault rifles; its snipers (6 to 10) long guns with big glass.
void StoreWeapons(ModelLibrary& library) {
    const vec3 rifleFurniture[] = {kBlack, Rgb(120, 72, 40), Rgb(70, 78, 56), Rgb(170, 148, 106),
                                   Rgb(58, 62, 74)};
    const Sight rifleSights[] = {Sight::Iron, Sight::Iron, Sight::RedDot, Sight::Short, Sight::Long};
    for (int p = 1; p <= 5; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        // Barrels grow from 0.38 to 0.54 and magazines from 14 to 22 rounds over the five, so a
        // higher number looks like a bigger gun. Only the second has a classic stock, without a
        // pistol grip.
        GunShape rifle =
            Shape(p == 2 ? Stock::Classic : Stock::PistolGrip, rifleSights[i], Feed::Box, Action::Semi,
                  0.34f + 0.04f * static_cast<float>(p), rifleFurniture[i], kBlack, Rgb(50, 50, 54));
        rifle.rounds = 12 + 2 * p;
        rifle.muzzleBrake = p >= 3;
        Add(library, "storeWeapon" + std::to_string(p), rifle);
    }
    const vec3 sniperFurniture[] = {Rgb(92, 110, 64), Rgb(64, 66, 70), Rgb(150, 128, 90), Rgb(110, 68, 40),
                                    Rgb(74, 88, 116)};
    for (int p = 1; p <= 5; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        // The fourth, storeWeapon9, stands apart: skeleton stock, semi-automatic and no bipod.
        // Barrels run from 0.64 to 0.8 and bores from 0.018 to 0.026, ending at the same upper
        // limits that ProportionsOf clamps to.
        GunShape sniper =
            Shape(p == 4 ? Stock::Skeleton : Stock::Precision, p <= 2 ? Sight::Long : Sight::Big, Feed::Box,
                  p == 4 ? Action::Semi : Action::Bolt, 0.6f + 0.04f * static_cast<float>(p),
                  sniperFurniture[i], Rgb(44, 46, 52), kBlack);
        sniper.rounds = 5 + p;
        sniper.bipod = p != 4;
        sniper.muzzleBrake = p >= 2;
        sniper.bore = 0.016f + 0.002f * static_cast<float>(p);
        Add(library, "storeWeapon" + std::to_string(5 + p), sniper);
    }
}

}  // namespace

WeaponProportions ProportionsOf(const WeaponRecordLooks& record, bool shotgun) {
    WeaponProportions p;
    // Matching is case-sensitive and looks anywhere in the type text. The tests below run in order
    // and the first hit wins; a type with none of the words is drawn as a bolt action.
    const auto has = [&](const char* word) { return record.type.find(word) != std::string::npos; };
    // Done before the action is chosen, since the barrel count and the bolt gun's feed depend on
    // it. Fractions are dropped, and a missing size, read as 0, counts as one round.
    p.rounds = std::clamp(static_cast<int>(record.magazine), 1, 30);
    if (has("Lever")) {
        p.action = static_cast<int>(Action::Lever);
        p.feed = static_cast<int>(Feed::Tube);
    } else if (has("Pump")) {
        p.action = static_cast<int>(Action::Pump);
        p.feed = static_cast<int>(Feed::Tube);
    } else if (has("Break")) {
        p.action = static_cast<int>(Action::Break);
        p.feed = static_cast<int>(Feed::Internal);
        p.barrels = p.rounds <= 2 ? 2 : 1;
    } else if (has("Semi")) {
        p.action = static_cast<int>(Action::Semi);
        p.feed = static_cast<int>(shotgun ? Feed::Tube : Feed::Box);
    } else {
        p.action = static_cast<int>(Action::Bolt);
        p.feed = static_cast<int>(p.rounds > 5 ? Feed::Box : Feed::Internal);
    }
    // A magnum's rounds come in a box whatever its action.
    if (shotgun && record.damage >= 150.0f) p.feed = static_cast<int>(Feed::Box);
    if (shotgun) {
        // Accuracy lengthens a shotgun's barrel and damage widens it: accuracy 60 and damage 120
        // give a barrel of 0.64, a bore of 0.021 and a red dot. Sight limits are tested from the
        // highest down.
        p.barrel = 0.4f + 0.004f * record.accuracy;
        p.bore = 0.015f + record.damage / 20000.0f;
        p.sight = static_cast<int>(record.accuracy >= 62.0f   ? Sight::Short
                                   : record.accuracy >= 55.0f ? Sight::RedDot
                                                              : Sight::Iron);
    } else {
        // For rifles the range sets the barrel: range 100 with damage 150 gives 0.66 and a bore of
        // 0.017, plus the bipod from the test below and the brake.
        p.barrel = 0.3f + 0.0036f * record.range;
        p.bore = 0.011f + record.damage / 25000.0f;
        p.sight = static_cast<int>(record.accuracy >= 95.0f   ? Sight::Big
                                   : record.accuracy >= 78.0f ? Sight::Long
                                                              : Sight::Short);
        p.bipod = record.range >= 100.0f;
    }
    // Extreme or missing statistics still give a plausible gun: a rifle's barrel stops growing at
    // a range of about 139, and its bore at a damage of 375.
    p.barrel = std::clamp(p.barrel, 0.3f, 0.8f);
    p.bore = std::clamp(p.bore, 0.01f, 0.026f);
    p.muzzleBrake = record.damage >= 150.0f;
    return p;
}

void AddWeaponModels(ModelLibrary& library) {
    // The element names are matched exactly, capital G in "ShotGun" included; a misspelt one would
    // find no records, and the guns would be built from default ones.
    ArmouryGuns(library, "Rifle", false, kRifleArt, "armouryRifle");
    ArmouryGuns(library, "ShotGun", true, kShotgunArt, "armouryShotgun");
    StoreWeapons(library);
}

}  // namespace ws::front
