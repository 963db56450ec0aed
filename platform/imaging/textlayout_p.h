#pragma once

#include "imaging/textinterfaces.h"

#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace qyvImage::detail {

class TextContent;

// The text frame of a display mapping (imaging/textinterfaces.h) as a rectangle; false for
// a frame the engine cannot lay out into.
bool ReadTextFrame(MappingBytes frame, QRectF* rect);

// How the characters are sized: see TextSize.
struct TextScale {
    // Pixels of a 12-point character; 0 takes the point sizes at the context's resolution.
    double pixelsPer12Points = 0.0;
    double dotsPerInch = 96.0;
};

// The text of an item laid out into a frame with QTextLayout, one layout per paragraph over
// the item's own format runs. Made for one call and thrown away: items are short.
class TextLayout {
public:
    TextLayout(const TextContent& content, const QRectF& frame, const TextScale& scale, bool wrap);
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

    void AddParagraph(const TextContent& content, int start, int length, const TextScale& scale, bool wrap);
    QTextLine LineAt(int line) const;
    int ParagraphOf(int position) const;

    QRectF m_frame;
    std::vector<Paragraph> m_paragraphs;
    std::vector<Line> m_lines;
};

} // namespace qyvImage::detail
