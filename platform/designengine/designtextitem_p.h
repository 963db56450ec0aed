#pragma once

#include "designengine/textcontent_p.h"
#include "imaging/textlayout.h"

#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace designEngine {

// A design text as the imaging layout reads it: its characters closed by the terminating
// position, each character's style in the text item's record, each paragraph's alignment.
class DesignTextSource final : public qyvImage::TextLayoutSource {
public:
    DesignTextSource(const TextContent& content, const std::vector<std::uint32_t>& alignments);

    const QString& Text() const override { return m_text; }
    qyvImage::CharFormat CharAt(int position) const override;
    qyvImage::ParaFormat ParagraphFormat(int paragraph) const override;

private:
    const TextContent& m_content;
    const std::vector<std::uint32_t>& m_alignments;
    QString m_text;
};

// The text item's record of a character style, every field meant.
qyvImage::CharFormat ItemFormatOf(const CharStyle& style);
// What an item record changes of a style, as a design record: only the fields that differ in
// item terms, so that a field read through the item and written back stays exact (a size
// read as twentieths of a point is not rounded to them).
qyvImage::TextCharFormat ItemFormatChange(const CharStyle& style, const qyvImage::CharFormat& format);

// How an editor lays a design text out so that it looks as the element draws it.
struct EditorLayoutSettings {
    double dotsPerInch = 96.0;
    // The em of a raw size 1.0, in the frame's pixels: the frame's width times the scale
    // factor, times the fitting factor when the text is fitted to its frame.
    double emPerRaw = 0.0;
    bool wrap = false;
    std::int32_t verticalAlignment = 0;
};
std::unique_ptr<qyvImage::TextLayout> LayOutForEditor(const DesignTextSource& source, const QRectF& frame,
                                                      const EditorLayoutSettings& settings);

// The caret and the selection bounds of a text being edited: never stored, kept inside
// 0 … length - 1 and moved with the text when characters come and go.
class TextCursor {
public:
    int Caret(int length) const { return Clamp(m_caret, length); }
    int SelStart(int length) const { return Clamp(m_selStart, length); }
    int SelEnd(int length) const { return Clamp(m_selEnd, length); }
    // True when the position changed.
    bool SetCaret(int position, int length) { return Set(m_caret, position, length); }
    bool SetSelStart(int position, int length) { return Set(m_selStart, position, length); }
    bool SetSelEnd(int position, int length) { return Set(m_selEnd, position, length); }
    // After count characters came in at position: the caret follows them, the bounds after
    // position move on.
    void Inserted(int position, int count);
    void Deleted(int start, int count);

private:
    static int Clamp(int position, int length);
    static bool Set(int& bound, int position, int length);

    int m_caret = 0;
    int m_selStart = 0;
    int m_selEnd = 0;
};

} // namespace designEngine
