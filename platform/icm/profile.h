#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

// Colour profiles for the program's colour management, over a colour engine that no caller
// sees. A profile is opened from a file or from bytes, made from a calibrated RGB description,
// or taken from the engine's own sRGB; it answers what kind it is and can be written out.
namespace icm {

// Four-character ICC signatures, read as big-endian numbers.
constexpr std::uint32_t Signature(const char (&code)[5])
{
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16)
        | (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}
constexpr std::uint32_t kRgbData = Signature("RGB ");
constexpr std::uint32_t kCmykData = Signature("CMYK");
constexpr std::uint32_t kGrayData = Signature("GRAY");
constexpr std::uint32_t kDisplayClass = Signature("mntr");
constexpr std::uint32_t kOutputClass = Signature("prtr");
constexpr std::uint32_t kInputClass = Signature("scnr");

// An RGB space given by its primaries and tone curves: the CIE XYZ of the red, green and blue
// end points (X, Y, Z each, in this order), already adapted to the D50 white of the profile
// connection space, and one gamma exponent per channel.
struct CalibratedRgb {
    std::array<double, 9> endPoints {};
    std::array<double, 3> gammas {};
};

class Profile {
public:
    // None, with the reason logged, when the file or the bytes hold no profile the engine reads.
    static std::unique_ptr<Profile> FromFile(const QString& path);
    static std::unique_ptr<Profile> FromBytes(const QByteArray& bytes);
    // None, logged, when the end points cannot make a space (the engine refuses them).
    static std::unique_ptr<Profile> FromCalibratedRgb(const CalibratedRgb& space);
    // The same profile written as given, also when the end points make no space that colours
    // can be converted into (a neutral stand-in profile); none, logged, when it cannot be built.
    static std::unique_ptr<Profile> WrittenFromCalibratedRgb(const CalibratedRgb& space);
    // The engine's sRGB as an ICC version 2 profile described as "sRGB IEC61966-2.1".
    static std::unique_ptr<Profile> StandardSrgb();

    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    std::uint32_t DataColorSpace() const;
    std::uint32_t DeviceClass() const;
    // The profile as ICC bytes; empty, logged, when the engine cannot write it.
    QByteArray Bytes() const;
    // Writes the bytes to the file; false, logged, on failure.
    bool Save(const QString& path) const;

    struct Engine;
    Engine& engine() const { return *m_engine; }

private:
    explicit Profile(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> m_engine;
};

// The full paths of the profiles found directly in the folders, in folder order and by name
// within a folder, whose data colour space is the one given (0: any). Files that hold no
// profile are passed over.
QStringList ListProfiles(const QStringList& folders, std::uint32_t dataColorSpace);

} // namespace icm
