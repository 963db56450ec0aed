/*
 * Lays text out paragraph by paragraph and answers where its lines, carets and characters are. The
 * constructor cuts the text at each character 13, and AddParagraph gives every piece a QTextLayout
 * of its own and appends its lines to m_lines, which runs from top to bottom over all paragraphs.
 * Line tops and x positions are fractional and relative to the frame's corner; the box methods add
 * the corner and only then round. Positions count over the whole text, so lookups take off the
 * paragraph's start before asking Qt.
 */
#include "imaging/textlayout.h"

#include "imaging/frame.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QTextCharFormat>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace qyvImage {
namespace {

// Lines that do not wrap get room enough for any text.
constexpr double kNoWrapWidth = 1.0e7;

// Positions in whole pixels: a right-aligned line ends on its frame's edge however its
// width adds up.
int Round(double value)
{
    return int(std::lround(value));
}

int Ceil(double value)
{
    return int(std::ceil(value));
}

// How far the caret travels over the line: the sum of its characters' advances, which is
// where the caret after its last character stands.
double AdvanceWidth(const QTextLine& line)
{
    return line.cursorToX(line.textStart() + line.textLength()) - line.x();
}

// The lowest byte is red, so 0x000000FF is pure red. A QColor made from the number itself would
// take that byte for blue.
QColor ColourOf(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QFont FontOf(const CharFormat& format, const TextScale& scale)
{
    // 240 twips are 12 points, which is 16 pixels at 96 dots per inch. With pixelsPer12Points at
    // 30 the resolution no longer counts, and 480 twips, or 24 points, come to 60 pixels.
    const double points = format.twips / 20.0;
    const double pixels = scale.pixelsPer12Points > 0.0 ? points / 12.0 * scale.pixelsPer12Points
                                                        : points * scale.dotsPerInch / 72.0;
    QFont font(format.face);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(format.effects & kEffectBold);
    font.setItalic(format.effects & kEffectItalic);
    font.setUnderline(format.effects & kEffectUnderline);
    font.setStrikeOut(format.effects & kEffectStrikeOut);
    return font;
}

QTextCharFormat TextFormatOf(const CharFormat& format, const TextScale& scale)
{
    QTextCharFormat result;
    result.setFont(FontOf(format, scale));
    result.setForeground(ColourOf(format.colour));
    return result;
}

double AlignedX(const ParaFormat& paragraph, double frameWidth, double lineWidth)
{
    switch (paragraph.alignment) {
    case kAlignCentre:
        // Negative for a line wider than its frame, as happens without wrapping: 140 pixels in a
        // frame of 100 start at -20 and stick out equally on both sides.
        return (frameWidth - lineWidth) / 2.0;
    case kAlignRight:
        return frameWidth - lineWidth;
    default:
        return 0.0;
    }
}

} // namespace

bool ReadTextFrame(MappingBytes frame, QRectF* rect)
{
    if (!frame)
        return false;
    const TQyvFrame read = ReadFrame(frame);
    // Written so that NaN sizes fail too. The frame is given by its centre: x 100 and width 60 put
    // the left edge at 70.
    if (read.unit != kUnitPixels || !(read.width >= 0.0) || !(read.height >= 0.0))
        return false;
    *rect = QRectF(read.x - read.width / 2.0, read.y - read.height / 2.0, read.width, read.height);
    return true;
}

HRESULT CheckGeometryCall(const void* out, MappingBytes frame, std::uint32_t flags,
                          std::optional<std::int32_t> position, int length, QRectF* rect)
{
    if (!out || !frame)
        return E_POINTER;
    if (flags != 0 || !ReadTextFrame(frame, rect))
        return E_INVALIDARG;
    if (position && (*position < 0 || *position >= length))
        return E_INVALIDARG;
    return S_OK;
}

QRect PaintRectOf(MappingBytes mapping)
{
    const std::uint8_t* paint = mapping + kDisplayMappingSize;
    // Right and bottom are stored as the first pixel outside, while QRect's second corner lies
    // inside, hence the - 1: 0 to 100 becomes corner 99 and width 100.
    return QRect(QPoint(qFromLittleEndian<std::int32_t>(paint), qFromLittleEndian<std::int32_t>(paint + 4)),
                 QPoint(qFromLittleEndian<std::int32_t>(paint + 8) - 1, qFromLittleEndian<std::int32_t>(paint + 12) - 1));
}

TextLayout::TextLayout(const TextLayoutSource& content, const QRectF& frame, const TextScale& scale, bool wrap)
    : m_frame(frame)
{
    const QString& text = content.Text();
    int start = 0;
    for (int index = 0; index < text.size(); ++index) {
        // A paragraph is added only when its mark is met, so the text must end with character 13.
        // Characters after the last one would get no lines, and a text without any would leave
        // m_lines empty.
        if (text.at(index) == QChar(13)) {
            AddParagraph(content, start, index - start, scale, wrap);
            start = index + 1;
        }
    }
}

TextLayout::~TextLayout() = default;

void TextLayout::AddParagraph(const TextLayoutSource& content, int start, int length, const TextScale& scale, bool wrap)
{
    Paragraph paragraph;
    paragraph.start = start;
    paragraph.length = length;
    paragraph.layout = std::make_unique<QTextLayout>(content.Text().mid(start, length));
    // An empty paragraph takes its height from its mark's font.
    paragraph.layout->setFont(FontOf(content.CharAt(start + length), scale));
    QVector<QTextLayout::FormatRange> ranges;
    for (int index = start; index < start + length; ++index) {
        // Neighbours of the same format share a range, counted from the paragraph's start. In a
        // paragraph starting at 10, bold 10 to 12 and plain 13 give {0, 3} and {3, 1}.
        if (!ranges.isEmpty() && content.CharAt(index).SameAs(content.CharAt(index - 1))) {
            ++ranges.last().length;
            continue;
        }
        ranges.append({index - start, 1, TextFormatOf(content.CharAt(index), scale)});
    }
    paragraph.layout->setFormats(ranges);
    // Qt aligns left whatever the paragraph says, as AlignedX places the lines; Qt's own right
    // alignment would go by kNoWrapWidth when lines do not wrap.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    paragraph.layout->setTextOption(option);
    // The paragraph joins m_paragraphs only at the end, so until then the size is its own index.
    const ParaFormat format = content.ParagraphFormat(int(m_paragraphs.size()));
    // Kept at 1 percent or more, or lines would fall onto or above one another. A value of 150
    // makes a line of 20 pixels take up 30.
    const double spacing = std::max(format.lineSpacing, 1) / 100.0;
    double top = m_lines.empty() ? 0.0 : m_lines.back().top + m_lines.back().height;
    paragraph.layout->beginLayout();
    for (int index = 0;; ++index) {
        QTextLine line = paragraph.layout->createLine();
        if (!line.isValid())
            break;
        // Setting the width decides which characters the line takes, so it has to come before
        // AdvanceWidth measures them.
        line.setLineWidth(wrap ? m_frame.width() : kNoWrapWidth);
        line.setPosition(QPointF(0.0, top));
        line.setPosition(QPointF(AlignedX(format, m_frame.width(), AdvanceWidth(line)), top));
        const double height = line.height() * spacing;
        m_lines.push_back({int(m_paragraphs.size()), index, top, height});
        top += height;
    }
    paragraph.layout->endLayout();
    m_paragraphs.push_back(std::move(paragraph));
}

QTextLine TextLayout::LineAt(int line) const
{
    const Line& entry = m_lines[std::size_t(line)];
    return m_paragraphs[std::size_t(entry.paragraph)].layout->lineAt(entry.index);
}

int TextLayout::ParagraphOf(int position) const
{
    for (std::size_t index = 0; index < m_paragraphs.size(); ++index) {
        // The mark counts as part of its paragraph. With paragraphs at 0 (length 3) and 4 (length
        // 2), position 3 belongs to the first and 4 to the second.
        if (position <= m_paragraphs[index].start + m_paragraphs[index].length)
            return int(index);
    }
    return int(m_paragraphs.size()) - 1;
}

int TextLayout::LineOf(int position) const
{
    const int paragraph = ParagraphOf(position);
    const Paragraph& entry = m_paragraphs[std::size_t(paragraph)];
    int index = entry.layout->lineForTextPosition(position - entry.start).lineNumber();
    if (index < 0)
        index = entry.layout->lineCount() - 1;
    // Qt's line number starts again in each paragraph, so the lines of earlier paragraphs are
    // counted first: after a single two-line paragraph, the next one's first line is 2.
    int line = 0;
    while (m_lines[std::size_t(line)].paragraph != paragraph)
        ++line;
    return line + index;
}

int TextLayout::LineHeight(int line) const
{
    return Ceil(m_lines[std::size_t(line)].height);
}

TextRect TextLayout::CaretBox(int position) const
{
    const int line = LineOf(position);
    const Line& entry = m_lines[std::size_t(line)];
    const int offset = position - m_paragraphs[std::size_t(entry.paragraph)].start;
    const int x = Round(m_frame.left() + LineAt(line).cursorToX(offset));
    const int top = Round(m_frame.top() + entry.top);
    return {x, top, x + 1, top + LineHeight(line)};
}

TextRect TextLayout::LineBox(int line) const
{
    const QTextLine text = LineAt(line);
    const Line& entry = m_lines[std::size_t(line)];
    const int top = Round(m_frame.top() + entry.top);
    return {Round(m_frame.left() + text.x()), top, Round(m_frame.left() + text.x() + AdvanceWidth(text)),
            top + LineHeight(line)};
}

TextRect TextLayout::TextBox() const
{
    TextRect box = LineBox(0);
    for (int line = 1; line < LineCount(); ++line) {
        const TextRect next = LineBox(line);
        box.left = std::min(box.left, next.left);
        box.right = std::max(box.right, next.right);
        box.bottom = std::max(box.bottom, next.bottom);
    }
    return box;
}

void TextLayout::HitTest(TextPoint point, int* position, TextRect* box) const
{
    const double y = point.y - m_frame.top();
    int line = 0;
    while (line + 1 < LineCount() && y >= m_lines[std::size_t(line)].top + m_lines[std::size_t(line)].height)
        ++line;
    const Line& entry = m_lines[std::size_t(line)];
    const Paragraph& paragraph = m_paragraphs[std::size_t(entry.paragraph)];
    const QTextLine text = LineAt(line);
    const int top = Round(m_frame.top() + entry.top);
    const int bottom = top + LineHeight(line);
    const double x = point.x - m_frame.left();
    const int first = text.textStart();
    const int end = first + text.textLength();
    // Only the last line leads on to the mark. A wrapped line covering 0 to 5 gives 5 for a point
    // beyond it, as 6 is already on the next line.
    const bool lastLine = entry.index + 1 == paragraph.layout->lineCount();
    int offset = first;
    if (x >= text.x() + AdvanceWidth(text)) {
        // Beyond the text of the line: its end, which is the paragraph mark on its last line.
        offset = lastLine ? paragraph.length : std::max(first, end - 1);
    } else if (x > text.x()) {
        offset = std::clamp(text.xToCursor(x, QTextLine::CursorOnCharacter), first, std::max(first, end - 1));
    }
    *position = paragraph.start + offset;
    if (offset >= paragraph.length) {
        const int at = Round(m_frame.left() + text.cursorToX(offset));
        *box = {at, top, at, bottom};
        return;
    }
    *box = {Round(m_frame.left() + text.cursorToX(offset)), top, Round(m_frame.left() + text.cursorToX(offset + 1)),
            bottom};
}

void TextLayout::Draw(QPainter& painter, int lo, int hi) const
{
    const QPalette palette;
    for (const Paragraph& paragraph : m_paragraphs) {
        QVector<QTextLayout::FormatRange> selection;
        // Selection 12 to 20 on a paragraph at 10 with length 5 gives 2 to 5, so the mark itself
        // is not highlighted. A paragraph the selection does not reach ends with from >= to and
        // gets no range.
        const int from = std::max(lo, paragraph.start) - paragraph.start;
        const int to = std::min(hi, paragraph.start + paragraph.length) - paragraph.start;
        if (from < to) {
            QTextCharFormat highlight;
            highlight.setBackground(palette.brush(QPalette::Highlight));
            highlight.setForeground(palette.brush(QPalette::HighlightedText));
            selection.append({from, to - from, highlight});
        }
        // The line positions already hold the running top, so every paragraph is drawn from the
        // same corner.
        paragraph.layout->draw(&painter, m_frame.topLeft(), selection);
    }
}

} // namespace qyvImage
