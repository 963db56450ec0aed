#pragma once

#include "imaging/textformat.h"
#include "imaging/textinterfaces.h"

#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace qyvImage {

// What a layout reads of a text: its characters and their formats. Text items and the design
// engine's text elements hold their texts each their own way and lay them out alike, so that
// an editor shows either as it is drawn.
class TextLayoutSource {
public:
    virtual ~TextLayoutSource() = default;
    // The characters; each paragraph, the last one included, ends with a character 13.
    virtual const QString& Text() const = 0;
    // The format of a character (every field meant).
    virtual CharFormat CharAt(int position) const = 0;
    // The format of a paragraph, 0 the first.
    virtual ParaFormat ParagraphFormat(int paragraph) const = 0;

protected:
    TextLayoutSource() = default;
    TextLayoutSource(const TextLayoutSource&) = default;
    TextLayoutSource& operator=(const TextLayoutSource&) = default;
};

// The text frame of a display mapping (imaging/textinterfaces.h) as a rectangle; false for
// a frame the engine cannot lay out into.
bool ReadTextFrame(MappingBytes frame, QRectF* rect);
// The checks every geometry call of a text makes before it lays the text out: an answer to
// give and a frame (else E_POINTER), no flags, a frame to lay out into and, for a call about
// a position, one inside the text's length (else E_INVALIDARG). S_OK with the frame read.
HRESULT CheckGeometryCall(const void* out, MappingBytes frame, std::uint32_t flags,
                          std::optional<std::int32_t> position, int length, QRectF* rect);
// The rectangle to paint that follows the display mapping in a drawing call.
QRect PaintRectOf(MappingBytes mapping);

// How the characters are sized: see TextSize.
struct TextScale {
    // Pixels of a 12-point character; 0 takes the point sizes at the context's resolution.
    double pixelsPer12Points = 0.0;
    double dotsPerInch = 96.0;
};

// A text laid out into a frame with QTextLayout, one layout per paragraph over the text's
// own format runs. Made for one call and thrown away: the texts are short.
class TextLayout {
public:
    TextLayout(const TextLayoutSource& content, const QRectF& frame, const TextScale& scale, bool wrap);
    ~TextLayout();

    int LineCount() const { return int(m_lines.size()); }
    // 0-based line of a position.
    int LineOf(int position) const;
    int LineHeight(int line) const;
    TextRect CaretBox(int position) const;
    TextRect LineBox(int line) const;
    TextRect TextBox() const;
    void HitTest(TextPoint point, int* position, TextRect* box) const;
    // Draws the text with the characters from lo up to hi highlighted.
    void Draw(QPainter& painter, int lo, int hi) const;

private:
    struct Paragraph {
        int start = 0;
        int length = 0; // without its mark
        std::unique_ptr<QTextLayout> layout;
    };
    struct Line {
        int paragraph = 0;
        int index = 0;
        double top = 0.0;
        double height = 0.0;
    };

    void AddParagraph(const TextLayoutSource& content, int start, int length, const TextScale& scale, bool wrap);
    QTextLine LineAt(int line) const;
    int ParagraphOf(int position) const;

    QRectF m_frame;
    std::vector<Paragraph> m_paragraphs;
    std::vector<Line> m_lines;
};

} // namespace qyvImage
