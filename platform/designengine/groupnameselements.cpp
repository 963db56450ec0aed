/*
 * Draws a block of labelled rows of names, either as one line per row or as one column per row,
 * shrunk to fit its frame. The element keeps its settings and rows in one BlockSettings, which the
 * setters change and the record functions store. For drawing, a BlockLayouter measures the texts
 * on the painter's device and returns boxes relative to the block's corner. DrawContent first
 * searches for the largest shrink that fits, lays the block out again at that shrink and the real
 * frame width, then moves the boxes into place. Layout and drawing must use the same shrink and
 * device, or the texts would not match their boxes.
 */
#include "designengine/groupnameselements.h"

#include "designengine/elementbase_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/pictures_p.h"
#include "imaging/units.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace designEngine {
namespace {

constexpr double kPointsPerInch = 72.0;
// Where the program runs without a screen.
constexpr double kUsualScreenDpi = 96.0;
// Font sizes travel as OLE currency: points × 10000.
constexpr double kCurrencyScale = 10000.0;
// Only these two weights are written; GetFont takes 600 and above as bold, so both come back as
// they were.
constexpr std::int16_t kWeightBold = 700;
constexpr std::int16_t kWeightNormal = 400;
// Bisection steps when only the names shrink: far below a visible size difference.
constexpr int kFitSteps = 24;

bool ValidFont(const QFont& font)
{
    // Qt reports a point size of -1 for a font sized in pixels, so such a font is refused here as
    // well.
    return !font.family().isEmpty() && font.pointSizeF() > 0.0;
}

bool InRange(std::int32_t value, std::int32_t last)
{
    return value >= 0 && value <= last;
}

QFont DefaultFont(bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12.0);
    font.setBold(bold);
    return font;
}

struct Row {
    QString label;
    std::vector<QString> names;
    friend bool operator==(const Row&, const Row&) = default;
};

// Everything the block stores, held as one value so that ReadContent can fill and check a separate
// copy and then replace the element's settings in a single assignment.
struct BlockSettings {
    QFont labelsFont = DefaultFont(true);
    std::uint32_t labelsColour = 0;
    QFont namesFont = DefaultFont(false);
    std::uint32_t namesColour = 0;
    VARIANT_BOOL scaleLabels = VARIANT_FALSE;
    // Both gaps are percentages of the names font's height, and their roles depend on the layout.
    // In lines the first lies between label and names and the second between rows; in columns the
    // first lies between columns and the second between a label and its names.
    std::int16_t firstGap = 10;
    std::int16_t secondGap = 10;
    VARIANT_BOOL overallHorizontalUsed = VARIANT_FALSE;
    std::int32_t overallHorizontal = kNamesCentre;
    std::int32_t overallVertical = kNamesTop;
    std::int32_t labelsAlignment = kNamesLeft;
    std::int32_t namesAlignment = kNamesLeft;
    std::vector<Row> rows;

    // Applies the same limits as the setters. Only the overall horizontal setting may be
    // kNamesJustified; the alignments of labels and names end at kNamesRight.
    bool Valid() const
    {
        return ValidFont(labelsFont) && ValidFont(namesFont) && InRange(overallHorizontal, kNamesJustified)
            && InRange(overallVertical, kNamesBottom) && InRange(labelsAlignment, kNamesRight)
            && InRange(namesAlignment, kNamesRight);
    }
};

// Stored: family text, i64 size in points × 10000, i16 weight, u8 italic, u8 underline,
// u8 strikeout.
void PutFont(RecordWriter& writer, const QFont& font)
{
    writer.PutText(font.family());
    // A size of 12 points is stored as 120000; finer steps than a ten-thousandth of a point are
    // rounded away.
    writer.Put(std::int64_t(std::llround(font.pointSizeF() * kCurrencyScale)));
    writer.Put(font.bold() ? kWeightBold : kWeightNormal);
    writer.Put(std::uint8_t(font.italic()));
    writer.Put(std::uint8_t(font.underline()));
    writer.Put(std::uint8_t(font.strikeOut()));
}

// A font with no size or no family reads as nothing: the whole record is then refused.
std::optional<QFont> GetFont(RecordReader& reader)
{
    QFont font(reader.GetText());
    const auto size = reader.Get<std::int64_t>();
    const auto weight = reader.Get<std::int16_t>();
    font.setItalic(reader.Get<std::uint8_t>() != 0);
    font.setUnderline(reader.Get<std::uint8_t>() != 0);
    font.setStrikeOut(reader.Get<std::uint8_t>() != 0);
    font.setBold(weight >= 600);
    // Checked only after all the fields are read, so that the reader stands at the next field
    // whatever the result.
    if (size <= 0 || font.family().isEmpty())
        return std::nullopt;
    font.setPointSizeF(double(size) / kCurrencyScale);
    return font;
}

// Only what the block keeps of a font, so that a font read back equals the font put.
QFont KeptFont(const QFont& font)
{
    QFont kept(font.family());
    // Rounds the size just as PutFont does: 10.00004 points becomes 10. Without this a font would
    // change slightly when it is stored and read back.
    kept.setPointSizeF(std::llround(font.pointSizeF() * kCurrencyScale) / kCurrencyScale);
    kept.setBold(font.bold());
    kept.setItalic(font.italic());
    kept.setUnderline(font.underline());
    kept.setStrikeOut(font.strikeOut());
    return kept;
}

// One text placed by the layout, in pixels from the block's top left.
struct PlacedText {
    QString text;
    bool label = false;
    QRectF box;
    std::int32_t alignment = kNamesLeft;
};

struct BlockLayout {
    std::vector<PlacedText> texts;
    QSizeF size;
};

QFont Sized(QFont font, double points, double pixelsPerPoint)
{
    // Qt ignores a point size of zero or less and would leave the font at its former size, so a
    // very small result is raised to 0.01.
    font.setPointSizeF(std::max(points * pixelsPerPoint, 0.01));
    return font;
}

// The layout at a given shrink of the names (and of the labels when they scale too), for a
// frame width that justified content spreads to.
// The texts are measured on the device they are drawn on: a font's size in points gives more
// pixels on a printer than on the screen, and a layout measured on the screen would be drawn
// too large and clipped. The sizes stay those the screen shows, in the device's pixels.
class BlockLayouter {
public:
    // Without a frame of physical size the points are the device's own, so that a printer's
    // finer pixels draw the names as large on paper as the screen shows them.
    BlockLayouter(const BlockSettings& settings, bool vertical, std::optional<double> pixelsPerPoint, QPaintDevice* device)
        : m_settings(settings)
        , m_vertical(vertical)
        , m_pixelsPerPoint(pixelsPerPoint ? *pixelsPerPoint * ScreenDpi() / device->logicalDpiY() : 1.0)
        , m_device(device)
    {
    }

    QFont LabelsFont(double shrink) const
    {
        // Labels follow the shrink only when scaleLabels is set. Otherwise they keep their full
        // size, and only the names give way to make the block fit.
        const double size = m_settings.labelsFont.pointSizeF();
        return Sized(m_settings.labelsFont, m_settings.scaleLabels ? size * shrink : size, m_pixelsPerPoint);
    }
    QFont NamesFont(double shrink) const
    {
        return Sized(m_settings.namesFont, m_settings.namesFont.pointSizeF() * shrink, m_pixelsPerPoint);
    }

    // A frame width of 0 gives the block's natural size, since justified content then has no room
    // to spread into. Shrink measures that way, and DrawContent passes the real width.
    BlockLayout Lay(double shrink, double frameWidth) const
    {
        return m_vertical ? Columns(shrink, frameWidth) : Lines(shrink, frameWidth);
    }

private:
    // With a names font 20 pixels high, 10 percent gives a gap of 2 pixels. The gaps therefore
    // shrink together with the names.
    double Gap(std::int16_t percent, const QFontMetricsF& names) const { return names.height() * percent / 100.0; }
    bool Justified() const { return m_settings.overallHorizontalUsed && m_settings.overallHorizontal == kNamesJustified; }

    // Works in two passes: the first finds the widest label and the widest line of names, the
    // second places the boxes. All rows share these widths, so the names start at the same x in
    // each row.
    BlockLayout Lines(double shrink, double frameWidth) const
    {
        const QFontMetricsF labels(LabelsFont(shrink), m_device);
        const QFontMetricsF names(NamesFont(shrink), m_device);
        const double labelGap = Gap(m_settings.firstGap, names);
        const double rowGap = Gap(m_settings.secondGap, names);
        double labelWidth = 0.0, namesWidth = 0.0;
        std::vector<QString> lines;
        for (const Row& row : m_settings.rows) {
            // The label is measured with its colon because that is how it is drawn below.
            labelWidth = std::max(labelWidth, labels.horizontalAdvance(row.label + QLatin1Char(':')));
            QStringList joined(row.names.begin(), row.names.end());
            lines.push_back(joined.join(QStringLiteral(", ")));
            namesWidth = std::max(namesWidth, names.horizontalAdvance(lines.back()));
        }
        // Justifying widens the names' boxes to the rest of the frame and never narrows them. With
        // a frame of 500, labels of 100 and a gap of 10, the names get 390.
        if (Justified())
            namesWidth = std::max(namesWidth, frameWidth - labelWidth - labelGap);
        // Label and names share the taller font's height, so vertical centring lines them up even
        // when their fonts differ.
        const double lineHeight = std::max(labels.height(), names.height());
        BlockLayout layout;
        double y = 0.0;
        for (std::size_t i = 0; i < m_settings.rows.size(); ++i) {
            // The gap goes before each row but the first, so the block's height holds no spare gap
            // at its top or bottom.
            if (i)
                y += rowGap;
            layout.texts.push_back({m_settings.rows[i].label + QLatin1Char(':'), true, QRectF(0, y, labelWidth, lineHeight),
                                    m_settings.labelsAlignment});
            layout.texts.push_back({lines[i], false, QRectF(labelWidth + labelGap, y, namesWidth, lineHeight),
                                    m_settings.namesAlignment});
            y += lineHeight;
        }
        layout.size = QSizeF(labelWidth + labelGap + namesWidth, y);
        return layout;
    }

    // Gives each row a column as wide as its label or its longest name, whichever is wider. The
    // label stands on top, without a colon, and the names follow below it one by one.
    BlockLayout Columns(double shrink, double frameWidth) const
    {
        const QFontMetricsF labels(LabelsFont(shrink), m_device);
        const QFontMetricsF names(NamesFont(shrink), m_device);
        const double columnGap = Gap(m_settings.firstGap, names);
        const double labelGap = Gap(m_settings.secondGap, names);
        std::vector<double> widths;
        double contentWidth = 0.0;
        for (const Row& row : m_settings.rows) {
            double width = labels.horizontalAdvance(row.label);
            for (const QString& name : row.names)
                width = std::max(width, names.horizontalAdvance(name));
            widths.push_back(width);
            contentWidth += width;
        }
        const std::size_t columns = widths.size();
        double gap = columnGap;
        // Spare width is shared among the gaps between columns. A frame of 500 with three columns
        // totalling 380 gives two gaps of 60. A single column has no gap to widen, and the test
        // also prevents a division by zero.
        if (Justified() && columns > 1)
            gap = std::max(columnGap, (frameWidth - contentWidth) / double(columns - 1));
        BlockLayout layout;
        double x = 0.0, height = 0.0;
        for (std::size_t i = 0; i < columns; ++i) {
            if (i)
                x += gap;
            const Row& row = m_settings.rows[i];
            layout.texts.push_back({row.label, true, QRectF(x, 0, widths[i], labels.height()), m_settings.labelsAlignment});
            double y = labels.height() + labelGap;
            for (const QString& name : row.names) {
                layout.texts.push_back({name, false, QRectF(x, y, widths[i], names.height()), m_settings.labelsAlignment});
                y += names.height();
            }
            // The block is as high as its tallest column; shorter columns simply end earlier.
            height = std::max(height, y);
            x += widths[i];
        }
        layout.size = QSizeF(x, height);
        return layout;
    }

    // The resolution a font without a device is measured at.
    static double ScreenDpi()
    {
        // Qt returns null here when there is no screen, hence the fixed resolution as a fallback.
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->logicalDotsPerInchY() : kUsualScreenDpi;
    }

    // Held by reference, so the settings must outlive the layouter and stay unchanged while it is
    // in use. DrawContent keeps it as a local for one drawing.
    const BlockSettings& m_settings;
    bool m_vertical;
    // Factor applied to point sizes before they are set on a font. The ratio of screen to device
    // resolution is already part of it, for example 96 / 600 = 0.16 on a 600 dpi printer.
    double m_pixelsPerPoint;
    QPaintDevice* m_device;
};

Qt::Alignment HorizontalFlag(std::int32_t alignment)
{
    switch (alignment) {
    case kNamesCentre:
        return Qt::AlignHCenter;
    case kNamesRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// With a room of 500 and 300 used, centre gives 100, right gives 200 and anything else 0. Content
// larger than the room also gets 0, so it starts at the frame's edge. DrawContent passes the
// vertical setting through here too, so the vertical constants have to match the horizontal ones
// in value.
double Offset(double room, double used, std::int32_t alignment)
{
    const double spare = std::max(room - used, 0.0);
    return alignment == kNamesCentre ? spare / 2.0 : alignment == kNamesRight ? spare : 0.0;
}

// One class serves both element kinds: Interface is what it answers to, and Vertical selects the
// layout, the class id and the interface id. Both kinds share the settings and the stored format.
template <class Interface, bool Vertical>
class CGroupNamesBlock final : public ElementBase<Interface> {
public:
    HRESULT GetLabelsFont(QFont* font) override { return this->Answer(font, m_block.labelsFont); }
    HRESULT PutLabelsFont(const QFont& font) override { return PutFontOf(font, m_block.labelsFont); }
    HRESULT GetLabelsColour(std::uint32_t* colour) override { return this->Answer(colour, m_block.labelsColour); }
    HRESULT PutLabelsColour(std::uint32_t colour) override { return Put(m_block.labelsColour, colour); }
    HRESULT GetNamesFont(QFont* font) override { return this->Answer(font, m_block.namesFont); }
    HRESULT PutNamesFont(const QFont& font) override { return PutFontOf(font, m_block.namesFont); }
    HRESULT GetNamesColour(std::uint32_t* colour) override { return this->Answer(colour, m_block.namesColour); }
    HRESULT PutNamesColour(std::uint32_t colour) override { return Put(m_block.namesColour, colour); }
    HRESULT GetScaleLabels(VARIANT_BOOL* scale) override { return this->Answer(scale, m_block.scaleLabels); }
    // Flag turns any non-zero value into VARIANT_TRUE, so the getter and the stored data hold one
    // of two values.
    HRESULT PutScaleLabels(VARIANT_BOOL scale) override { return Put(m_block.scaleLabels, Flag(scale)); }
    HRESULT GetFirstGap(std::int16_t* percent) override { return this->Answer(percent, m_block.firstGap); }
    HRESULT PutFirstGap(std::int16_t percent) override { return Put(m_block.firstGap, percent); }
    HRESULT GetSecondGap(std::int16_t* percent) override { return this->Answer(percent, m_block.secondGap); }
    HRESULT PutSecondGap(std::int16_t percent) override { return Put(m_block.secondGap, percent); }
    HRESULT GetOverallHorizontalUsed(VARIANT_BOOL* used) override
    {
        return this->Answer(used, m_block.overallHorizontalUsed);
    }
    HRESULT PutOverallHorizontalUsed(VARIANT_BOOL used) override { return Put(m_block.overallHorizontalUsed, Flag(used)); }
    HRESULT GetOverallHorizontal(std::int32_t* alignment) override
    {
        return this->Answer(alignment, m_block.overallHorizontal);
    }
    HRESULT PutOverallHorizontal(std::int32_t alignment) override
    {
        return PutAlignment(m_block.overallHorizontal, alignment, kNamesJustified);
    }
    HRESULT GetOverallVertical(std::int32_t* alignment) override { return this->Answer(alignment, m_block.overallVertical); }
    HRESULT PutOverallVertical(std::int32_t alignment) override
    {
        return PutAlignment(m_block.overallVertical, alignment, kNamesBottom);
    }
    HRESULT GetLabelsAlignment(std::int32_t* alignment) override { return this->Answer(alignment, m_block.labelsAlignment); }
    HRESULT PutLabelsAlignment(std::int32_t alignment) override
    {
        return PutAlignment(m_block.labelsAlignment, alignment, kNamesRight);
    }
    HRESULT GetNamesAlignment(std::int32_t* alignment) override { return this->Answer(alignment, m_block.namesAlignment); }
    HRESULT PutNamesAlignment(std::int32_t alignment) override
    {
        return PutAlignment(m_block.namesAlignment, alignment, kNamesRight);
    }

    HRESULT GetRowCount(std::int32_t* count) override { return this->Answer(count, std::int32_t(m_block.rows.size())); }
    HRESULT GetRowLabel(std::int32_t row, BSTR* label) override
    {
        if (!label)
            return E_POINTER;
        *label = nullptr;
        // The output is already null at this point, so a caller that passes a bad row gets no
        // stale pointer to free.
        if (!HasRow(row))
            return E_INVALIDARG;
        return HandOutText(m_block.rows[std::size_t(row)].label, label);
    }
    HRESULT GetNameCount(std::int32_t row, std::int32_t* count) override
    {
        if (!count)
            return E_POINTER;
        if (!HasRow(row))
            return E_INVALIDARG;
        *count = std::int32_t(m_block.rows[std::size_t(row)].names.size());
        return S_OK;
    }
    HRESULT GetName(std::int32_t row, std::int32_t index, BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        if (!HasRow(row) || index < 0 || std::size_t(index) >= m_block.rows[std::size_t(row)].names.size())
            return E_INVALIDARG;
        return HandOutText(m_block.rows[std::size_t(row)].names[std::size_t(index)], name);
    }
    // Appends a row without names; a null label becomes an empty one. The row pointer is optional
    // and receives the new row's index, which AddName then expects, only when the change
    // succeeded.
    HRESULT AddRow(const char16_t* label, std::int32_t* row) override
    {
        const HRESULT hr = this->Change([&] { m_block.rows.push_back({TextOf(label), {}}); });
        if (SUCCEEDED(hr) && row)
            *row = std::int32_t(m_block.rows.size()) - 1;
        return hr;
    }
    HRESULT AddName(std::int32_t row, const char16_t* name) override
    {
        if (!HasRow(row))
            return E_INVALIDARG;
        return this->Change([&] { m_block.rows[std::size_t(row)].names.push_back(TextOf(name)); });
    }
    // Indexes returned earlier by AddRow are no longer valid after this; numbering starts at 0
    // again.
    HRESULT RemoveAllRows() override
    {
        return this->Change([&] { m_block.rows.clear(); });
    }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        // With nothing to draw or no area to draw in, the painter is left untouched, and the
        // shrink search does not run on an empty frame.
        if (m_block.rows.empty() || target.isEmpty())
            return S_FALSE;
        const BlockLayouter layouter(m_block, Vertical, PixelsPerPoint(target), painter->device());
        const double shrink = Shrink(layouter, target);
        // Laid out afresh because Shrink measured without a frame width; only this pass spreads
        // justified content over the frame.
        const BlockLayout layout = layouter.Lay(shrink, target.width());
        const QPointF origin(target.left() + HorizontalOffset(target.width(), layout.size.width()),
                             target.top() + Offset(target.height(), layout.size.height(), m_block.overallVertical));
        const QFont labelsFont = layouter.LabelsFont(shrink);
        const QFont namesFont = layouter.NamesFont(shrink);
        painter->save();
        // Needed because the block can still be larger than the frame, for instance when unscaled
        // labels alone are too big or the shrink has reached its lower limit.
        painter->setClipRect(target, Qt::IntersectClip);
        for (const PlacedText& text : layout.texts) {
            painter->setFont(text.label ? labelsFont : namesFont);
            painter->setPen(FromOleColour(text.label ? m_block.labelsColour : m_block.namesColour));
            // The boxes count from the block's top left, so the origin moves them into the frame.
            // Horizontal alignment acts inside the text's own box, separately from the placing of
            // the whole block.
            painter->drawText(text.box.translated(origin), int(HorizontalFlag(text.alignment) | Qt::AlignVCenter), text.text);
        }
        painter->restore();
        return S_OK;
    }

private:
    ~CGroupNamesBlock() override = default;
    CLSID ClassId() const override { return Vertical ? CLSID_GroupNamesVerticalElement : CLSID_GroupNamesElement; }
    // Each instantiation answers only its own interface id; the lines element does not answer to
    // the columns interface, nor the reverse.
    void* KindQuery(REFIID riid) override
    {
        const IID& own = Vertical ? IID_IGroupNamesVerticalElement : IID_IGroupNamesElement;
        return riid == own ? static_cast<Interface*>(this) : nullptr;
    }

    static VARIANT_BOOL Flag(VARIANT_BOOL value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
    static QString TextOf(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }
    static HRESULT HandOutText(const QString& text, BSTR* out)
    {
        *out = oleauto::AllocBstr(text);
        // Only a failed allocation is reported as an error. On success the caller receives the
        // string.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    bool HasRow(std::int32_t row) const { return row >= 0 && std::size_t(row) < m_block.rows.size(); }

    // The setters of single values end here, so that the assignment runs inside Change like the
    // edits of the rows.
    template <class T> HRESULT Put(T& field, T value)
    {
        return this->Change([&] { field = value; });
    }
    HRESULT PutFontOf(const QFont& font, QFont& field)
    {
        if (!ValidFont(font))
            return E_INVALIDARG;
        // Stores the reduced font, so that the getter returns the same font before and after the
        // element is saved and loaded.
        return Put(field, KeptFont(font));
    }
    HRESULT PutAlignment(std::int32_t& field, std::int32_t alignment, std::int32_t last)
    {
        if (!InRange(alignment, last))
            return E_INVALIDARG;
        return Put(field, alignment);
    }

    // Points of the frame's own size where its extent is in a physical unit; none otherwise.
    std::optional<double> PixelsPerPoint(const QRectF& target)
    {
        PageExtent extent;
        this->GetExtent(&extent);
        // Inches, millimetres and twips can be converted to points; an extent in another unit says
        // nothing about physical size.
        const bool physical = extent.unit == qyvImage::kUnitInches || extent.unit == qyvImage::kUnitMillimetres
            || extent.unit == qyvImage::kUnitTwips;
        const double inches = physical ? qyvImage::ConvertUnits(extent.width, extent.unit, qyvImage::kUnitInches) : 0.0;
        // The negated test also catches NaN, and it keeps a zero or negative width out of the
        // division below.
        if (!(inches > 0.0))
            return std::nullopt;
        // A frame 10 inches wide is 720 points, so drawn 960 pixels wide it has about 1.33 pixels
        // per point.
        return target.width() / (inches * kPointsPerInch);
    }

    // The largest shrink (at most 1) at which the layout fits the frame.
    double Shrink(const BlockLayouter& layouter, const QRectF& target) const
    {
        const auto fits = [&](double shrink) {
            // Measured with a frame width of 0: with the real width, justified content would be
            // spread to the frame, and its natural width could not be judged.
            const QSizeF size = layouter.Lay(shrink, 0.0).size;
            return size.width() <= target.width() && size.height() <= target.height();
        };
        // Returns early for a block that already fits, so names are never enlarged to fill a
        // frame.
        if (fits(1.0))
            return 1.0;
        // Low is 0 or a shrink that fits, high one that does not. If 0.5 fits, 0.75 is tried next;
        // otherwise 0.25. After 24 halvings the two are less than a ten-millionth apart, and low
        // is the side to use.
        double low = 0.0, high = 1.0;
        for (int step = 0; step < kFitSteps; ++step) {
            const double middle = (low + high) / 2.0;
            (fits(middle) ? low : high) = middle;
        }
        // When no tried shrink fits, low is still 0; the limit keeps the fonts at a positive size.
        return std::max(low, 0.01);
    }

    double HorizontalOffset(double room, double used) const
    {
        // Justified content already spans the frame through the layout, so it starts at the left
        // edge, as does a block whose overall setting is switched off.
        if (!m_block.overallHorizontalUsed || m_block.overallHorizontal == kNamesJustified)
            return 0.0;
        return Offset(room, used, m_block.overallHorizontal);
    }

    // The order and widths of these fields are the stored format, and ReadContent takes them back
    // in the same sequence. A field added or moved here must be changed there too. Counts go
    // before their items so that the reader knows how many follow.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        PutFont(writer, m_block.labelsFont);
        writer.Put(m_block.labelsColour);
        PutFont(writer, m_block.namesFont);
        writer.Put(m_block.namesColour);
        writer.Put(m_block.scaleLabels);
        writer.Put(m_block.firstGap);
        writer.Put(m_block.secondGap);
        writer.Put(m_block.overallHorizontalUsed);
        writer.Put(m_block.overallHorizontal);
        writer.Put(m_block.overallVertical);
        writer.Put(m_block.labelsAlignment);
        writer.Put(m_block.namesAlignment);
        writer.Put(std::uint32_t(m_block.rows.size()));
        for (const Row& row : m_block.rows) {
            writer.PutText(row.label);
            writer.Put(std::uint32_t(row.names.size()));
            for (const QString& name : row.names)
                writer.PutText(name);
        }
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        // Filled apart from m_block, so data that is refused halfway leaves the element as it was.
        BlockSettings block;
        const std::optional<QFont> labelsFont = GetFont(reader);
        block.labelsColour = reader.Get<std::uint32_t>();
        const std::optional<QFont> namesFont = GetFont(reader);
        block.namesColour = reader.Get<std::uint32_t>();
        block.scaleLabels = Flag(reader.Get<VARIANT_BOOL>());
        block.firstGap = reader.Get<std::int16_t>();
        block.secondGap = reader.Get<std::int16_t>();
        block.overallHorizontalUsed = Flag(reader.Get<VARIANT_BOOL>());
        block.overallHorizontal = reader.Get<std::int32_t>();
        block.overallVertical = reader.Get<std::int32_t>();
        block.labelsAlignment = reader.Get<std::int32_t>();
        block.namesAlignment = reader.Get<std::int32_t>();
        // Each row holds at least its label's and its names' counts; each name its count.
        const std::uint32_t rows = reader.GetCount(8);
        // Stops at the first failed read, so a count larger than the data does not keep adding
        // empty rows.
        for (std::uint32_t i = 0; i < rows && !reader.Failed(); ++i) {
            Row row;
            row.label = reader.GetText();
            const std::uint32_t names = reader.GetCount(4);
            for (std::uint32_t j = 0; j < names && !reader.Failed(); ++j)
                row.names.push_back(reader.GetText());
            block.rows.push_back(std::move(row));
        }
        // One check after all the reads is enough, because nothing read so far has been applied. A
        // missing font refuses the whole record instead of falling back to the default one.
        if (reader.Failed() || !labelsFont || !namesFont)
            return {};
        block.labelsFont = *labelsFont;
        block.namesFont = *namesFont;
        if (!block.Valid())
            return {};
        // Takes the settings by move and replaces the element's rows, fonts and alignments
        // together once the caller runs it.
        return [this, block = std::move(block)] { m_block = block; };
    }

    BlockSettings m_block;
};

} // namespace

// The false argument selects one line per row; the vertical factory below passes true for columns.
HRESULT CreateGroupNamesElement(REFIID riid, void** ppv)
{
    return CreateObject<CGroupNamesBlock<IGroupNamesElement, false>>(riid, ppv);
}

HRESULT CreateGroupNamesVerticalElement(REFIID riid, void** ppv)
{
    return CreateObject<CGroupNamesBlock<IGroupNamesVerticalElement, true>>(riid, ppv);
}

} // namespace designEngine
