#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings of our own chroma keyer, and the profile text that carries them (the text an
// image keeps as its keying profile). The text is 8-bit, one setting a line:
//
//     brevanto-key 1
//     backing <red> <green> <blue>
//     tolerance <distance>
//     softness <distance>
//
// The first line that is not blank and not a comment (a line starting with '#') names the
// format and its version; it must be "brevanto-key 1". "backing" is required: the colour of
// the screen behind the subject, three numbers 0..255. "tolerance" (default 60) and
// "softness" (default 40) are distances in RGB space, 0..442: a pixel closer to the backing
// than the tolerance is cleared, one farther than tolerance plus softness stays opaque, and
// those in between fade linearly. Words are split at blanks and tabs, lines at CR, LF or
// both. Any other line, a setting given twice, a missing number, a number out of range or
// trailing words make the text unreadable.
namespace chromakey {

struct KeyProfile {
    std::uint8_t red = 0;
    std::uint8_t green = 255;
    std::uint8_t blue = 0;
    int tolerance = 60;
    int softness = 40;

    bool operator==(const KeyProfile& other) const = default;
};

// The profile of a text; none when the text cannot be read.
std::optional<KeyProfile> ReadKeyProfile(std::string_view text);
// The text of a profile, which ReadKeyProfile reads back to the same profile.
std::string WriteKeyProfile(const KeyProfile& profile);

} // namespace chromakey
