#pragma once

#include "imaging/textformat.h"
#include "imaging/textlayout.h"
#include "win/hresult.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qyvImage::detail {

// What a text item holds: its characters with the terminating paragraph mark, a character
// format for every character, a paragraph format on every paragraph mark, the caret, the
// selection bounds and the typing format. Calls check their ranges and return E_INVALIDARG
// for one outside the text.
class TextContent final : public TextLayoutSource {
public:
    TextContent();

    // The terminating position.
    static constexpr char16_t kMark = 13;

    int Length() const { return int(m_text.size()); }
    const QString& Text() const override { return m_text; }

    int Caret() const { return m_caret; }
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }
    void SetCaret(int position);
    void SetSelStart(int position);
    void SetSelEnd(int position);

    const CharFormat& TypingFormat() const { return m_typing; }
    void MergeTypingFormat(const CharFormat& format);

    void Insert(QStringView text);
    HRESULT Delete(int start, int count);

    CharFormat CharAt(int position) const override { return m_chars[std::size_t(position)]; }
    HRESULT GetCharFormat(int position, int count, std::uint32_t mask, CharFormat* format) const;
    HRESULT SetCharFormat(int position, int count, const CharFormat& format);
    // Paragraphs, 0 the first: a paragraph break (a character 13 before the terminating
    // position) begins the paragraph after it, so the format read at a break is that of the
    // paragraph that follows.
    int ParagraphCount() const { return int(m_paras.size()); }
    int ParagraphOf(int position) const;
    ParaFormat ParagraphFormat(int paragraph) const override { return m_paras[std::size_t(paragraph)]; }
    HRESULT GetParaFormat(int position, int count, std::uint32_t mask, ParaFormat* format) const;
    HRESULT SetParaFormat(int position, int count, const ParaFormat& format);

    // Whether count characters from position lie in the text (count may be 0).
    bool InText(int position, int count) const;

private:
    int Clamp(int position) const;
    // Paragraph breaks among the characters before position.
    int BreaksBefore(int position) const;

    QString m_text;
    std::vector<CharFormat> m_chars;
    // One per paragraph.
    std::vector<ParaFormat> m_paras;
    int m_caret = 0;
    int m_selStart = 0;
    int m_selEnd = 0;
    CharFormat m_typing;
};

// The format every field of which is set: what new text starts with.
CharFormat DefaultCharFormat();
ParaFormat DefaultParaFormat();

} // namespace qyvImage::detail
