/*
 * Converts one biome's look from JSON into the typed BiomeLook. BiomeLook::Read hands the sky,
 * light, ground and plants groups to one function each, and all of them fill the same struct.
 * Small helpers do the checking: a value outside its range throws an error that names the field
 * and is never clamped. The limits in this code therefore decide what a biome row may contain. A
 * throw abandons the half-filled struct, so callers see only complete looks.
 */
#include "game/content/BiomeLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <utility>

#include "game/content/FieldReader.h"

namespace ws::game::content {

namespace {

// Colours are written as the painter picks them: [red, green, blue], each 0 to 255.
bool IsChannel(const nlohmann::json& value) {
    // The type is tested before the value is read. Negative numbers and fractions are not
    // unsigned, so -1 and 127.5 are refused, as is 256 by the limit.
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= 255;
}

Color Rgb(const FieldReader& group, std::string_view name) {
    const nlohmann::json& value = group.Field(name);
    // The tests run from left to right: the value is known to be an array of three before its
    // entries are looked at, which the indexing below relies on.
    if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), IsChannel))
        throw group.Error(name, "should be [red, green, blue], each a whole number from 0 to 255");
    const auto channel = [&](std::size_t i) {
        // Scales 0 to 255 onto 0 to 1, so [255, 51, 0] becomes 1.0, 0.2 and 0.0. Alpha is not
        // written in the data and is fixed at 1.
        return static_cast<float>(value[i].get<std::uint64_t>()) / 255.0f;
    };
    return Color{channel(0), channel(1), channel(2), 1.0f};
}

// Streaming a float drops trailing zeros, so a limit reads "90" in a message where std::to_string
// would give "90.000000".
std::string Plain(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both limits are allowed values: a cloudCover of exactly 0 or 1 passes, 1.01 throws.
float Within(const FieldReader& group, std::string_view name, float least, float most) {
    const float value = group.Number(name);
    if (value < least || value > most)
        throw group.Error(name, "should be from " + Plain(least) + " to " + Plain(most));
    return value;
}

// Enough for any landscape; more would only slow the build of a level.
constexpr int kMostProps = 2000;

int Count(const FieldReader& group, std::string_view name) {
    const int value = group.Integer(name, 0);
    if (value > kMostProps) throw group.Error(name, "should be from 0 to " + std::to_string(kMostProps));
    return value;
}

std::string Name(const FieldReader& group, std::string_view name) {
    std::string text = group.String(name);
    if (text.empty()) throw group.Error(name, "should not be empty");
    return text;
}

HorizonKind Skyline(const FieldReader& sky) {
    // A new kind needs an entry here, the array's size raised and its name added to the error text
    // below, which lists the names by hand.
    constexpr std::array<std::pair<std::string_view, HorizonKind>, 4> kKinds = {
        {{"none", HorizonKind::None},
         {"mountains", HorizonKind::Mountains},
         {"treeLine", HorizonKind::TreeLine},
         {"hills", HorizonKind::Hills}}};
    const std::string kind = sky.String("horizonKind");
    for (const auto& [name, value] : kKinds)
        if (kind == name) return value;
    throw sky.Error("horizonKind", "unknown kind \"" + kind + "\" (none, mountains, treeLine or hills)");
}

void ReadSky(const FieldReader& sky, BiomeLook& look) {
    look.zenith = Rgb(sky, "zenith");
    look.horizon = Rgb(sky, "horizon");
    look.haze = Rgb(sky, "haze");
    look.sunColor = Rgb(sky, "sunColor");
    look.cloudColor = Rgb(sky, "cloudColor");
    look.sunPitch = Within(sky, "sunPitch", -90.0f, 90.0f);
    look.sunYaw = Within(sky, "sunYaw", -360.0f, 360.0f);
    look.cloudCover = Within(sky, "cloudCover", 0.0f, 1.0f);
    // Has no upper limit, but 0 is refused, as it would shrink the distance to nothing.
    look.fogDistanceScale = sky.Positive("fogDistanceScale");
    look.horizonKind = Skyline(sky);
    look.horizonColor = Rgb(sky, "horizonColor");
    look.horizonDegrees = Within(sky, "horizonDegrees", 0.0f, 45.0f);
}

void ReadLight(const FieldReader& light, BiomeLook& look) {
    look.lightColor = Rgb(light, "color");
    look.lightIntensity = Within(light, "intensity", 0.0f, 8.0f);
    look.ambient = Rgb(light, "ambient");
}

void ReadGround(const FieldReader& ground, BiomeLook& look) {
    look.flat = Rgb(ground, "flat");
    look.flatVariant = Rgb(ground, "flatVariant");
    look.slope = Rgb(ground, "slope");
    look.high = Rgb(ground, "high");
    look.shore = Rgb(ground, "shore");
    look.hills = Within(ground, "hills", 0.0f, 100.0f);
    look.fieldRoll = Within(ground, "fieldRoll", 0.0f, 10.0f);
    look.ridge = Within(ground, "ridge", 0.0f, 100.0f);
    look.river = ground.Boolean("river");
    look.pools = ground.Integer("pools", 0);
    // Pools have a much lower limit of their own than the plants and rocks, which go through
    // Count.
    if (look.pools > 12) throw ground.Error("pools", "should be from 0 to 12");
    look.water = Rgb(ground, "water");
}

// Each kind of tree as [model, share]; the shares add up to 1, and the first kind
// stands in wherever rounding leaves a roll above their sum.
std::vector<TreeKind> ReadTrees(const FieldReader& plants) {
    const nlohmann::json& list = plants.List("trees");
    std::vector<TreeKind> trees;
    float sum = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& kind = list[i];
        const bool pair = kind.is_array() && kind.size() == 2 && kind[0].is_string() &&
                          !kind[0].get<std::string>().empty() && kind[1].is_number();
        // The share is read only once the entry is known to be a pair; asking a string for a
        // double would throw the JSON library's error instead of the one below. The 0 stands in
        // for a malformed entry.
        const double share = pair ? kind[1].get<double>() : 0.0;
        if (!pair || !(share > 0.0 && share <= 1.0))
            throw plants.Error("trees[" + std::to_string(i) + "]",
                               "should be [model, share] with a share above 0 and at most 1");
        trees.push_back({kind[0].get<std::string>(), static_cast<float>(share)});
        // Adds the shares as stored, after rounding to float, so the check below sees the same
        // numbers the look carries.
        sum += trees.back().share;
    }
    // The tolerance allows for rounded shares: three of 0.3333 add up to 0.9999 and pass, three of
    // 0.33 give 0.99 and fail. An empty list sums to 0 and fails too, so a look that was read has
    // at least one kind to serve as the first.
    if (std::fabs(sum - 1.0f) > 0.001f) throw plants.Error("trees", "shares should add up to 1");
    return trees;
}

void ReadPlants(const FieldReader& plants, BiomeLook& look) {
    look.trees = ReadTrees(plants);
    look.forestTrees = Count(plants, "forestTrees");
    look.fieldTrees = Count(plants, "fieldTrees");
    look.bushes = Count(plants, "bushes");
    look.rocks = Count(plants, "rocks");
    look.logs = Count(plants, "logs");
    look.grassPatches = Count(plants, "grassPatches");
    look.reeds = Count(plants, "reeds");
    look.termiteMounds = Count(plants, "termiteMounds");
    // Both model names are required even when the counts above are 0.
    look.grassModel = Name(plants, "grassModel");
    look.bushModel = Name(plants, "bushModel");
}

}  // namespace

BiomeLook BiomeLook::Read(const FieldReader& look) {
    BiomeLook read{};
    ReadSky(look.InsideObject("sky"), read);
    ReadLight(look.InsideObject("light"), read);
    ReadGround(look.InsideObject("ground"), read);
    ReadPlants(look.InsideObject("plants"), read);
    // The ambience sits beside the four groups in the JSON, not inside one, so it is read from the
    // look itself.
    read.ambience = Name(look, "ambience");
    return read;
}

}  // namespace ws::game::content
