/*
 * Holds one page size per template kind in a map shared by the whole process, and moves it to and
 * from the user's profile. Sizes stay in the unit they were set in and are converted only when
 * read. Loading replaces the group kind's entry, so it belongs before any call that sets that
 * size. The parser at the end works on its own and does not touch the map.
 */
#include "document/templates/designsizepresets.h"

#include "document/settings/options.h"
#include "registry/profile.h"

#include <QStringList>

#include <map>

namespace {

const QString kSection = QStringLiteral("Design");
constexpr int kGroupKind = 4;

std::map<int, PageExtent>& Presets()
{
    static std::map<int, PageExtent> presets;
    return presets;
}

QString EntryName(int kind)
{
    return QString::asprintf("Size%d", kind);
}

// The number before the first ':' (0 when there is none), and the text after it.
int LeadingField(QString& rest)
{
    const int colon = rest.indexOf(u':');
    const QString field = colon < 0 ? rest : rest.left(colon);
    rest = colon < 0 ? QString() : rest.mid(colon + 1);
    return field.trimmed().toInt();
}

} // namespace

PageExtent GetDesignSizePreset(int kind)
{
    // The look-up adds an entry for a kind not yet set, and SaveDesignSizePresets then writes that
    // one as well.
    const PageExtent stored = Presets()[kind];
    if (stored.unit == qyvImage::kUnitAbstract)
        return stored;
    const std::int32_t unit = GetOptions().UseMetricUnits ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches;
    // A stored 10 × 8 inches reads as 254 × 203.2 millimetres with the metric option.
    return PageExtent{unit, qyvImage::ConvertUnits(stored.width, stored.unit, unit),
                      qyvImage::ConvertUnits(stored.height, stored.unit, unit), stored.extra};
}

void SetDesignSizePreset(int kind, const PageExtent& extent)
{
    Presets()[kind] = extent;
}

void LoadDesignSizePresets()
{
    // Numbers are read and written with '.' whatever the user's locale, as other
    // installations store them.
    const QStringList fields = GetProfileString(kSection, EntryName(kGroupKind)).split(u' ', Qt::SkipEmptyParts);
    bool unitRead = false;
    bool widthRead = false;
    bool heightRead = false;
    const int unit = fields.size() > 0 ? fields[0].toInt(&unitRead) : 0;
    const double width = fields.size() > 1 ? fields[1].toDouble(&widthRead) : 0.0;
    const double height = fields.size() > 2 ? fields[2].toDouble(&heightRead) : 0.0;
    PageExtent extent{qyvImage::kUnitInches, 10.0, 8.0, 0.0};
    // It is all or nothing: one missing or unreadable field, or a unit of 0, keeps the whole
    // default.
    if (unitRead && widthRead && heightRead && unit != 0 && unit != qyvImage::kUnitAbstract)
        extent = PageExtent{unit, width, height, 0.0};
    Presets()[kGroupKind] = extent;
}

void SaveDesignSizePresets()
{
    for (const auto& [kind, extent] : Presets()) {
        // The field order must match what LoadDesignSizePresets splits. Six significant digits are
        // kept, so 1234.567 is stored as 1234.57; the extra value is not stored.
        WriteProfileString(kSection, EntryName(kind),
                           QStringLiteral("%1 %2 %3").arg(extent.unit).arg(QString::number(extent.width, 'g', 6),
                                                                            QString::number(extent.height, 'g', 6)));
    }
}

PageExtent ParseExtentText(const QString& text, int& number)
{
    if (text.isEmpty())
        return PageExtent{qyvImage::kUnitRelative, 1.0, 1.0, 0.0};
    QString rest = text;
    // Each call cuts its field off the front, so the order of the three matters. "21000:29700:2"
    // gives 210 × 297 and number 2; "21000" alone gives 210 × 0 and number 0.
    const int width = LeadingField(rest);
    const int height = LeadingField(rest);
    number = LeadingField(rest);
    return PageExtent{qyvImage::kUnitMillimetres, width / 100.0, height / 100.0, 0.0};
}
