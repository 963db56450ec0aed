/*
 * Converts between a KeyProfile and its text. Reading cuts the text into lines and words, takes
 * the version from the header line and hands every later line to the matching entry of kSettings,
 * which checks the numbers and stores them. The first line that fails ends the reading with no
 * profile, so a half-filled one never reaches the caller. Writing puts out all the settings under
 * the newest version.
 */
#include "chromakey/profile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace chromakey {
namespace {

constexpr std::string_view kHeader = "brevanto-key";
// Both the highest version the reader accepts and the one the writer names.
constexpr int kVersion = 2;

// The parts are views into text and must not outlive it. Neighbouring separators give empty parts,
// so a CR LF pair yields an extra empty line, which the reader skips.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator the search gives npos, which min turns into the end of the
        // text; start then passes the size and the loop ends.
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    for (const std::string_view word : Split(line, " \t")) {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

// The whole word has to be one decimal number: "12x", "5.0" and "+5" are refused, and so is a
// number too large for an int.
std::optional<int> Number(std::string_view word, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Reads numbers.size() numbers from words[1...] into numbers; false unless exactly they follow.
bool ReadNumbers(const std::vector<std::string_view>& words, int low, int high, std::vector<int*> numbers)
{
    // Numbers are stored one by one, so a failure at a later word leaves the earlier ones written;
    // callers have to discard the targets when this returns false.
    if (words.size() != numbers.size() + 1)
        return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> value = Number(words[i + 1], low, high);
        if (!value)
            return false;
        *numbers[i] = *value;
    }
    return true;
}

bool ReadColour(const std::vector<std::string_view>& words, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    // Reads into ints first, since the channels are single bytes, and assigns them only when all
    // three are good.
    int r = 0;
    int g = 0;
    int b = 0;
    if (!ReadNumbers(words, 0, 255, {&r, &g, &b}))
        return false;
    red = std::uint8_t(r);
    green = std::uint8_t(g);
    blue = std::uint8_t(b);
    return true;
}

// One setting line of the profile: its name, the first version that knows it and how it is read.
struct Setting {
    std::string_view name;
    int version;
    bool (*read)(const std::vector<std::string_view>& words, KeyProfile& profile);
};

// "backing" has to stay the first entry, because ReadKeyProfile tests seen[0] to learn whether the
// required colour was given. The order of the others is free.
constexpr Setting kSettings[] = {
    {"backing", 1, [](const auto& w, KeyProfile& p) { return ReadColour(w, p.red, p.green, p.blue); }},
    {"tolerance", 1, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, 0, kMaxDistance, {&p.tolerance}); }},
    {"softness", 1, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, 0, kMaxDistance, {&p.softness}); }},
    {"algorithm", 2, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, 0, kLastAlgorithm, {&p.algorithm}); }},
    {"spill-mode", 2, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, 0, kLastSpillMode, {&p.spillMode}); }},
    {"spill-colour", 2, [](const auto& w, KeyProfile& p) { return ReadColour(w, p.spillRed, p.spillGreen, p.spillBlue); }},
    {"matte", 2, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, -kMaxDistance, kMaxDistance, {&p.matte}); }},
    {"spill", 2, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, 0, kMaxSpill, {&p.spill}); }},
    {"detail", 2, [](const auto& w, KeyProfile& p) { return ReadNumbers(w, -kMaxDistance, kMaxDistance, {&p.detail}); }},
};
constexpr std::size_t kSettingCount = sizeof(kSettings) / sizeof(kSettings[0]);

} // namespace

std::optional<KeyProfile> ReadKeyProfile(std::string_view text)
{
    // Starts from the defaults, which stand for each setting the text leaves out.
    KeyProfile profile;
    int version = 0;
    bool seen[kSettingCount] = {};
    for (const std::string_view line : Split(text, "\r\n")) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words.front().front() == '#')
            continue;
        // Zero means that the header is still to come; the header itself cannot set it, as its
        // number must be at least 1.
        if (version == 0) {
            if (words.front() != kHeader || !ReadNumbers(words, 1, kVersion, {&version}))
                return std::nullopt;
            continue;
        }
        std::size_t i = 0;
        while (i < kSettingCount && kSettings[i].name != words.front())
            ++i;
        // The index test has to come first, as it guards the table accesses after it. The others
        // refuse a setting newer than the text's version, such as "matte" under version 1, a
        // repeated setting and bad numbers.
        if (i == kSettingCount || kSettings[i].version > version || seen[i] || !kSettings[i].read(words, profile))
            return std::nullopt;
        seen[i] = true;
    }
    // Also catches a text that is empty or holds nothing but comments.
    if (!seen[0])
        return std::nullopt;
    return profile;
}

// Values are written without a check, so the text reads back only while each setting lies within
// the limits kSettings gives it.
std::string WriteKeyProfile(const KeyProfile& p)
{
    const auto colour = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        // to_string widens the byte to an int, so 127 comes out as digits and not as a character.
        return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
    };
    return std::string(kHeader) + " " + std::to_string(kVersion) + "\nbacking " + colour(p.red, p.green, p.blue)
        + "\ntolerance " + std::to_string(p.tolerance) + "\nsoftness " + std::to_string(p.softness) + "\nalgorithm "
        + std::to_string(p.algorithm) + "\nspill-mode " + std::to_string(p.spillMode) + "\nspill-colour "
        + colour(p.spillRed, p.spillGreen, p.spillBlue) + "\nmatte " + std::to_string(p.matte) + "\nspill "
        + std::to_string(p.spill) + "\ndetail " + std::to_string(p.detail) + "\n";
}

} // namespace chromakey
