#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings of our own chroma keyer, and the profile text that carries them (the text an
// image keeps as its keying profile). The text is 8-bit, one setting a line:
//
//     brevanto-key 2
//     backing <red> <green> <blue>
//     tolerance <distance>
//     softness <distance>
//     algorithm <0..2>
//     spill-mode <0..2>
//     spill-colour <red> <green> <blue>
//     matte <offset>
//     spill <offset>
//     detail <offset>
//
// The first line that is not blank and not a comment (a line starting with '#') names the
// format and its version: "brevanto-key 2", or "brevanto-key 1", the first version, which
// knows only the first three settings and keeps the others at their defaults. "backing" is
// required: the colour of the screen behind the subject, three numbers 0..255. "tolerance"
// (default 60) and "softness" (default 40) are distances, 0..442: a pixel closer to the
// backing than the tolerance is cleared, one farther than tolerance plus softness stays
// opaque, and those in between fade linearly. "algorithm" says how the distance is measured
// (0 in RGB space, 1 in chroma with the brightness taken out, 2 by the largest channel
// difference, scaled to the same range). The spill, the backing's colour reflected on the
// subject, is taken out of kept pixels by the "spill" strength in percent (0 none, the
// default), and "spill-mode" says what comes in its place: 0 nothing (the complement of the
// backing is left), 1 the "spill-colour" (default grey 127), 2 a neutral grey of the same
// amount (the backing defocused). "matte" (-442..442) widens the cleared distance, "detail"
// (-442..442) hardens the fading edge; both default to 0. Words are split at blanks and
// tabs, lines at CR, LF or both. Any other line, a setting given twice or unknown to the
// version, a missing number, a number out of range or trailing words make the text
// unreadable.
namespace chromakey {

struct KeyProfile {
    std::uint8_t red = 0;
    std::uint8_t green = 255;
    std::uint8_t blue = 0;
    int tolerance = 60;
    int softness = 40;
    int algorithm = 0;
    int spillMode = 0;
    std::uint8_t spillRed = 127;
    std::uint8_t spillGreen = 127;
    std::uint8_t spillBlue = 127;
    int matte = 0;
    int spill = 0;
    int detail = 0;

    bool operator==(const KeyProfile& other) const = default;
};

// The profile of a text; none when the text cannot be read.
std::optional<KeyProfile> ReadKeyProfile(std::string_view text);
// The text of a profile, in the newest version, which ReadKeyProfile reads back to the same
// profile.
std::string WriteKeyProfile(const KeyProfile& profile);

// The limits of the settings, for the engine that moves them.
constexpr int kMaxDistance = 442; // just above the distance of black to white
constexpr int kMaxSpill = 100;
constexpr int kLastAlgorithm = 2;
constexpr int kLastSpillMode = 2;

} // namespace chromakey
