#pragma once

#include "icm/logcolorspace.h"

#include <array>
#include <cstdint>
#include <memory>

class ColorProfile;

// A colour space pixels can be converted from: one of the nine built-in RGB spaces (by gamma,
// D50-adapted primaries and index) or an ICC profile. Per rendering intent it makes, on first
// asking, a logical colour space of the colour layer and keeps it for as long as it lives.
class ColorSpace {
public:
    // What a colour space is, shared by every ColorSpace made over it.
    struct Data {
        static constexpr std::uint8_t kIndexed = 1;
        static constexpr std::uint8_t kCalibrated = 2;
        static constexpr std::uint8_t kProfile = 4;

        std::uint8_t flags = 0;
        std::int32_t index = 0; // 1 to 9 for a built-in space, 0 for a profile
        std::array<float, 3> gammas {}; // red, green, blue
        std::array<float, 9> endPoints {}; // X, Y, Z of red, green and blue, adapted to D50
        std::shared_ptr<ColorProfile> profile;

        // Whether the two describe the same space: the same built-in index, the same twelve
        // calibration values, profiles of the same description (any case), or a profile whose
        // description is one the built-in space is known by. Reading a description may throw.
        bool Equals(const Data& other) const;
    };

    explicit ColorSpace(std::shared_ptr<const Data> data);
    ~ColorSpace();
    ColorSpace(const ColorSpace&) = delete;
    ColorSpace& operator=(const ColorSpace&) = delete;

    const Data& GetData() const { return *m_data; }

    // The logical colour space for intent 0 (perceptual) to 3 (absolute colorimetric), made on
    // the first call for the intent and kept; another intent throws E_INVALIDARG.
    const icm::LogicalColorSpace* GetHColorSpace(std::int32_t intent);

private:
    std::shared_ptr<const Data> m_data;
    std::array<std::unique_ptr<icm::LogicalColorSpace>, 4> m_handles;
};

// A new ColorSpace, with handles of its own, over the built-in space's data (1 sRGB to
// 9 Wide Gamut RGB; computed once and kept). Another index throws E_INVALIDARG.
std::shared_ptr<ColorSpace> StandardColorSpace(std::int32_t index);

// A new ColorSpace over the profile.
std::shared_ptr<ColorSpace> ColorSpaceFromProfile(std::shared_ptr<ColorProfile> profile);

// The record the logical colour space for the intent is made from: the calibration values as
// fixed point, or the profile's name. Data with neither throws E_UNEXPECTED, a profile name
// too long for the record ERROR_INVALID_NAME.
icm::LogColorSpace MakeLogColorSpace(const ColorSpace::Data& data, std::int32_t intent);

// The logical colour space of the data for the intent; a failure of the colour layer throws
// ERROR_PROFILE_NOT_FOUND for a profile and ERROR_INVALID_PARAMETER for calibration values.
std::unique_ptr<icm::LogicalColorSpace> CreateHColorSpace(const ColorSpace::Data& data, std::int32_t intent);
