/*
 * Presents a design text to the imaging layout and keeps an editor's caret and selection in step
 * with edits. DesignTextSource supplies characters, styles and alignments, LayOutForEditor lays
 * them out, and ItemFormatOf and ItemFormatChange convert between design styles and item records.
 * TextCursor holds bare positions; its callers pass the current length, which counts the
 * terminating position.
 */
#include "designengine/designtextitem_p.h"

#include "imaging/designtextformat.h"

#include <algorithm>

namespace designEngine {

// Only the characters are copied; content and alignments are held by reference and must outlive
// the source.
DesignTextSource::DesignTextSource(const TextContent& content, const std::vector<std::uint32_t>& alignments)
    : m_content(content)
    , m_alignments(alignments)
    , m_text(content.Text() + QChar(13))
{
}

qyvImage::CharFormat DesignTextSource::CharAt(int position) const
{
    return ItemFormatOf(m_content.StyleAt(position));
}

qyvImage::ParaFormat DesignTextSource::ParagraphFormat(int paragraph) const
{
    qyvImage::ParaFormat format;
    format.mask = qyvImage::kParaAll;
    format.alignment = std::int32_t(m_alignments[std::size_t(paragraph)]);
    return format;
}

qyvImage::CharFormat ItemFormatOf(const CharStyle& style)
{
    qyvImage::CharFormat format = qyvImage::ItemCharFormat(style.Record(qyvImage::kTextCharFields));
    format.mask = qyvImage::kCharAll;
    return format;
}

qyvImage::TextCharFormat ItemFormatChange(const CharStyle& style, const qyvImage::CharFormat& format)
{
    qyvImage::CharFormat changed = format;
    changed.mask &= ItemFormatOf(style).DifferingFields(format);
    return qyvImage::DesignCharFormat(changed);
}

std::unique_ptr<qyvImage::TextLayout> LayOutForEditor(const DesignTextSource& source, const QRectF& frame,
                                                      const EditorLayoutSettings& settings)
{
    qyvImage::TextScale scale;
    scale.dotsPerInch = settings.dotsPerInch;
    // The layout sizes a 12-point (240 twentieths) character; an empty frame still gets
    // characters, a pixel tall.
    scale.pixelsPer12Points = std::max(240.0 * settings.emPerRaw / qyvImage::kItemTwipsPerRaw, 1.0e-9);
    auto layout = std::make_unique<qyvImage::TextLayout>(source, frame, scale, settings.wrap);
    if (settings.verticalAlignment == kTextTop)
        return layout;
    // The first layout, made at the top of the frame, only measures the used height; the second is
    // the same layout shifted down by the alignment offset.
    const qyvImage::TextRect box = layout->TextBox();
    const double used = box.bottom - box.top;
    const double offset = AlignedStart(frame.height(), used, settings.verticalAlignment);
    return std::make_unique<qyvImage::TextLayout>(source, frame.translated(0.0, offset), scale, settings.wrap);
}

int TextCursor::Clamp(int position, int length)
{
    // The inner max keeps the upper bound at 0 for length 0, as std::clamp needs ordered bounds.
    return std::clamp(position, 0, std::max(length - 1, 0));
}

bool TextCursor::Set(int& bound, int position, int length)
{
    const int clamped = Clamp(position, length);
    const bool moved = clamped != bound;
    bound = clamped;
    return moved;
}

void TextCursor::Inserted(int position, int count)
{
    for (int* bound : {&m_selStart, &m_selEnd}) {
        // A bound exactly at position stays in front of the new characters.
        if (*bound > position)
            *bound += count;
    }
    m_caret = position + count;
}

void TextCursor::Deleted(int start, int count)
{
    // Deleting 3 characters at 2 takes position 6 to 3, pulls 4 back to 2 and leaves 1 alone.
    for (int* position : {&m_caret, &m_selStart, &m_selEnd}) {
        if (*position >= start + count)
            *position -= count;
        else if (*position > start)
            *position = start;
    }
}

} // namespace designEngine
