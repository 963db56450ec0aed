/*
 * Makes export file names in two stages: the settings become a rule and the document supplies the
 * values for one image, then ExportFileName joins the two without reading either. The number is
 * fetched in every mode, since it also stands in for a missing file title; the title and the
 * expanded text are fetched only in the mode that uses them.
 */
#include "images/export/exportfilename.h"

#include "images/export/imageexportsettings.h"

#include "document/details/fieldtemplate.h"
#include "document/details/imageinfosource.h"
#include "document/thedocument.h"
#include "foundation/files/pathtext.h"

#include <algorithm>
#include <cstdlib>

namespace {

// No file system takes a name longer than this, so more leading zeros can never be written;
// holding the padding here keeps a damaged stored width from asking for gigabytes of zeros.
constexpr std::int32_t kLongestName = 255;

// The sign is set before the padding and not counted in the width: -7 at width 3 gives "-007". A
// number with more digits than the width is kept whole, so 1234 at width 3 stays "1234".
QString NumberWithDigits(std::int32_t number, std::int32_t width)
{
    // Widening to 64 bits first lets the lowest 32-bit value lose its sign without overflow.
    const QString digits = QString::number(std::abs(std::int64_t(number)));
    const int padded = std::clamp(width, 1, kLongestName);
    return (number < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(padded, QLatin1Char('0'));
}

QString NamePart(const ExportNameRule& rule, const ExportNameSource& source)
{
    switch (rule.mode) {
    case kExportNameOriginal:
        // An image without a file title gets its unpadded number in brackets, such as "[12]".
        return source.fileTitle ? *source.fileTitle : QStringLiteral("[%1]").arg(source.number);
    case kExportNameText:
        return source.text;
    default:
        // A mode value other than the two above, even an unknown one, ends here as a numbered
        // name.
        return NumberWithDigits(source.number, rule.width);
    }
}

} // namespace

QString ExportFileName(const ExportNameRule& rule, const ExportNameSource& source)
{
    // Prefix "a", number 5 at width 3, postfix "b" and extension "jpg" give "a005b.jpg".
    QString name = rule.prefix + NamePart(rule, source) + rule.postfix;
    if (!rule.extension.isEmpty() || rule.pointWithoutExtension)
        name += QLatin1Char('.') + rule.extension;
    return name;
}

namespace {

// The rule the settings give under the naming key the export uses.
ExportNameRule ExportNameRuleOf(const CImageExportSettings& settings)
{
    ExportNameRule rule;
    rule.mode = settings.GetOriginalFilename(kImageExportNamingKey);
    rule.width = settings.FilenameWidth;
    rule.prefix = settings.GetFilenamePre(kImageExportNamingKey);
    rule.postfix = settings.GetFilenamePost(kImageExportNamingKey);
    rule.extension = settings.FilenameExt;
    return rule;
}

} // namespace

QString ExportImageFileName(CTheDocument& document, const CObjectID& image, const CImageExportSettings& settings)
{
    const ExportNameRule rule = ExportNameRuleOf(settings);
    ExportNameSource source;
    source.number = document.GetImageNumber(image);
    if (rule.mode == kExportNameOriginal && document.HasImageFile(image))
        source.fileTitle = GetFileTitleFromPath(document.GetImagePathFilename(image));
    if (rule.mode == kExportNameText) {
        CImageInfoSource info(&document, image);
        source.text = MakeValidFileName(ExpandFieldTemplate(info, settings.GetFilenameText(kImageExportNamingKey)));
    }
    return ExportFileName(rule, source);
}
