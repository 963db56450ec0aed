/*
 * Moves a sharpen record between memory and two stores, an archive and the profile. Read and Write
 * must keep the same order and widths, since the archived fields carry no names. The free
 * functions at the end only choose the profile subsection and leave the rest to Load and Save.
 */
#include "foundation/graphics/sharpenvalues.h"

#include "foundation/archive/archive.h"
#include "registry/profile.h"

namespace {

constexpr std::uint8_t kMarker = '*';
constexpr std::uint16_t kSchema = 0x0100;

bool IsKernelSize(int kernel)
{
    return kernel == 3 || kernel == 5 || kernel == 7;
}

} // namespace

void SharpenValues::Read(Archive& archive)
{
    std::uint8_t marker = 0;
    archive.Read8(marker);
    if (marker != kMarker)
        throw Archive::BadSchema(__FILE__, __LINE__);
    // Only the high byte is compared, so 0x0105 is accepted like 0x0100 while 0x0200 is refused.
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
    std::uint8_t stored = 0;
    archive.Read8(stored);
    std::int16_t storedKernel = 0;
    std::int16_t storedStrength = 0;
    archive.Read16(storedKernel);
    archive.Read16(storedStrength);
    // The members are assigned after the last read, so an exception on the way leaves the object
    // as it was.
    on = stored != 0;
    kernel = storedKernel;
    strength = storedStrength;
}

void SharpenValues::Write(Archive& archive) const
{
    archive.Write8(kMarker);
    archive.WriteWord(kSchema);
    archive.Write8(static_cast<std::uint8_t>(on ? 1 : 0));
    archive.Write16(kernel);
    archive.Write16(strength);
}

void SharpenValues::Load(const QString& section)
{
    on = GetProfileInt(section, QStringLiteral("On"), 0) != 0;
    const int storedKernel = GetProfileInt(section, QStringLiteral("Kernel"), 3);
    // The check is made on the full int before narrowing; 65539 cut to 16 bits would pass as 3.
    kernel = static_cast<std::int16_t>(IsKernelSize(storedKernel) ? storedKernel : 3);
    strength = static_cast<std::int16_t>(GetProfileInt(section, QStringLiteral("Strength"), 50));
}

void SharpenValues::Save(const QString& section) const
{
    WriteProfileInt(section, QStringLiteral("On"), on ? 1 : 0);
    WriteProfileInt(section, QStringLiteral("Kernel"), kernel);
    WriteProfileInt(section, QStringLiteral("Strength"), strength);
}

namespace {

QString SharpenSubsection(const QString& section)
{
    // The escaped backslash is one character: "Print" becomes "Print\Sharpen".
    return section + QStringLiteral("\\Sharpen");
}

} // namespace

void LoadSharpenValues(const QString& section, SharpenValues& values)
{
    values.Load(SharpenSubsection(section));
}

void SaveSharpenValues(const QString& section, const SharpenValues& values)
{
    values.Save(SharpenSubsection(section));
}
