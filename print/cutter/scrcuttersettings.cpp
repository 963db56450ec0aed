#include "print/cutter/scrcuttersettings.h"

#include "print/cutter/cutterlog.h"
#include "registry/profile.h"

namespace {

const QString kPath = QStringLiteral("Path");
const QString kBatchFrom = QStringLiteral("Batch From");
const QString kBatchTo = QStringLiteral("Batch To");
const QString kBatchNext = QStringLiteral("Batch Next");
const QString kOtherSide = QStringLiteral("Other Side");
const QString kLines = QStringLiteral("Lines");
const QString kHeaderWidth = QStringLiteral("Header Width");
constexpr QChar kLineSeparator = u'\t';

std::uint32_t ReadNumber(const QString& section, const QString& entry, std::uint32_t current)
{
    // The profile keeps 32-bit values; the bits are the number.
    return static_cast<std::uint32_t>(GetProfileInt(section, entry, static_cast<int>(current)));
}

void Note(bool written, const QString& entry)
{
    if (!written)
        qCWarning(lcCutter, "The cutter setting \"%s\" could not be written", qUtf8Printable(entry));
}

} // namespace

ScrCutterSettings& TheScrCutterSettings()
{
    // Never destroyed: a cutter still held by the process's print settings writes these back
    // when it goes, which may be after every other static has gone.
    static ScrCutterSettings* const settings = new ScrCutterSettings;
    return *settings;
}

QString ScrCutterSection(const QString& cutterName)
{
    return QStringLiteral("Print\\Cutter\\") + cutterName;
}

void LoadScrCutterSettings(const QString& cutterName)
{
    const QString section = ScrCutterSection(cutterName);
    ScrCutterSettings& settings = TheScrCutterSettings();
    settings.path = GetProfileString(section, kPath, settings.path);
    settings.batchFrom = ReadNumber(section, kBatchFrom, settings.batchFrom);
    settings.batchTo = ReadNumber(section, kBatchTo, settings.batchTo);
    settings.batchNext = ReadNumber(section, kBatchNext, settings.batchNext);
    settings.otherSide = GetProfileInt(section, kOtherSide, settings.otherSide ? 1 : 0) != 0;

    // The lines are joined without quoting, so they are split the same plain way: read as
    // quoted fields, a line that opens with a double quote would swallow the lines after it.
    const QStringList current(settings.lines.begin(), settings.lines.end());
    const QStringList lines = GetProfileString(section, kLines, current.join(kLineSeparator)).split(kLineSeparator);
    for (std::size_t k = 0; k < settings.lines.size(); ++k)
        settings.lines[k] = qsizetype(k) < lines.size() ? lines[qsizetype(k)] : QString();

    const QString widthText = GetProfileString(section, kHeaderWidth, QString::number(settings.headerWidth));
    bool isNumber = false;
    const double width = widthText.trimmed().toDouble(&isNumber);
    if (isNumber)
        settings.headerWidth = width;
    else
        qCWarning(lcCutter, "The cutter's header width \"%s\" is no number; %g inches stay",
            qUtf8Printable(widthText), settings.headerWidth);
}

void SaveScrCutterSettings(const QString& cutterName)
{
    const QString section = ScrCutterSection(cutterName);
    const ScrCutterSettings& settings = TheScrCutterSettings();
    Note(WriteProfileString(section, kPath, settings.path), kPath);
    Note(WriteProfileInt(section, kBatchFrom, static_cast<int>(settings.batchFrom)), kBatchFrom);
    Note(WriteProfileInt(section, kBatchTo, static_cast<int>(settings.batchTo)), kBatchTo);
    Note(WriteProfileInt(section, kBatchNext, static_cast<int>(settings.batchNext)), kBatchNext);
    Note(WriteProfileInt(section, kOtherSide, settings.otherSide ? 1 : 0), kOtherSide);
    const QStringList lines(settings.lines.begin(), settings.lines.end());
    Note(WriteProfileString(section, kLines, lines.join(kLineSeparator)), kLines);
}
