#pragma once

#include "icm/profile.h"
#include "icm/transform.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace icm {

// The description a logical colour space is made from, laid out as the system record other
// components pass around (588 bytes): a calibrated RGB space by its D50 end points (2.30 fixed
// point) and gammas (16.16 fixed point), or, with a file name, the profile in that file.
struct LogColorSpace {
    std::uint32_t signature = 0;
    std::uint32_t version = 0;
    std::uint32_t size = 0;
    std::int32_t type = 0;
    std::int32_t intent = 0;
    std::array<std::int32_t, 9> endPoints {};
    std::uint32_t gammaRed = 0;
    std::uint32_t gammaGreen = 0;
    std::uint32_t gammaBlue = 0;
    std::array<char16_t, 260> fileName {};
};
static_assert(sizeof(LogColorSpace) == 588, "the record keeps the system layout");

// "PSOC" as the system stores it: the characters read as a big-endian number.
constexpr std::uint32_t kLcsSignature = Signature("PSOC");
constexpr std::uint32_t kLcsVersion = 0x400;
constexpr std::int32_t kLcsCalibratedRgb = 0;

// The record's gamut-matching codes; each stands for one rendering intent.
constexpr std::int32_t kLcsGmBusiness = 1;          // saturation
constexpr std::int32_t kLcsGmGraphics = 2;          // relative colorimetric
constexpr std::int32_t kLcsGmImages = 4;            // perceptual
constexpr std::int32_t kLcsGmAbsColorimetric = 8;   // absolute colorimetric

// A colour space made from a record: the profile that describes it and the intent its
// conversions use.
class LogicalColorSpace {
public:
    // A record with a file name opens that profile; locate turns the name into the file's path
    // (a name may be relative to the colour folders), empty when it finds none. Without a file
    // name the end points and gammas make a calibrated RGB profile. None, logged, for a record
    // of another signature or type, a file that is not found or holds no profile, and end points
    // that make no space.
    static std::unique_ptr<LogicalColorSpace> Create(const LogColorSpace& record,
        const std::function<QString(const QString&)>& locate);

    const Profile& GetProfile() const { return *m_profile; }
    // The intent the record's gamut-matching code stands for; perceptual for a code of none.
    Intent GetIntent() const { return m_intent; }

private:
    LogicalColorSpace(std::unique_ptr<Profile> profile, Intent intent);
    std::unique_ptr<Profile> m_profile;
    Intent m_intent;
};

} // namespace icm
