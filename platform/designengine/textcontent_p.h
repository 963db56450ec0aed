#pragma once

#include "designengine/recordbytes_p.h"
#include "designengine/textelements.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace designEngine {

// What a character of a text element carries: every field of TextCharFormat.
struct CharStyle {
    double size = 0.1;
    std::uint32_t effects = 0;
    std::uint32_t colour = 0;
    std::uint16_t opacity = 255;
    std::uint8_t faceByte = 0;
    QString face = QStringLiteral("Times New Roman");

    // The fields (kTextChar* bits) in which the two differ.
    std::uint32_t Differing(const CharStyle& other) const;
    void Apply(const qyvImage::TextCharFormat& format);
    qyvImage::TextCharFormat Record(std::uint32_t mask) const;
    // The font and the colour the character is drawn in, its em emPixels tall.
    QFont Font(double emPixels) const;
    QColor Colour() const;
    friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

struct TextRange {
    int start = 0;
    int count = 0;
};

// The characters of a text element with their styles and labels, the terminating
// position's style (the last one) and the insertion format; ranges as textelements.h says.
class TextContent {
public:
    TextContent();

    int Length() const { return int(m_text.size()) + 1; }
    const QString& Text() const { return m_text; }
    const CharStyle& StyleAt(int position) const { return m_styles[std::size_t(position)]; }

    // The range the call names, cut at the end; false for one E_INVALIDARG refuses.
    bool Resolve(std::int32_t start, std::int32_t count, TextRange* range) const;

    void Replace(QStringView text);
    void Append(QStringView text);
    // Inserts text before position (0 … Length() - 1), each character in style. Characters
    // typed between two of one label take it, so that a labelled part grows with its text.
    void Insert(int position, QStringView text, const CharStyle& style);
    HRESULT Delete(std::int32_t start, std::int32_t count);
    HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) const;

    HRESULT GetCharFormat(std::int32_t start, std::int32_t count, qyvImage::TextCharFormat* format) const;
    HRESULT SetCharFormat(std::int32_t start, std::int32_t count, const qyvImage::TextCharFormat& format);
    HRESULT GetInsertionFormat(qyvImage::TextCharFormat* format) const;
    void SetInsertionFormat(const qyvImage::TextCharFormat& format) { m_insertion.Apply(format); }
    const CharStyle& InsertionStyle() const { return m_insertion; }
    void SetInsertionStyle(const CharStyle& style) { m_insertion = style; }

    HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last, IEnumTextRanges** runs) const;
    HRESULT EnumLabelNames(std::int32_t start, std::int32_t count, IEnumLabelNames** names) const;
    HRESULT EnumLabelRanges(std::int32_t start, std::int32_t count, const char16_t* name,
                            IEnumTextRanges** ranges) const;
    HRESULT SetLabel(std::int32_t start, std::int32_t count, const char16_t* name);

    // Stored: text; u32 run count, then per run u32 length and its style (the runs cover
    // the characters and the terminating position); the insertion style; u32 label-run
    // count, then per run u32 start, u32 count and the name as text. A style is double size,
    // u32 effects, u32 colour, u16 opacity, u8 face byte and the face as text.
    void Write(RecordWriter& writer) const;
    // False for bytes that do not hold a content (this one then unchanged).
    bool Read(RecordReader& reader);

    friend bool operator==(const TextContent&, const TextContent&) = default;

private:
    // Runs of equal values over [range.start, range.end) of values.
    template <class T, class Keep>
    static std::vector<TextRange> Runs(const std::vector<T>& values, const TextRange& range, Keep keep);

    QString m_text;
    // One per character and one for the terminating position.
    std::vector<CharStyle> m_styles;
    // One per character; empty for none.
    std::vector<QString> m_labels;
    CharStyle m_insertion;
};

// The characters a call passes: length of them, or with -1 up to a zero.
HRESULT TextArgument(const char16_t* text, std::int32_t length, QString* characters);
// What the text elements accept as their size extent and scale factor (textelements.h).
bool ValidSizeExtent(const PageExtent& extent);
bool ValidScaleFactor(double factor);
// The place along room of something used long, aligned 0 start, 1 middle, 2 end.
double AlignedStart(double room, double used, std::int32_t alignment);

} // namespace designEngine
