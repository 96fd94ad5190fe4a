/*
 * Turns weapon inventories into XML text and back, and moves that text to and from disk. Both the
 * shipped resource and a file on disk end in Parse, which checks size, syntax, document type, root
 * and depth before it converts a single record, so a caller gets a whole inventory or an
 * exception. Saving runs the other way: Write builds the text by hand, and WriteFile puts it under
 * a temporary name and renames it into place. The element names used for reading and writing must
 * stay the same on both sides. No state is kept between calls.
 */
#include "game/weapons/WeaponInventory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Resources.h"

namespace ws::game {

namespace fs = std::filesystem;

namespace {

// The declared encoding holds because AppendText turns every character past ASCII into a
// reference.
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="us-ascii"?>)";
constexpr std::string_view kRootOpen =
    R"(<WeaponStore xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)";

// ---- reading ------------------------------------------------------------------

std::string_view Trimmed(std::string_view text) {
    // The four characters XML counts as white space.
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    // Blank text has no first character to measure from, so it returns an empty view. Otherwise "
    // 12 " has its first character at 1 and its last at 2, giving a length of 2.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Quotes at most 40 bytes of the value, so a corrupted element cannot fill the message. Being
// noreturn, it lets the readers end on a call to it without a return value.
[[noreturn]] void Bad(std::string_view element, std::string_view value) {
    throw InventoryDamaged("<" + std::string(element) + "> holds \"" + std::string(value).substr(0, 40) +
                           "\", not a value of its type");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number forms the standard .NET serializer reads, and no more: an integer is an
// optional sign and digits; a float that, with an optional fraction and exponent, or
// one of its three words for the values that are no number.
std::int32_t ReadInt(const pugi::xml_node& node) {
    // The view points into the document's own memory, so it is good only while the document lives.
    std::string_view text = Trimmed(node.child_value());
    const std::string_view original = text;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // A sign must be followed directly by a digit. Without this, "+-5" would lose its plus
        // below and be read as -5.
        if (text.size() < 2 || !IsDigit(text[1])) Bad(node.name(), original);
        // from_chars takes a leading minus but not a leading plus.
        if (text.front() == '+') text.remove_prefix(1);
    }
    if (text.empty()) Bad(node.name(), original);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a number past 32 bits, such as 3000000000, and one with something left over, such as
    // "12abc" or "1.5".
    if (error != std::errc() || end != text.data() + text.size()) Bad(node.name(), original);
    return value;
}

// Sign, digits with at most one point (at least one digit), then an optional exponent.
bool IsDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent = 0;
        while (at < text.size() && IsDigit(text[at])) ++at, ++exponent;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (exponent == 0) return false;
    }
    // Anything left over fails the text: "1.2.3" stops at the second point, at position 3 of 5.
    return at == text.size();
}

float ReadFloat(const pugi::xml_node& node) {
    const std::string_view text = Trimmed(node.child_value());
    // The three words must match exactly, letter case included.
    if (text == "INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    // from_chars alone would also accept "inf" and "nan" in any letter case, so the form is
    // checked first. This also guarantees that text is not empty for the front() calls below.
    if (!IsDecimal(text)) Bad(node.name(), text);
    const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size()) return value;
    // Too small for a float reads as the nearest one (zero); too large is refused.
    const std::size_t exponent = digits.find_first_of("eE");
    // from_chars reports too large and too small with the same error, so the exponent's sign tells
    // them apart: "1e-60" becomes zero, "1e60" is refused.
    const bool tiny = exponent != std::string_view::npos && digits.substr(exponent + 1).starts_with('-');
    // Keeps the sign, so "-1e-60" gives negative zero.
    if (error == std::errc::result_out_of_range && tiny) return text.front() == '-' ? -0.0f : 0.0f;
    Bad(node.name(), text);
}

// Takes the two words in lower case and the digits 1 and 0; "True" is refused, and so is an empty
// element.
bool ReadBool(const pugi::xml_node& node) {
    const std::string_view text = Trimmed(node.child_value());
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Bad(node.name(), text);
}

// Fields may come in any order. An unknown element is skipped, a missing one leaves the default
// that Weapons gives it, and of a repeated one the last counts. Name and Type are taken untrimmed;
// the numbers and flags go through readers that throw on a bad value.
Weapons ReadRecord(const pugi::xml_node& record) {
    Weapons weapon;
    for (const pugi::xml_node& field : record.children()) {
        // Children also include text and comments, which carry no field.
        if (field.type() != pugi::node_element) continue;
        const std::string_view name = field.name();
        if (name == "Name")
            weapon.Name = field.child_value();
        else if (name == "Type")
            weapon.Type = field.child_value();
        else if (name == "MaxPower")
            weapon.maxPower = ReadInt(field);
        else if (name == "Damage")
            weapon.damage = ReadFloat(field);
        else if (name == "Range")
            weapon.range = ReadFloat(field);
        else if (name == "Accuracy")
            weapon.accuracy = ReadFloat(field);
        else if (name == "MagazineSize")
            weapon.ammo_Capacity = ReadFloat(field);
        else if (name == "Equiped")
            weapon.equiped = ReadBool(field);
        else if (name == "Bought")
            weapon.buy = ReadBool(field);
        else if (name == "Price")
            weapon.price = ReadInt(field);
    }
    return weapon;
}

// Walks the tree with its own stack instead of recursion, so a very deep document cannot exhaust
// the call stack. The root counts as level 1, so a Name inside a Rifle is at level 4 and an
// element at level 9 throws.
void CheckDepth(const pugi::xml_node& root) {
    std::vector<std::pair<pugi::xml_node, int>> open{{root, 1}};
    while (!open.empty()) {
        // Copies the entry, because pop_back ends the life of the one on the stack.
        auto [node, depth] = open.back();
        open.pop_back();
        if (depth > WeaponInventory::kMaxDepth)
            throw InventoryDamaged("elements nested deeper than " +
                                   std::to_string(WeaponInventory::kMaxDepth) + " levels");
        for (const pugi::xml_node& child : node.children())
            if (child.type() == pugi::node_element) open.emplace_back(child, depth + 1);
    }
}

// ---- writing ------------------------------------------------------------------

// Next code point of UTF-8 text; a byte that does not start a valid sequence
// stands for itself as U+FFFD so that nothing unwritable reaches the file.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // char may be signed, which would make bytes from 0x80 up negative and spoil the comparisons
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must keep at below the text's size; each path moves it on by at least one byte,
    // so a loop over the text comes to an end.
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The lead byte's low bits start the code point and each following byte adds six. For C3
        // A9, 0x03 shifted by six is 0xC0, and with 0x29 added it gives U+00E9.
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The sequence is cut off by the end of the text; checking here keeps the loop below from
    // reading past it.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead byte, since the one that broke the sequence may be a good
            // character: C3 41 gives U+FFFD and then "A".
            ++at;
            return 0xFFFD;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length; the first two entries are
    // never used.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses sequences longer than needed, values past the end of Unicode and surrogate halves.
    // C0 80 decodes to 0, which is below 0x80, so it is refused, and each of its two bytes comes
    // out as U+FFFD.
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += static_cast<std::size_t>(length);
    return point;
}

void AppendReference(std::string& out, char32_t point) {
    // Eight hex digits hold any 32-bit value, so the conversion cannot run out of room. U+00E9 is
    // written as "&#xe9;".
    char digits[8];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(point), 16);
    (void)error;
    out += "&#x";
    out.append(digits, end);
    out += ';';
}

// Element text in ASCII: markup escaped, everything past ASCII (and the control
// characters a reader would drop or refuse) as character references.
void AppendText(std::string& out, std::string_view text) {
    // A reader drops element text that is only white space, so such a string
    // goes out as references, which it keeps.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        // An empty string also arrives here and adds nothing.
        for (char c : text) AppendReference(out, static_cast<unsigned char>(c));
        return;
    }
    for (std::size_t at = 0; at < text.size();) {
        // Moves at past the character, which is why the loop header has no step of its own.
        char32_t point = NextCodePoint(text, at);
        switch (point) {
            case '&':
                out += "&amp;";
                // Goes on with the for loop, past the code below the switch that would write the
                // character a second time.
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            default:
                break;
        }
        const bool xmlChar = point == '\t' || point == '\n' || point == '\r' || point >= 0x20;
        // XML 1.0 has no way to write these characters, not even as references, so they are
        // replaced.
        if (!xmlChar || point == 0xFFFE || point == 0xFFFF) point = 0xFFFD;
        // A bare carriage return would be read back as a newline, since XML readers normalise line
        // ends; a reference survives. What remains lies between 0x20 and 0x7E and fits a plain
        // char.
        if (point >= 0x7F || point == '\r' || point == '\t' || point == '\n')
            AppendReference(out, point);
        else
            out += static_cast<char>(point);
    }
}

// Pass escape as false only for text that cannot hold markup, such as numbers and the two truth
// words.
void AppendElement(std::string& out, std::string_view name, std::string_view value, bool escape) {
    out += "      <";
    out += name;
    out += '>';
    if (escape)
        AppendText(out, value);
    else
        out += value;
    out += "</";
    out += name;
    out += ">\n";
}

// The shortest text that reads back as the same value; the values that are no
// number in the serializer's words, which its reader takes.
std::string FloatText(float value) {
    // to_chars would write "nan" and "inf" in lower case, which ReadFloat refuses.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char digits[32];
    // For example 0.1f becomes "0.1", not "0.100000001". The longest shortest form of a float is
    // far below 32 characters.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    return std::string(digits, end);
}

// The order of the elements is part of the file's layout, though ReadRecord does not depend on it.
void AppendRecord(std::string& out, std::string_view tag, const Weapons& weapon) {
    out += "    <";
    out += tag;
    out += ">\n";
    // An empty Name or Type is left out altogether rather than written as an empty element.
    if (!weapon.Name.empty()) AppendElement(out, "Name", weapon.Name, true);
    if (!weapon.Type.empty()) AppendElement(out, "Type", weapon.Type, true);
    AppendElement(out, "MaxPower", std::to_string(weapon.maxPower), false);
    AppendElement(out, "Damage", FloatText(weapon.damage), false);
    AppendElement(out, "Range", FloatText(weapon.range), false);
    AppendElement(out, "Accuracy", FloatText(weapon.accuracy), false);
    AppendElement(out, "MagazineSize", FloatText(weapon.ammo_Capacity), false);
    AppendElement(out, "Equiped", weapon.equiped ? "true" : "false", false);
    AppendElement(out, "Bought", weapon.buy ? "true" : "false", false);
    AppendElement(out, "Price", std::to_string(weapon.price), false);
    out += "    </";
    out += tag;
    out += ">\n";
}

// ---- disk ---------------------------------------------------------------------

[[noreturn]] void ThrowErrno(const std::string& what) {
    // Reads errno at the moment of the throw, so any cleanup done before it has to put the value
    // back, as discard in WriteFile does.
    throw std::system_error(errno, std::generic_category(), what);
}

// Owns one descriptor and closes it on every way out, exceptions included. It cannot be copied,
// since two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close is reported, not lost in the destructor.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when the close failed, so the destructor does not close a number that may
        // by then belong to another file.
        fd_ = -1;
        return result;
    }

  private:
    // Negative when the open failed or after Close; the destructor then does nothing.
    int fd_;
};

// One random 32-bit number as up to eight hex digits, without leading zeros. It need not be
// unique: WriteFile's exclusive create fails on a name already taken.
std::string RandomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> digits;
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, digits(device), 16);
    (void)error;
    return std::string(text, end);
}

}  // namespace

WeaponAbstract WeaponInventory::Parse(std::string_view text) {
    // Checked before pugixml sees the text, so an oversized one never costs a tree.
    if (text.size() > kMaxBytes)
        throw InventoryDamaged("the file is " + std::to_string(text.size()) + " bytes, over the limit of " +
                               std::to_string(kMaxBytes));
    pugi::xml_document document;
    // The default options skip a document type declaration silently; parse_doctype keeps it as a
    // node so that the loop below can find and refuse it.
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (!parsed)
        throw InventoryDamaged(std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                               std::to_string(parsed.offset));
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_doctype)
            throw InventoryDamaged("a document type declaration is not allowed");
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "WeaponStore")
        throw InventoryDamaged("the root element is <" + std::string(root.name()) + ">, not <WeaponStore>");
    // Comes before any record is read, so the rest works on a tree of bounded depth.
    CheckDepth(root);

    WeaponAbstract inventory;
    // Several Weapons elements are merged in document order, and none at all gives an empty
    // inventory. That order matters, because LastEquipped picks by position.
    for (const pugi::xml_node& weapons : root.children("Weapons")) {
        for (const pugi::xml_node& record : weapons.children()) {
            const std::string_view name = record.name();
            if (record.type() != pugi::node_element) continue;
            if (name == "Rifle")
                inventory.weapons.rifleWeapons.push_back(ReadRecord(record));
            else if (name == "ShotGun")
                inventory.weapons.shotWeapons.push_back(ReadRecord(record));
        }
    }
    return inventory;
}

std::string WeaponInventory::Write(const WeaponAbstract& inventory) {
    std::string out;
    // Only a starting size to spare reallocations; a longer text still grows.
    out.reserve(4096);
    out += kDeclaration;
    out += '\n';
    out += kRootOpen;
    out += "\n  <Weapons>\n";
    // The rifles go out before the shotguns, even if the file they came from mixed the two; the
    // order within each list is kept.
    for (const Weapons& rifle : inventory.weapons.rifleWeapons) AppendRecord(out, "Rifle", rifle);
    for (const Weapons& shotgun : inventory.weapons.shotWeapons) AppendRecord(out, "ShotGun", shotgun);
    out += "  </Weapons>\n</WeaponStore>";
    return out;
}

WeaponAbstract WeaponInventory::BuiltIn() {
    const std::optional<std::string> text = Resources::LoadText(kResourceName);
    // A missing resource is a plain runtime_error, while a damaged one comes out of Parse as
    // InventoryDamaged.
    if (!text) throw std::runtime_error("the built-in resource \"Weapon\" is missing");
    return Parse(*text);
}

WeaponAbstract WeaponInventory::ReadFile(const fs::path& file) {
    // Without blocking: a FIFO in the file's place would otherwise wait for a writer for ever.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) ThrowErrno("cannot open " + file.string());
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the check and the reads concern the
    // same file even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) ThrowErrno("cannot inspect " + file.string());
    // A directory also opens for reading, so it is turned away here along with pipes and devices.
    if (!S_ISREG(info.st_mode)) throw InventoryDamaged("not a regular file");
    std::string text;
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got < 0) {
            // A signal arrived before any byte was read; the read is simply repeated.
            if (errno == EINTR) continue;
            ThrowErrno("cannot read " + file.string());
        }
        if (got == 0) break;
        text.append(block, static_cast<std::size_t>(got));
        // Stop reading a runaway file as soon as it is known to be over the limit.
        if (text.size() > kMaxBytes) break;
    }
    // A file over the limit arrives cut short, at most one 16384-byte block past it, and is
    // refused by Parse's size check before its XML is looked at.
    return Parse(text);
}

void WeaponInventory::WriteFile(const fs::path& file, const WeaponAbstract& inventory) {
    // Built before the disk is touched, so a failure here leaves no temporary file behind.
    const std::string text = Write(inventory);
    // A bare file name has an empty parent path, which open would refuse.
    const fs::path directory = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Stays in the target's directory, because rename cannot cross file systems.
    const fs::path temporary = fs::path(file).concat(".tmp-" + RandomSuffix());
    // O_EXCL makes the call fail if the name exists, instead of writing into someone else's file.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) ThrowErrno("cannot create " + temporary.string());
    const auto discard = [&](const std::string& what) {
        // unlink may overwrite errno, and the error to report is the one that led here.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        ThrowErrno(what);
    };
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t put = ::write(fd.get(), text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            discard("cannot write " + temporary.string());
        }
        // write may take fewer bytes than offered; the next round goes on from where it stopped.
        written += static_cast<std::size_t>(put);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an empty or partial file.
    if (::fsync(fd.get()) != 0) discard("cannot sync " + temporary.string());
    if (fd.Close() != 0) discard("cannot close " + temporary.string());
    // Replaces the old file in one step, so a reader finds either the old text or the new one,
    // whole.
    if (::rename(temporary.c_str(), file.c_str()) != 0) discard("cannot replace " + file.string());
    // The rename is a change to the directory, so it lasts through a crash only once the directory
    // is synced too.
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        ThrowErrno("cannot sync the directory " + directory.string());
}

fs::path WeaponInventory::MoveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    // The stamp is 16 characters for a four-digit year, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    fs::path aside = fs::path(file).concat(".damaged-" + std::string(stamp));
    // Two damaged files in one second must not overwrite each other's evidence.
    // Bounded: a name the file system reads differently from how it was built would
    // otherwise be found taken for ever.
    for (int n = 2; fs::exists(aside); ++n) {
        // The plain name is tried first, then "-2" to "-1000", which makes 1000 names in all
        // before giving up.
        if (n > kMaxAsideNames)
            throw std::runtime_error("no free name to move " + file.filename().string() + " aside");
        aside = fs::path(file).concat(".damaged-" + std::string(stamp) + "-" + std::to_string(n));
    }
    // rename would silently replace an existing file, hence the search for a free name above.
    fs::rename(file, aside);
    return aside;
}

int WeaponInventory::LastEquipped(const std::vector<Weapons>& list) {
    int found = -1;
    // Runs to the end without stopping at a match, so flags of true, false, true give 2. An empty
    // list gives -1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].equiped) found = static_cast<int>(i);
    return found;
}

}  // namespace ws::game
