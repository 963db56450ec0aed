/*
 * Stores sets of aspect ratios in a versioned archive form and picks the most elongated preset for
 * a given size. The program's default set is kept in the profile as the same archive bytes. It is
 * loaded on first request and then served from one shared object, which SetDefaultAspectRatios
 * replaces and saves.
 */
#include "document/images/aspectratios.h"

#include "document/images/documentimageslog.h"
#include "foundation/archive/archivefields.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/capturedexception.h"
#include "registry/profile.h"

#include <QByteArray>

#include <algorithm>
#include <new>

namespace {

constexpr std::uint16_t kInnerSchema = 0x0100;
const QString kSection = QStringLiteral("General");
const QString kEntry = QStringLiteral("AspectRatios");

// Compares with a freshly built set, so the defaults live only in the type. The answer decides
// whether the writer needs version 3.
bool HasHeadGuides(const AspectRatioSet& set)
{
    const AspectRatioSet defaults;
    return set.HeadGuideOn != defaults.HeadGuideOn || set.HeadGuideCentre != defaults.HeadGuideCentre
        || set.HeadGuideTop != defaults.HeadGuideTop || set.HeadGuideBottom != defaults.HeadGuideBottom
        || set.HeadGuideX != defaults.HeadGuideX || set.HeadGuideY != defaults.HeadGuideY;
}

bool HasTrim(const AspectRatioSet& set)
{
    const AspectRatioSet defaults;
    return set.TrimOn != defaults.TrimOn || set.TrimX != defaults.TrimX || set.TrimY != defaults.TrimY;
}

AspectRatio BuiltInGuide(const char* description, std::int32_t x, std::int32_t y, std::uint32_t color)
{
    AspectRatio guide;
    guide.Description = QString::fromLatin1(description);
    guide.X = x;
    guide.Y = y;
    guide.Color = color;
    return guide;
}

} // namespace

void ReadAspectRatios(Archive& archive, AspectRatioSet& set)
{
    const std::uint16_t schema = archive.ReadWord();
    // The version is the high byte and the low byte is ignored: 0x0200 and 0x0234 are both version
    // 2.
    const int version = schema >> 8;
    if (version < 1 || version > 3)
        throw Archive::BadSchema(__FILE__, __LINE__);
    // Cleared only once the version is accepted, so an unknown version leaves the caller's set as
    // it was. A failure further on leaves it partly filled.
    set = AspectRatioSet();
    std::uint32_t count = 0;
    archive.Read32(count);
    // A count with its top bit set turns negative and reads no presets.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(count); ++i) {
        ReadVersion1Schema(archive, __FILE__, __LINE__);
        AspectRatio preset;
        CObjectID::Read(archive, preset.OwnerId);
        archive.ReadString(preset.Description);
        archive.Read32(preset.X);
        archive.Read32(preset.Y);
        archive.Read32(preset.Color);
        preset.On = ReadFlag(archive);
        set.Presets.push_back(std::move(preset));
    }
    // The blocks add up: version 2 has the trim block, and version 3 has it too, followed by the
    // head guides.
    if (version >= 2) {
        ReadVersion1Schema(archive, __FILE__, __LINE__);
        set.TrimOn = ReadFlag(archive);
        archive.Read32(set.TrimX);
        archive.Read32(set.TrimY);
    }
    if (version == 3) {
        ReadVersion1Schema(archive, __FILE__, __LINE__);
        set.HeadGuideOn = ReadFlag(archive);
        archive.Read32(set.HeadGuideCentre);
        archive.Read32(set.HeadGuideTop);
        archive.Read32(set.HeadGuideBottom);
        archive.Read32(set.HeadGuideX);
        archive.Read32(set.HeadGuideY);
    }
}

void WriteAspectRatios(Archive& archive, const AspectRatioSet& set)
{
    // The lowest version that holds the set is written. Default trim and guides give 0x0100, a
    // changed trim alone 0x0200. Any changed head guide gives 0x0300, and the trim block is then
    // written even at its defaults, because the reader expects it there.
    const int version = HasHeadGuides(set) ? 3 : HasTrim(set) ? 2 : 1;
    archive.WriteWord(static_cast<std::uint16_t>(version << 8));
    archive.Write32(static_cast<std::uint32_t>(set.Presets.size()));
    for (const AspectRatio& preset : set.Presets) {
        archive.WriteWord(kInnerSchema);
        CObjectID::Write(archive, preset.OwnerId);
        archive.WriteString(preset.Description);
        archive.Write32(preset.X);
        archive.Write32(preset.Y);
        archive.Write32(preset.Color);
        WriteFlag(archive, preset.On);
    }
    if (version >= 2) {
        archive.WriteWord(kInnerSchema);
        WriteFlag(archive, set.TrimOn);
        archive.Write32(set.TrimX);
        archive.Write32(set.TrimY);
    }
    if (version == 3) {
        archive.WriteWord(kInnerSchema);
        WriteFlag(archive, set.HeadGuideOn);
        archive.Write32(set.HeadGuideCentre);
        archive.Write32(set.HeadGuideTop);
        archive.Write32(set.HeadGuideBottom);
        archive.Write32(set.HeadGuideX);
        archive.Write32(set.HeadGuideY);
    }
}

bool LoadDefaultAspectRatios(AspectRatioSet& set)
{
    QByteArray bytes;
    // The built-in guides stand in only for a missing entry; a stored set with no presets stays
    // empty. They are appended, so the caller should pass an empty set.
    if (!GetProfileBinary(kSection, kEntry, bytes)) {
        set.Presets.push_back(BuiltInGuide("4:5", 4, 5, 0x0000FF));
        set.Presets.push_back(BuiltInGuide("5:7", 5, 7, 0x00FFFF));
        set.Presets.push_back(BuiltInGuide("2:3", 2, 3, 0x40FF00));
        return true;
    }
    try {
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        ReadAspectRatios(archive, set);
        // Only archive errors are turned into false; other exceptions pass through to the caller.
        return true;
    } catch (const Archive::Exception&) {
        qCWarning(lcDocumentImages).noquote()
            << "The stored aspect ratios could not be read:" << DescribeCurrentException();
        return false;
    }
}

bool SaveDefaultAspectRatios(const AspectRatioSet& set)
{
    QByteArray bytes;
    try {
        ArchiveMemory archive(ArchiveMemory::kGranule);
        WriteAspectRatios(archive, set);
        // Copies the bytes out, since the archive's buffer ends with this block.
        bytes = QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
    } catch (const std::bad_alloc&) {
        qCWarning(lcDocumentImages) << "The aspect ratios could not be built for the profile: out of memory";
        return false;
    }
    if (!WriteProfileBinary(kSection, kEntry, bytes)) {
        qCWarning(lcDocumentImages) << "The aspect ratios could not be written to the profile";
        return false;
    }
    return true;
}

QSize GetWidestAspectRatio(const AspectRatioSet& set, QSize size, bool onlySwitchedOn)
{
    // A square size counts as portrait. With presets 4:5, 5:7 and 2:3 the ratios are 1.25, 1.4 and
    // 1.5, so 600 by 400 gives 3 by 2, and 400 by 600 gives 2 by 3.
    const bool landscape = size.width() > size.height();
    const AspectRatio* best = nullptr;
    // For landscape a preset must beat 1.0, so a 1:1 preset is never picked; for portrait the
    // first eligible preset is taken whatever its ratio.
    double bestRatio = landscape ? 1.0 : 0.0;
    for (const AspectRatio& preset : set.Presets) {
        if (onlySwitchedOn && !preset.On)
            continue;
        // Longer side over shorter, so 4:5 and 5:4 both count as 1.25. On equal ratios the earlier
        // preset stays.
        const double ratio = static_cast<double>(std::max(preset.X, preset.Y)) / std::min(preset.X, preset.Y);
        if (best == nullptr && !landscape) {
            best = &preset;
            bestRatio = ratio;
        } else if (ratio > bestRatio) {
            best = &preset;
            bestRatio = ratio;
        }
    }
    if (best == nullptr)
        return landscape ? QSize(1, 1) : size;
    const int longSide = std::max(best->X, best->Y);
    const int shortSide = std::min(best->X, best->Y);
    return landscape ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
}

namespace {

struct DefaultAspectRatios {
    AspectRatioSet set;
    bool loaded = false;
};

DefaultAspectRatios& ProgramDefaults()
{
    static DefaultAspectRatios defaults;
    return defaults;
}

} // namespace

const AspectRatioSet& GetDefaultAspectRatios()
{
    DefaultAspectRatios& defaults = ProgramDefaults();
    // A failed read leaves loaded false, so the next call discards what was partly read and tries
    // the profile again. The reference returned is to the shared set and shows later changes.
    if (!defaults.loaded) {
        defaults.set = AspectRatioSet();
        defaults.loaded = LoadDefaultAspectRatios(defaults.set);
    }
    return defaults.set;
}

void SetDefaultAspectRatios(const AspectRatioSet& set)
{
    DefaultAspectRatios& defaults = ProgramDefaults();
    // The caller may pass back the very reference that GetDefaultAspectRatios returned.
    if (&set != &defaults.set)
        defaults.set = set;
    // Set even if nothing was loaded before, so that a later request does not replace the new set
    // with the profile's. If saving fails, the new set still holds for this run.
    defaults.loaded = true;
    SaveDefaultAspectRatios(defaults.set);
}

const AspectRatioSet& GetDefaultAspectRatiosForWorkspace()
{
    return GetDefaultAspectRatios();
}
