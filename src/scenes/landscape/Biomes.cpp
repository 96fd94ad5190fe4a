#include "scenes/landscape/Biomes.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/BiomeCatalogue.h"

namespace ws::scenes::landscape {

namespace {

using animals::Species;
using game::content::BiomeCatalogue;
using game::content::CatalogueError;

Color Rgb(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

BiomeLook Grassland() {
    BiomeLook look{};
    look.biome = Biome::Grassland;
    look.name = "grassland";
    look.zenith = Rgb(78, 128, 200);
    look.horizon = Rgb(196, 216, 232);
    look.haze = Rgb(200, 216, 228);
    look.sunColor = Rgb(255, 246, 220);
    look.cloudColor = Rgb(250, 250, 252);
    look.sunPitch = 48.0f;
    look.sunYaw = -30.0f;
    look.cloudCover = 0.35f;
    look.fogDistanceScale = 1.35f;
    look.horizonKind = HorizonKind::Mountains;
    look.horizonColor = Rgb(112, 132, 150);
    look.horizonDegrees = 4.0f;
    look.lightColor = Rgb(255, 244, 226);
    look.lightIntensity = 1.0f;
    look.ambient = Rgb(112, 120, 130);
    look.flat = Rgb(92, 130, 56);
    look.flatVariant = Rgb(118, 142, 62);
    look.slope = Rgb(112, 96, 66);
    look.high = Rgb(120, 122, 112);
    look.shore = Rgb(150, 138, 98);
    look.hills = 10.0f;
    look.fieldRoll = 0.6f;
    look.ridge = 14.0f;
    look.river = true;
    look.pools = 0;
    look.water = Rgb(70, 110, 140);
    look.trees = {{{"broadleaf", 0.65f}, {"conifer", 0.35f}, {"broadleaf", 0.0f}}};
    look.forestTrees = 80;
    look.fieldTrees = 6;
    look.bushes = 60;
    look.rocks = 26;
    look.logs = 10;
    look.grassPatches = 9;
    look.reeds = 12;
    look.termiteMounds = 0;
    look.grassModel = "grassPatch";
    look.bushModel = "shrub";
    look.ambience = "ambience_meadow";
    return look;
}

BiomeLook Savanna() {
    BiomeLook look = Grassland();
    look.biome = Biome::Savanna;
    look.name = "savanna";
    look.zenith = Rgb(90, 140, 205);
    look.horizon = Rgb(226, 214, 186);
    look.haze = Rgb(228, 214, 182);
    look.sunColor = Rgb(255, 236, 196);
    look.cloudColor = Rgb(252, 248, 240);
    look.sunPitch = 62.0f;
    look.sunYaw = 40.0f;
    look.cloudCover = 0.15f;
    look.fogDistanceScale = 1.4f;
    look.horizonKind = HorizonKind::Hills;
    look.horizonColor = Rgb(150, 130, 104);
    look.horizonDegrees = 2.5f;
    look.lightColor = Rgb(255, 236, 200);
    look.lightIntensity = 1.1f;
    look.ambient = Rgb(132, 120, 104);
    look.flat = Rgb(176, 156, 86);
    look.flatVariant = Rgb(160, 146, 80);
    look.slope = Rgb(160, 112, 70);
    look.high = Rgb(150, 118, 86);
    look.shore = Rgb(170, 150, 110);
    look.hills = 5.0f;
    look.fieldRoll = 0.4f;
    look.ridge = 8.0f;
    look.river = false;
    look.pools = 1;
    look.water = Rgb(96, 116, 110);
    look.trees = {{{"acacia_tree", 0.8f}, {"thorn_bush_tree", 0.2f}, {"acacia_tree", 0.0f}}};
    look.forestTrees = 45;
    look.fieldTrees = 5;
    look.bushes = 40;
    look.rocks = 20;
    look.logs = 4;
    look.grassPatches = 7;
    look.reeds = 0;
    look.termiteMounds = 14;
    look.grassModel = "dryGrassPatch";
    look.bushModel = "thorn_shrub";
    look.ambience = "ambience_savanna";
    return look;
}

BiomeLook Wetland() {
    BiomeLook look = Grassland();
    look.biome = Biome::Wetland;
    look.name = "wetland";
    look.zenith = Rgb(104, 136, 168);
    look.horizon = Rgb(196, 206, 204);
    look.haze = Rgb(190, 204, 200);
    look.sunColor = Rgb(248, 244, 226);
    look.cloudColor = Rgb(236, 238, 240);
    look.sunPitch = 38.0f;
    look.sunYaw = 150.0f;
    look.cloudCover = 0.6f;
    look.fogDistanceScale = 1.3f;
    look.horizonKind = HorizonKind::TreeLine;
    look.horizonColor = Rgb(70, 92, 80);
    look.horizonDegrees = 3.0f;
    look.lightColor = Rgb(236, 238, 224);
    look.lightIntensity = 0.9f;
    look.ambient = Rgb(118, 128, 128);
    look.flat = Rgb(74, 112, 62);
    look.flatVariant = Rgb(96, 118, 58);
    look.slope = Rgb(88, 82, 60);
    look.high = Rgb(96, 100, 88);
    look.shore = Rgb(104, 96, 70);
    look.hills = 3.0f;
    look.fieldRoll = 0.35f;
    look.ridge = 5.0f;
    look.river = true;
    look.pools = 6;
    look.water = Rgb(64, 96, 104);
    look.trees = {{{"willow", 0.6f}, {"broadleaf", 0.4f}, {"willow", 0.0f}}};
    look.forestTrees = 90;
    look.fieldTrees = 4;
    look.bushes = 50;
    look.rocks = 12;
    look.logs = 14;
    look.grassPatches = 8;
    look.reeds = 70;
    look.termiteMounds = 0;
    look.ambience = "ambience_marsh";
    return look;
}

BiomeLook Autumn() {
    BiomeLook look = Grassland();
    look.biome = Biome::Autumn;
    look.name = "autumn evening";
    look.zenith = Rgb(70, 84, 140);
    look.horizon = Rgb(236, 170, 118);
    look.haze = Rgb(214, 168, 132);
    look.sunColor = Rgb(255, 180, 110);
    look.cloudColor = Rgb(240, 196, 170);
    look.sunPitch = 14.0f;
    look.sunYaw = 240.0f;
    look.cloudCover = 0.45f;
    look.fogDistanceScale = 1.5f;
    look.horizonKind = HorizonKind::Mountains;
    look.horizonColor = Rgb(96, 84, 100);
    look.horizonDegrees = 5.0f;
    look.lightColor = Rgb(255, 196, 140);
    look.lightIntensity = 0.95f;
    look.ambient = Rgb(116, 100, 104);
    look.flat = Rgb(128, 118, 60);
    look.flatVariant = Rgb(150, 112, 52);
    look.slope = Rgb(110, 84, 58);
    look.high = Rgb(112, 106, 100);
    look.shore = Rgb(140, 120, 86);
    look.hills = 14.0f;
    look.fieldRoll = 0.7f;
    look.ridge = 18.0f;
    look.river = true;
    look.pools = 0;
    look.water = Rgb(84, 86, 110);
    look.trees = {{{"autumn_tree", 0.55f}, {"conifer", 0.25f}, {"golden_tree", 0.2f}}};
    look.forestTrees = 90;
    look.fieldTrees = 6;
    look.bushes = 55;
    look.rocks = 30;
    look.logs = 16;
    look.grassPatches = 8;
    look.reeds = 8;
    look.termiteMounds = 0;
    look.grassModel = "dryGrassPatch";
    look.bushModel = "autumn_shrub";
    look.ambience = "ambience_evening";
    return look;
}

// The looks the scene builders paint, by the name a biome row's "look" gives.
std::optional<BiomeLook> PaintedLook(std::string_view name) {
    for (BiomeLook (*paint)() : {Grassland, Savanna, Wetland, Autumn}) {
        BiomeLook look = paint();
        if (name == look.name) return look;
    }
    return std::nullopt;
}

// The code names the first rows (Biome::Grassland...): they keep their places.
constexpr std::array<std::string_view, 4> kNamedInCode = {"grassland", "savanna", "wetland",
                                                          "autumn evening"};

BiomeLook RowLook(const game::content::BiomeRow& row, std::size_t index) {
    const std::string_view file = BiomeCatalogue::kFile;
    const int number = static_cast<int>(index) + 1;
    if (index < kNamedInCode.size() && row.name != kNamedInCode[index])
        throw CatalogueError::At(file, number, "name",
                                 "is \"" + row.name + "\" where \"" + std::string(kNamedInCode[index]) +
                                     "\" belongs (the first rows keep their order: grassland, savanna, "
                                     "wetland, autumn evening; new biomes come after)");
    std::optional<BiomeLook> look = PaintedLook(row.look);
    if (!look)
        throw CatalogueError::At(
            file, number, "look",
            "unknown look \"" + row.look + "\" (one of grassland, savanna, wetland, autumn evening)");
    look->biome = static_cast<Biome>(index);
    look->name = row.name.c_str();
    return *look;
}

// The looks of the catalogue in play, derived again whenever another is put in play.
const std::vector<BiomeLook>& Looks() {
    static std::mutex deriving;
    static std::vector<BiomeLook> looks;
    static int builtFrom = -1;
    const std::lock_guard<std::mutex> lock(deriving);
    const int generation = BiomeCatalogue::Generation();
    if (builtFrom != generation) {
        const auto& rows = BiomeCatalogue::Current().Rows();
        std::vector<BiomeLook> derived;
        for (std::size_t i = 0; i < rows.size(); ++i) derived.push_back(RowLook(rows[i], i));
        looks = std::move(derived);
        builtFrom = generation;
    }
    return looks;
}

}  // namespace

const BiomeLook& Look(Biome biome) {
    const std::vector<BiomeLook>& looks = Looks();
    const auto row = static_cast<std::size_t>(biome);
    if (row >= looks.size()) throw std::out_of_range("no biome row " + std::to_string(row + 1));
    return looks[row];
}

int BiomeCount() {
    return static_cast<int>(Looks().size());
}

bool Fits(Species species, Biome biome) {
    Look(biome);  // a biome beyond the catalogue is an error, not a fit
    return BiomeCatalogue::Current().Rows()[static_cast<std::size_t>(biome)].Holds(
        animals::Info(species).name);
}

std::optional<Biome> BiomeByName(std::string_view name) {
    const std::vector<BiomeLook>& looks = Looks();
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (name == looks[i].name) return static_cast<Biome>(i);
    return std::nullopt;
}

void CheckBiomes() {
    Looks();
}

}  // namespace ws::scenes::landscape
