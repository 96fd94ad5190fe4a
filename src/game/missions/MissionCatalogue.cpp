/*
 * Turns the JSON mission list into checked rows and hands out the catalogue in force. Parsing
 * reads the count, then each row through a field reader that knows its own path, and last compares
 * the rows with one another. The first problem found throws CatalogueDamaged with the place it was
 * found, so a partly read catalogue never reaches a caller. Asking for the current catalogue gives
 * the replacement if one is set, and otherwise the built-in resource, which is parsed on first
 * need and then kept.
 */
#include "game/missions/MissionCatalogue.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Resources.h"

namespace ws::game::missions {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kResourceName = "missions";
// Poses closer than this round the ring would put two missions' players side by side.
constexpr float kMinPoseGapDegrees = 5.0f;
// Upper bound of the whole numbers read here. It fits an int, so the final cast in Int loses
// nothing, and as a float it is still exact.
constexpr int kLargest = 1'000'000;

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw CatalogueDamaged(std::string(MissionCatalogue::kFileName) + ": " + where + what);
}

// Reads the fields of one JSON object, naming each by its path in the errors.
class FieldReader {
  public:
    FieldReader(const Json& object, std::string where, std::string prefix = {})
        : object(object), where(std::move(where)), prefix(std::move(prefix)) {}

    const Json& Field(const std::string& key) const {
        const auto found = object.find(key);
        if (found == object.end()) Fail(key, "is missing");
        return *found;
    }
    // Accepts least to kLargest, both included. A value written as 2.0 is refused, because the
    // parser stores it as a floating-point number. The clamp comes before the cast to signed:
    // 18446744073709551615 would turn into -1, but becomes 1000001 here and fails the range test,
    // while the message still shows the number as written.
    int Int(const std::string& key, int least) const {
        const Json& value = Field(key);
        if (!value.is_number_integer()) Fail(key, "must be a whole number, not " + Shown(value));
        // Positive numbers parse unsigned; anything past the largest is refused below either way.
        const long long number = value.is_number_unsigned()
                                     ? static_cast<long long>(std::min<unsigned long long>(
                                           value.get<unsigned long long>(), kLargest + 1ULL))
                                     : value.get<long long>();
        if (number < least || number > kLargest)
            Fail(key, "is " + value.dump() + ", outside " + std::to_string(least) + " to " +
                          std::to_string(kLargest));
        return static_cast<int>(number);
    }
    float Number(const std::string& key, float least, float below) const {
        const Json& value = Field(key);
        if (!value.is_number()) Fail(key, "must be a number, not " + Shown(value));
        const double number = value.get<double>();
        // The upper bound is excluded, so a ring angle of 0 passes while 360, the same direction,
        // is refused.
        if (!(number >= least && number < below))
            Fail(key, "is " + value.dump() + ", outside " + Text(least) + " to below " + Text(below));
        return static_cast<float>(number);
    }
    bool Bool(const std::string& key) const {
        const Json& value = Field(key);
        if (!value.is_boolean()) Fail(key, "must be true or false, not " + Shown(value));
        return value.get<bool>();
    }
    std::string String(const std::string& key) const {
        const Json& value = Field(key);
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(key, "must be a text that is not empty, not " + Shown(value));
        return value.get<std::string>();
    }
    // The nested reader carries the longer prefix, so a bad "cash" inside "reward" is reported as
    // "reward.cash" with the same row in front.
    FieldReader Object(const std::string& key) const {
        const Json& value = Field(key);
        if (!value.is_object()) Fail(key, "must be an object, not " + Shown(value));
        return FieldReader(value, where, prefix + key + ".");
    }
    const Json& Array(const std::string& key) const {
        const Json& value = Field(key);
        if (!value.is_array()) Fail(key, "must be a list, not " + Shown(value));
        return value;
    }
    std::vector<std::string> Strings(const std::string& key) const {
        std::vector<std::string> texts;
        for (const Json& item : Array(key)) {
            if (!item.is_string() || item.get<std::string>().empty())
                Fail(key, "must hold texts that are not empty, not " + Shown(item));
            texts.push_back(item.get<std::string>());
        }
        return texts;
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        Refuse(where, "field \"" + prefix + key + "\" " + what);
    }
    const Json& Raw() const { return object; }

  private:
    static std::string Shown(const Json& value) {
        const std::string text = value.dump();
        return text.size() > 40 ? text.substr(0, 40) + "..." : text;
    }
    static std::string Text(float value) {
        // std::to_string writes six decimals: 360 comes out as "360.000000", loses its zeros down
        // to "360." and then the point. The point stops the loop, so zeros of the whole part stay.
        std::string text = std::to_string(value);
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    }

    // Held by reference, so the parsed document must outlive each reader made from it, nested ones
    // included.
    const Json& object;
    std::string where;
    std::string prefix;
};

StarTest ReadStar(const FieldReader& row, const std::string& key) {
    const FieldReader star = row.Object(key);
    struct Named {
        const char* name;
        StarTest::Kind kind;
    };
    constexpr Named kKinds[] = {{"timeAtMost", StarTest::Kind::TimeAtMost},
                                {"healthAtLeast", StarTest::Kind::HealthAtLeast},
                                {"headShotsAtLeast", StarTest::Kind::HeadShotsAtLeast}};
    // Checked before the search, since with two tests in the object the loop would silently take
    // whichever comes first in kKinds.
    if (star.Raw().size() != 1)
        row.Fail(key, "must hold exactly one of timeAtMost, healthAtLeast, headShotsAtLeast");
    for (const Named& named : kKinds)
        if (star.Raw().contains(named.name))
            return StarTest{named.kind, star.Number(named.name, 0.0f, static_cast<float>(kLargest))};
    // Reached when the single field has an unknown name. Fail does not return, so no value
    // follows.
    row.Fail(key, "must hold exactly one of timeAtMost, healthAtLeast, headShotsAtLeast");
}

// A row without a gate must say so with an explicit null, because Field refuses a missing
// "gateAfter". The range is inclusive and must lie within the catalogue's count.
std::optional<ChapterGate> ReadGate(const FieldReader& row, int count) {
    if (row.Field("gateAfter").is_null()) return std::nullopt;
    const FieldReader gate = row.Object("gateAfter");
    ChapterGate read{gate.Int("first", 1), gate.Int("last", 1), gate.Int("needed", 0)};
    if (read.last > count)
        gate.Fail("last", "names mission " + std::to_string(read.last) + ", past the last one");
    if (read.first > read.last) gate.Fail("first", "comes after \"gateAfter.last\"");
    // Three stars are the most a mission gives: a gate over missions 1 to 5 may ask for 15 at
    // most, or it could never open.
    if (read.needed > 3 * (read.last - read.first + 1))
        gate.Fail("needed", "asks more stars than those missions give");
    return read;
}

MissionRow ReadRow(const Json& item, int index, int count) {
    const std::string where = "row " + std::to_string(index) + ": ";
    if (!item.is_object()) Refuse(where, "must be an object");
    const FieldReader row(item, where);
    MissionRow read;
    read.number = row.Int("number", 1);
    // The number must equal the row's place in the list, which lets Find index the rows directly
    // instead of searching.
    if (read.number != index)
        row.Fail("number",
                 "is " + std::to_string(read.number) + ", but missions are numbered from 1 with no gap");
    read.killTarget = row.Int("killTarget", 1);
    read.timeLimit = row.Int("timeLimit", 1);
    const std::vector<std::string> lines = row.Strings("objectives");
    if (lines.size() != 2) row.Fail("objectives", "must hold two lines, not " + std::to_string(lines.size()));
    read.objectives = {lines[0], lines[1]};
    const FieldReader reward = row.Object("reward");
    read.reward = {reward.Int("cash", 0), reward.Int("gold", 0)};
    read.starTwo = ReadStar(row, "starTwo");
    read.starThree = ReadStar(row, "starThree");
    read.asksForRating = row.Bool("asksForRating");
    read.gateAfter = ReadGate(row, count);
    const FieldReader place = row.Object("place");
    read.place = {place.Int("chapter", 1), place.String("biome"), place.Number("ringAngle", 0.0f, 360.0f)};
    read.beasts = row.Strings("beasts");
    // One enemy more than the kill target stands in the camp, and one at least is a soldier.
    if (static_cast<int>(read.beasts.size()) > read.killTarget)
        row.Fail("beasts", "lists more beasts than \"killTarget\"");
    read.crates = row.Bool("crates");
    return read;
}

// Takes the shorter way round: 358 and 2 differ by 356, so the gap is 4. Both angles must lie from
// 0 to below 360, as ReadRow makes sure.
float RingGap(float a, float b) {
    const float gap = std::fabs(a - b);
    return std::min(gap, 360.0f - gap);
}

// Compares each row with the ones before it, so a pair is tested once and the later mission gets
// the blame. A gap of exactly kMinPoseGapDegrees passes.
void CheckPlacesFree(const std::vector<MissionRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (RingGap(rows[i].place.ringAngle, rows[j].place.ringAngle) < kMinPoseGapDegrees)
                Refuse("row " + std::to_string(i + 1) + ": ",
                       "field \"place.ringAngle\" stands within " +
                           std::to_string(static_cast<int>(kMinPoseGapDegrees)) + " degrees of mission " +
                           std::to_string(j + 1) + "'s place");
}

// A chapter is played in one landscape: its first mission says which.
void CheckChaptersShareLandscape(const std::vector<MissionRow>& rows) {
    // Rows of one chapter need not stand together in the list. A mismatch throws at once, so the
    // earlier rows of a chapter already agree with its first.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (rows[j].place.chapter == rows[i].place.chapter &&
                rows[j].place.biome != rows[i].place.biome) {
                Refuse("row " + std::to_string(i + 1) + ": ",
                       "field \"place.biome\" is \"" + rows[i].place.biome + "\", but chapter " +
                           std::to_string(rows[i].place.chapter) + " is played in \"" + rows[j].place.biome +
                           "\"");
            }
}

// A static inside the function is built on first use, so it is ready even for a call made during
// static initialisation.
std::optional<MissionCatalogue>& Replacement() {
    static std::optional<MissionCatalogue> replacement;
    return replacement;
}

}  // namespace

// Limits count as met when reached exactly: with a limit of 90, a time of 90 passes and 90.5 does
// not.
bool StarTest::Met(const WinRecord& win) const {
    // A NaN per cent (a maximum of 0) compares false, so a health test is not met.
    switch (kind) {
        case Kind::TimeAtMost:
            return win.timeUsed <= limit;
        case Kind::HealthAtLeast:
            return win.healthPercent >= limit;
        case Kind::HeadShotsAtLeast:
            return static_cast<float>(win.headShots) >= limit;
    }
    return false;
}

MissionCatalogue MissionCatalogue::Parse(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Turns the parser's exception into CatalogueDamaged, so bad syntax and bad fields reach
        // the caller as one type.
        Refuse("", "not valid JSON (byte " + std::to_string(error.byte) + ")");
    }
    if (!root.is_object()) Refuse("", "the top level must be an object");
    const FieldReader top(root, "");
    const int count = top.Int("count", 1);
    const Json& listed = top.Array("missions");
    // Must hold before the rows are read, because ReadGate uses the count to decide whether a
    // gate's last mission exists.
    if (listed.size() != static_cast<std::size_t>(count))
        top.Fail("count", "says " + std::to_string(count) + " but " + std::to_string(listed.size()) +
                              " missions are listed");
    MissionCatalogue catalogue;
    for (std::size_t i = 0; i < listed.size(); ++i)
        catalogue.rows.push_back(ReadRow(listed[i], static_cast<int>(i + 1), count));
    CheckPlacesFree(catalogue.rows);
    CheckChaptersShareLandscape(catalogue.rows);
    return catalogue;
}

// The replacement is looked up on each call, so a change shows at the next one. If loading the
// built-in text throws, the static stays unset and the next call tries again.
const MissionCatalogue& MissionCatalogue::Current() {
    if (const std::optional<MissionCatalogue>& replaced = Replacement()) return *replaced;
    static const MissionCatalogue builtIn = [] {
        const std::optional<std::string> text = Resources::LoadText(kResourceName);
        if (!text) Refuse("", "the built-in resource is missing");
        return Parse(*text);
    }();
    return builtIn;
}

// Takes over a catalogue that is already parsed. References and row pointers taken from an earlier
// replacement must not be used afterwards.
void MissionCatalogue::Replace(MissionCatalogue catalogue) {
    Replacement() = std::move(catalogue);
}

void MissionCatalogue::RestoreBuiltIn() {
    Replacement().reset();
}

// Gives null for a number outside the catalogue, so callers must test the result. The pointer
// leads into this catalogue's own rows and is good only as long as they are.
const MissionRow* MissionCatalogue::Find(int mission) const {
    if (mission < kFirstMission || mission > Count()) return nullptr;
    return &rows[static_cast<std::size_t>(mission - kFirstMission)];
}

}  // namespace ws::game::missions
