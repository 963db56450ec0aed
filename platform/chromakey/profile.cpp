#include "chromakey/profile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace chromakey {
namespace {

constexpr std::string_view kHeader = "brevanto-key";
constexpr int kVersion = 1;
constexpr int kMaxDistance = 442; // just above the distance of black to white

std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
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

std::optional<int> Number(std::string_view word, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Reads numbers.size() numbers from words[1...] into numbers; false unless exactly they follow.
bool ReadNumbers(const std::vector<std::string_view>& words, int high, std::vector<int*> numbers)
{
    if (words.size() != numbers.size() + 1)
        return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> value = Number(words[i + 1], 0, high);
        if (!value)
            return false;
        *numbers[i] = *value;
    }
    return true;
}

} // namespace

std::optional<KeyProfile> ReadKeyProfile(std::string_view text)
{
    KeyProfile profile;
    bool headerSeen = false;
    bool backingSeen = false;
    bool toleranceSeen = false;
    bool softnessSeen = false;
    for (const std::string_view line : Split(text, "\r\n")) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words.front().front() == '#')
            continue;
        int version = 0;
        if (!headerSeen) {
            if (words.front() != kHeader || !ReadNumbers(words, kVersion, {&version}) || version != kVersion)
                return std::nullopt;
            headerSeen = true;
            continue;
        }
        const std::string_view name = words.front();
        bool* seen = nullptr;
        bool read = false;
        if (name == "backing") {
            int red = 0;
            int green = 0;
            int blue = 0;
            seen = &backingSeen;
            read = ReadNumbers(words, 255, {&red, &green, &blue});
            profile.red = std::uint8_t(red);
            profile.green = std::uint8_t(green);
            profile.blue = std::uint8_t(blue);
        } else if (name == "tolerance") {
            seen = &toleranceSeen;
            read = ReadNumbers(words, kMaxDistance, {&profile.tolerance});
        } else if (name == "softness") {
            seen = &softnessSeen;
            read = ReadNumbers(words, kMaxDistance, {&profile.softness});
        }
        if (!seen || *seen || !read)
            return std::nullopt;
        *seen = true;
    }
    if (!backingSeen)
        return std::nullopt;
    return profile;
}

std::string WriteKeyProfile(const KeyProfile& profile)
{
    return std::string(kHeader) + " " + std::to_string(kVersion) + "\nbacking " + std::to_string(profile.red) + " "
        + std::to_string(profile.green) + " " + std::to_string(profile.blue) + "\ntolerance "
        + std::to_string(profile.tolerance) + "\nsoftness " + std::to_string(profile.softness) + "\n";
}

} // namespace chromakey
