/*
 * Implements the design text element, which draws its text into a frame and also answers the text
 * item interfaces an in-place editor calls. Characters and styles live in m_content and one
 * alignment per paragraph in m_alignments; edits must change both together, since layout, storage
 * and range lookups pair them by paragraph index. Drawing the element goes through LaidOutText,
 * while the item's geometry calls go through WithLayout, which builds a fresh imaging layout for
 * each call. Both take their size from the frame's width, the scale factor and, when fitting is
 * on, FitFactor. Caret and selection sit in m_cursor and steer insertion and typing format, but
 * are not written with the content.
 */
#include "designengine/designtextitem_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/textelementbase_p.h"
#include "imaging/designtextformat.h"
#include "imaging/textinterfaces.h"
#include "imaging/textpositions.h"
#include "imaging/units.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace designEngine {
namespace {

using qyvImage::CharFormat;
using qyvImage::MappingBytes;
using qyvImage::ParaFormat;
using qyvImage::TextCharFormat;
using qyvImage::TextContext;
using qyvImage::TextParaFormat;
using qyvImage::TextPoint;
using qyvImage::TextRect;

// Separates paragraphs rather than ending each one: a text with n of these has n + 1 paragraphs,
// and the last may be empty.
constexpr QChar kParagraphEnd(13);
// Lines that do not wrap get room for any text.
constexpr double kNoWrapWidth = 1.0e7;
// Bisection steps when wrapped text shrinks to fit: far below a visible difference.
constexpr int kFitSteps = 24;

// The text laid out at a given em scale, one QTextLayout per paragraph, lines placed from
// the top left with their horizontal alignment inside width.
class LaidOutText {
public:
    LaidOutText(const TextContent& content, const std::vector<std::uint32_t>& alignments, double emPerRaw,
                double width, bool wrap)
    {
        const QString& text = content.Text();
        int start = 0;
        double top = 0.0;
        // Runs one step past the last character so that the final paragraph, which has no break
        // after it, is laid out too. The characters A, B, break, C give the pieces (0, 2) and (3,
        // 1); an empty text gives one empty paragraph.
        for (int index = 0; index <= text.size(); ++index) {
            if (index < text.size() && text.at(index) != kParagraphEnd)
                continue;
            // The number of paragraphs finished so far is the index of this one, so alignments
            // must hold an entry for every paragraph of the text.
            const std::uint32_t alignment = alignments[m_paragraphs.size()];
            auto layout = std::make_unique<QTextLayout>(text.mid(start, index - start));
            // An empty paragraph is as high as the font of its end.
            layout->setFont(content.StyleAt(index).Font(content.StyleAt(index).size * emPerRaw));
            QVector<QTextLayout::FormatRange> formats;
            for (int at = start; at < index; ++at) {
                // Neighbours of equal style share one range. A non-empty list means at is past the
                // paragraph's start, so at - 1 is still inside this paragraph.
                if (!formats.isEmpty() && content.StyleAt(at) == content.StyleAt(at - 1)) {
                    ++formats.last().length;
                    continue;
                }
                QTextCharFormat format;
                format.setFont(content.StyleAt(at).Font(content.StyleAt(at).size * emPerRaw));
                format.setForeground(content.StyleAt(at).Colour());
                // Range positions count from the start of the paragraph, not of the whole text.
                formats.append({at - start, 1, format});
            }
            layout->setFormats(formats);
            QTextOption option;
            option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                // The width has to be set first: it decides which characters the line takes, and
                // so the natural width and height read below.
                line.setLineWidth(wrap ? width : kNoWrapWidth);
                const double used = line.naturalTextWidth();
                // Alignment is worked out here against the real width, because an unwrapped line
                // is given kNoWrapWidth and could not be aligned inside that. top runs on across
                // paragraphs, which stacks them without gaps.
                line.setPosition(QPointF(AlignedStart(width, used, std::int32_t(alignment)), top));
                top += line.height();
                m_width = std::max(m_width, used);
            }
            layout->endLayout();
            m_paragraphs.push_back(std::move(layout));
            start = index + 1;
        }
        m_height = top;
    }

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void Draw(QPainter& painter) const
    {
        for (const auto& paragraph : m_paragraphs)
            paragraph->draw(&painter, QPointF());
    }

private:
    // Each layout already holds its lines at their final positions, so Draw paints them all from
    // the same origin.
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    // The widest line's natural width, not the width the text was laid out in; FitFactor compares
    // it with the frame.
    double m_width = 0.0;
    double m_height = 0.0;
};

// The text object answers the text item's calls as well, so that the editor that edits
// text items in place edits it: the item's caret, selection and typing format (which is the
// insertion format here) act on the object's own characters, and the item's layout is the
// object's, fitted and aligned in its frame as it is drawn.
class CDesignTextObject final
    : public TextElementBase<IDesignTextFrame, IFormattedText, IParagraphFormats, qyvImage::ITextLines,
                             qyvImage::ITextLayout, qyvImage::ITextParagraphs, qyvImage::IImageRender, IDispatch> {
public:
    using ElementBase::Draw;
    using TextElementBase::EnumFormatRuns;
    using TextElementBase::GetCharFormat;
    using TextElementBase::SetCharFormat;

    HRESULT SetText(const char16_t* text, std::int32_t length) override
    {
        QString replacement;
        const HRESULT hr = TextArgument(text, length, &replacement);
        if (FAILED(hr))
            return hr;
        return Change([&] {
            m_content.Replace(replacement);
            // Every paragraph of the new text takes the alignment the first one had. The cursor is
            // left as it is, since its positions are clamped to the current length whenever they
            // are read.
            m_alignments.assign(std::size_t(replacement.count(kParagraphEnd) + 1), m_alignments.front());
        });
    }

    // --- the text item's calls ---------------------------------------------------------
    HRESULT GetCaret(std::int32_t* position) override { return Answer(position, m_cursor.Caret(m_content.Length())); }
    HRESULT SetCaret(std::int32_t position) override
    {
        return Moved(m_cursor.SetCaret(position, m_content.Length()));
    }
    HRESULT GetSelStart(std::int32_t* position) override
    {
        return Answer(position, m_cursor.SelStart(m_content.Length()));
    }
    HRESULT SetSelStart(std::int32_t position) override
    {
        return Moved(m_cursor.SetSelStart(position, m_content.Length()));
    }
    HRESULT GetSelEnd(std::int32_t* position) override { return Answer(position, m_cursor.SelEnd(m_content.Length())); }
    HRESULT SetSelEnd(std::int32_t position) override
    {
        return Moved(m_cursor.SetSelEnd(position, m_content.Length()));
    }
    HRESULT SetTypingFormat(const CharFormat& format) override
    {
        // This path does not go through Change, so it has to refuse a read-only element itself.
        if (ReadOnly())
            return E_ACCESSDENIED;
        // Only fields that differ from the insertion style in item terms are passed on, so writing
        // back a format just read does not round the stored size.
        m_content.SetInsertionFormat(ItemFormatChange(m_content.InsertionStyle(), format));
        return S_OK;
    }
    HRESULT GetTypingFormat(CharFormat* format) override
    {
        return Answer(format, ItemFormatOf(m_content.InsertionStyle()));
    }
    // The formatted text's insertion point is the caret with the selection collapsed on it,
    // so that a program's text goes in where an editor's typing would, and -1 counts up to a
    // zero for both callers alike.
    HRESULT SetInsertionPoint(std::int32_t position) override
    {
        const int length = m_content.Length();
        if (position < 0 || position >= length)
            return E_INVALIDARG;
        // All three setters run before their results are combined; chaining the calls themselves
        // with || would skip the later ones as soon as one reported a move.
        const bool caret = m_cursor.SetCaret(position, length);
        const bool start = m_cursor.SetSelStart(position, length);
        const bool end = m_cursor.SetSelEnd(position, length);
        return Moved(caret || start || end);
    }
    HRESULT InsertText(const char16_t* text, std::int32_t count) override
    {
        QString characters;
        const HRESULT checked = TextArgument(text, count, &characters);
        if (FAILED(checked))
            return checked;
        if (characters.isEmpty())
            return S_OK;
        const QStringView inserted(characters);
        // From here on count is the number of characters really obtained, which the cursor must
        // move by, and not the caller's argument.
        count = std::int32_t(inserted.size());
        return Change([&] {
            const int at = m_cursor.Caret(m_content.Length());
            // The text goes into the paragraph it is typed in; each break in it begins a
            // paragraph aligned as that one.
            const int paragraph = BreaksBefore(at);
            // Done while paragraph still indexes the old text. With alignments 0, 2 and the caret
            // in the second paragraph, inserting one break gives 0, 2, 2; text without a break
            // adds no entry.
            m_alignments.insert(m_alignments.begin() + paragraph + 1, std::size_t(inserted.count(kParagraphEnd)),
                                m_alignments[std::size_t(paragraph)]);
            // The text goes in at the caret and selected characters stay; an editor that wants
            // them replaced has to delete them first.
            m_content.Insert(at, inserted, m_content.InsertionStyle());
            m_cursor.Inserted(at, count);
        });
    }
    HRESULT Delete(std::int32_t start, std::int32_t count) override
    {
        if (!InItemText(start, count))
            return E_INVALIDARG;
        // The terminating position stays.
        count = std::min(count, m_content.Length() - 1 - start);
        if (count <= 0)
            return S_OK;
        return ChangeWhenDone([&] {
            // A paragraph whose break goes joins the one before it and takes its alignment.
            const int paragraph = BreaksBefore(start);
            // Breaks are counted before the characters go, as they cannot be found afterwards. In
            // A, break, B, break, C with alignments 0, 1, 2, Delete(1, 3) has paragraph 0 and 2
            // breaks, so entries 1 and 2 are erased and AC keeps alignment 0.
            const auto breaks = std::ptrdiff_t(BreaksBefore(start + count) - paragraph);
            const HRESULT hr = m_content.Delete(start, count);
            // On failure alignments and cursor are still untouched and so keep matching the text.
            if (FAILED(hr))
                return hr;
            m_alignments.erase(m_alignments.begin() + paragraph + 1, m_alignments.begin() + paragraph + 1 + breaks);
            m_cursor.Deleted(start, count);
            // Comes after the cursor has moved, since the typing format is taken from the caret's
            // new surroundings.
            TypeOnFromCaret();
            return S_OK;
        });
    }
    // A range as the formatted text names it (count -1 to the end).
    HRESULT DeleteRange(std::int32_t start, std::int32_t count) override
    {
        TextRange range;
        if (!m_content.Resolve(start, count, &range))
            return E_INVALIDARG;
        return Delete(range.start, std::min(range.count, m_content.Length() - 1 - range.start));
    }
    HRESULT GetCharFormat(std::int32_t position, std::int32_t count, std::uint32_t mask, CharFormat* format) override
    {
        if (!format)
            return E_POINTER;
        // A count of 0 asks for the format of the single character at position, hence at least 1
        // is checked.
        if (!InItemText(position, std::max(count, 1)) || position >= m_content.Length())
            return E_INVALIDARG;
        CharFormat result = ItemFormatOf(m_content.StyleAt(position));
        result.mask &= mask;
        // The values stay those of the first character; the mask loses each field in which a later
        // one differs. If only the sizes vary over the range, the size bit is cleared and the
        // other requested bits remain.
        for (int index = position + 1; index < position + count; ++index)
            result.mask &= ~result.DifferingFields(ItemFormatOf(m_content.StyleAt(index)));
        *format = result;
        return S_OK;
    }
    HRESULT SetCharFormat(std::int32_t position, std::int32_t count, const CharFormat& format) override
    {
        if (!InItemText(position, count))
            return E_INVALIDARG;
        return ChangeWhenDone([&] {
            const int end = std::min(position + count, m_content.Length());
            // Goes character by character because the change depends on each one's own style: a
            // character that already has a value in item terms keeps its exact stored value.
            for (int index = position; index < end; ++index) {
                const HRESULT hr
                    = m_content.SetCharFormat(index, 1, ItemFormatChange(m_content.StyleAt(index), format));
                if (FAILED(hr))
                    return hr;
            }
            return S_OK;
        });
    }
    HRESULT GetLineCount(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                         std::int32_t* count) override
    {
        return WithLayout(context, frame, flags, count, [&](const qyvImage::TextLayout& layout) {
            *count = layout.LineCount();
        });
    }
    HRESULT GetLineFromChar(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                            std::int32_t position, std::int32_t* line, std::int32_t* height) override
    {
        // WithLayout is handed a single result pointer to check, so the second one is checked here
        // before anything is written.
        if (!height)
            return E_POINTER;
        return WithLayout(context, frame, flags, line, [&](const qyvImage::TextLayout& layout) {
            const int index = layout.LineOf(position);
            *line = index + 1;
            *height = layout.LineHeight(index);
        }, position);
    }
    HRESULT GetCaretBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                        std::int32_t position, TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const qyvImage::TextLayout& layout) {
            *box = layout.CaretBox(position);
        }, position);
    }
    HRESULT PositionFromPoint(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                              TextPoint point, std::int32_t* position, TextRect* box) override
    {
        if (!box)
            return E_POINTER;
        return WithLayout(context, frame, flags, position, [&](const qyvImage::TextLayout& layout) {
            int found = 0;
            layout.HitTest(point, &found, box);
            *position = found;
        });
    }
    HRESULT GetLineNumber(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                          std::int32_t position, std::int32_t* line) override
    {
        return WithLayout(context, frame, flags, line, [&](const qyvImage::TextLayout& layout) {
            *line = layout.LineOf(position) + 1;
        }, position);
    }
    HRESULT GetLineBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                       std::int32_t position, TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const qyvImage::TextLayout& layout) {
            *box = layout.LineBox(layout.LineOf(position));
        }, position);
    }
    // Laid out as an item, a raw size 1.0 is the frame's width tall (times the scale
    // factor). An editor whose view scrolls lays the text out in frames of other widths, so
    // it may pin the size instead: kUnitPixels with a value above 0 makes a raw 1.0 that
    // many pixels (times the scale factor); 0 follows the frame again. The setting is the
    // editor's, neither stored nor reported as a change.
    HRESULT GetTextSize(qyvImage::TextSize* size) override { return Answer(size, m_itemSize); }
    HRESULT SetTextSize(const qyvImage::TextSize& size) override
    {
        // Written as a negated comparison so that NaN is refused along with negative values;
        // isfinite then refuses infinity.
        if (size.unit != qyvImage::kUnitPixels || !(size.value >= 0.0) || !std::isfinite(size.value))
            return E_INVALIDARG;
        m_itemSize = size;
        return S_OK;
    }
    HRESULT GetTextBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                       TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const qyvImage::TextLayout& layout) {
            *box = layout.TextBox();
        });
    }
    HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                           qyvImage::IEnumTextPositions** runs) override
    {
        if (!runs)
            return E_POINTER;
        *runs = nullptr;
        if (last != -1 || !InItemText(start, count))
            return E_INVALIDARG;
        std::vector<std::int32_t> starts;
        // Collects where runs begin: four characters whose format changes at the third give 0 and
        // 2. The start of the range opens a run even when the character before it looks the same,
        // and testing it first keeps position - 1 from reaching below 0. Styles are compared as
        // item records, so two that are equal in item terms share a run.
        for (int position = start; position < start + count; ++position) {
            if (position == start
                || !ItemFormatOf(m_content.StyleAt(position)).SameAs(ItemFormatOf(m_content.StyleAt(position - 1))))
                starts.push_back(position);
        }
        return qyvImage::HandOutTextPositions(std::move(starts), runs);
    }
    HRESULT GetParaFormat(std::int32_t position, std::int32_t count, std::uint32_t mask, ParaFormat* format) override
    {
        if (!format)
            return E_POINTER;
        TextParaFormat paragraph;
        const HRESULT hr = GetParaFormat(position, count, &paragraph);
        if (FAILED(hr))
            return hr;
        // Lines are single-spaced: the layout knows no other spacing.
        *format = ParaFormat();
        format->alignment = std::int32_t(paragraph.alignment);
        // Line spacing is reported whenever it is asked for; alignment only if it is also the same
        // in all paragraphs of the range.
        format->mask = mask & (qyvImage::kParaLineSpacing
                               | (paragraph.mask & qyvImage::kTextParaAlignment ? qyvImage::kParaAlignment : 0));
        return S_OK;
    }
    HRESULT SetParaFormat(std::int32_t position, std::int32_t count, const ParaFormat& format) override
    {
        // Alignment is the one paragraph field that can be set here. A record without it succeeds
        // and changes nothing, and its range is not looked at.
        if (!(format.mask & qyvImage::kParaAlignment))
            return S_OK;
        TextParaFormat paragraph;
        paragraph.mask = qyvImage::kTextParaAlignment;
        // A negative alignment turns into a very large unsigned number, which the overload called
        // below refuses as above 2.
        paragraph.alignment = std::uint32_t(format.alignment);
        return SetParaFormat(position, count, paragraph);
    }
    HRESULT Draw(QPainter* painter, MappingBytes mapping, MappingBytes frame, const std::uint8_t* options,
                 std::uint32_t flags) override
    {
        if (!painter || !mapping || !options)
            return E_POINTER;
        // The mapping only supplies the clip rectangle; the text is placed and sized by frame.
        const QRect clip = qyvImage::PaintRectOf(mapping);
        const int length = m_content.Length();
        const int start = m_cursor.SelStart(length);
        const int end = m_cursor.SelEnd(length);
        // The painter stands in as the result pointer for the shared checks, and its device
        // supplies the resolution.
        return WithLayout(painter->device(), frame, flags, painter, [&](const qyvImage::TextLayout& layout) {
            painter->save();
            painter->setClipRect(clip, Qt::IntersectClip);
            // The selection's start may lie behind its end, as the two are set independently, so
            // they are put in order here.
            layout.Draw(*painter, std::min(start, end), std::max(start, end));
            painter->restore();
        });
    }
    HRESULT GetParaFormat(std::int32_t start, std::int32_t count, TextParaFormat* format) override
    {
        if (!format)
            return E_POINTER;
        int first = 0, last = 0;
        if (!Paragraphs(start, count, &first, &last))
            return E_INVALIDARG;
        // For a mixed range the first paragraph's alignment is still returned, but the mask is 0
        // to say that it does not hold for the whole range.
        const bool uniform = std::all_of(m_alignments.begin() + first, m_alignments.begin() + last + 1,
                                         [&](std::uint32_t value) { return value == m_alignments[std::size_t(first)]; });
        *format = TextParaFormat();
        format->alignment = m_alignments[std::size_t(first)];
        format->mask = uniform ? qyvImage::kTextParaAlignment : 0;
        return S_OK;
    }
    HRESULT SetParaFormat(std::int32_t start, std::int32_t count, const TextParaFormat& format) override
    {
        // The range is resolved before the mask is looked at, so a bad range is an error even when
        // nothing would be set.
        int first = 0, last = 0;
        if (!Paragraphs(start, count, &first, &last))
            return E_INVALIDARG;
        if (!(format.mask & qyvImage::kTextParaAlignment))
            return S_OK;
        if (format.alignment > 2)
            return E_INVALIDARG;
        return Change([&] { std::fill(m_alignments.begin() + first, m_alignments.begin() + last + 1, format.alignment); });
    }
    HRESULT GetFitToFrame(VARIANT_BOOL* fit) override { return Answer(fit, m_fit); }
    HRESULT SetFitToFrame(VARIANT_BOOL fit) override
    {
        // Stores any non-zero value as VARIANT_TRUE, so a caller's 1 reads back as -1.
        return Change([&] { m_fit = fit ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT GetVerticalAlignment(std::int32_t* alignment) override { return Answer(alignment, m_vertical); }
    HRESULT SetVerticalAlignment(std::int32_t alignment) override
    {
        if (alignment < kTextTop || alignment > kTextBottom)
            return E_INVALIDARG;
        return Change([&] { m_vertical = alignment; });
    }
    HRESULT GetWordWrap(std::int32_t* wrap) override { return Answer(wrap, m_wrap); }
    HRESULT SetWordWrap(std::int32_t wrap) override
    {
        if (wrap != kWordWrapOff && wrap != kWordWrapOn)
            return E_INVALIDARG;
        return Change([&] { m_wrap = wrap; });
    }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        // Length counts the terminating position, so 1 means no characters. Leaving here on an
        // empty target also keeps zero widths and heights out of the fitting below.
        if (m_content.Length() == 1 || target.isEmpty())
            return S_FALSE;
        const double emPerRaw = target.width() * m_scale;
        const bool wrap = m_wrap == kWordWrapOn;
        const double factor = m_fit ? FitFactor(emPerRaw, target, wrap) : 1.0;
        // The layout width is divided by the factor because the painter scales it back: a 200 wide
        // target with factor 0.5 is laid out 400 wide and painted 200 wide, so wrapping and
        // alignment match the frame.
        const LaidOutText text(m_content, m_alignments, emPerRaw, target.width() / factor, wrap);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        // The translation is set before the scale and is therefore in target units, which is why
        // the text height is multiplied by the factor. The clip is set before both, in the
        // painter's incoming coordinates.
        painter->translate(target.left(), target.top() + AlignedStart(target.height(), text.Height() * factor, m_vertical));
        painter->scale(factor, factor);
        text.Draw(*painter);
        painter->restore();
        return S_OK;
    }

private:
    ~CDesignTextObject() override = default;
    CLSID ClassId() const override { return CLSID_DesignTextObject; }
    // Each interface is a separate base with its own position in the object, so the cast to it
    // must happen before the pointer becomes void*. Identifiers that share a branch are answered
    // through the same base.
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IDesignText || riid == IID_IDesignTextLayout || riid == IID_IDesignTextFrame)
            return static_cast<IDesignTextFrame*>(this);
        if (riid == IID_IFormattedText)
            return static_cast<IFormattedText*>(this);
        if (riid == IID_IParagraphFormats)
            return static_cast<IParagraphFormats*>(this);
        if (riid == qyvImage::IID_ITextItem || riid == qyvImage::IID_ITextLines)
            return static_cast<qyvImage::ITextLines*>(this);
        if (riid == qyvImage::IID_ITextLayout)
            return static_cast<qyvImage::ITextLayout*>(this);
        if (riid == qyvImage::IID_ITextParagraphs)
            return static_cast<qyvImage::ITextParagraphs*>(this);
        if (riid == qyvImage::IID_IImageRender)
            return static_cast<qyvImage::IImageRender*>(this);
        if (riid == IID_IDispatch)
            return static_cast<IDispatch*>(this);
        return nullptr;
    }

    // Whether count characters from position lie in the text, as the item's calls ask.
    bool InItemText(std::int32_t position, std::int32_t count) const
    {
        const int length = m_content.Length();
        // Comparing count with the room left avoids position + count, which could overflow. With
        // length 4, (1, 3) and (4, 0) are accepted and (2, 3) is not.
        return position >= 0 && count >= 0 && position <= length && count <= length - position;
    }
    // Paragraph breaks among the characters before position.
    int BreaksBefore(int position) const
    {
        // This is also the index of the paragraph holding position. In A, break, B, position 1
        // gives 0, as a break belongs to the paragraph it ends, and position 2 gives 1.
        return int(QStringView(m_content.Text()).left(std::max(position, 0)).count(kParagraphEnd));
    }
    // What is typed next takes the format of the character before the caret (after it at
    // the start), as in any editor, once the caret has moved or the text around it gone.
    void TypeOnFromCaret()
    {
        const int caret = m_cursor.Caret(m_content.Length());
        m_content.SetInsertionStyle(m_content.StyleAt(caret > 0 ? caret - 1 : caret));
    }
    HRESULT Moved(bool moved)
    {
        // In a read-only element the caret and selection still move, but the insertion style is
        // left alone. A position that did not change is a success too, and keeps a typing format
        // set just before.
        if (moved && !ReadOnly())
            TypeOnFromCaret();
        return S_OK;
    }

    // Lays the text out into the item's frame as the element draws it there, for a call
    // that answers through out, after the checks every geometry call makes.
    template <class Out, class Call>
    HRESULT WithLayout(TextContext context, MappingBytes frame, std::uint32_t flags, Out* out, Call call,
                       std::optional<std::int32_t> position = std::nullopt)
    {
        QRectF rect;
        // Fills rect from frame. position is passed only by calls that take one, so that it can be
        // checked against the text's length.
        const HRESULT hr = qyvImage::CheckGeometryCall(out, frame, flags, position, m_content.Length(), &rect);
        if (FAILED(hr))
            return hr;
        EditorLayoutSettings settings;
        // Without a context the default resolution of EditorLayoutSettings applies.
        if (context)
            settings.dotsPerInch = context->logicalDpiY();
        settings.wrap = m_wrap == kWordWrapOn;
        // With a 200 wide frame and scale factor 0.1 a raw 1.0 is 20 pixels; a size pinned at 50
        // makes it 5, whatever the frame's width.
        settings.emPerRaw = (m_itemSize.value > 0.0 ? m_itemSize.value : rect.width()) * m_scale;
        // The factor goes into the character size here, whereas DrawContent scales the painter. It
        // is skipped for an empty text or frame, where there is nothing to fit.
        if (m_fit && m_content.Length() > 1 && !rect.isEmpty())
            settings.emPerRaw *= FitFactor(settings.emPerRaw, rect, settings.wrap);
        settings.verticalAlignment = m_vertical;
        const DesignTextSource source(m_content, m_alignments);
        // The layout is gone once this statement ends, so call has to copy out what it needs and
        // must not keep the reference.
        call(*LayOutForEditor(source, rect, settings));
        return S_OK;
    }

    // The paragraphs a range touches, first and last.
    bool Paragraphs(std::int32_t start, std::int32_t count, int* first, int* last) const
    {
        TextRange range;
        if (!m_content.Resolve(start, count, &range))
            return false;
        const QString& text = m_content.Text();
        // The index of the last character in the range; an empty range counts as the character at
        // its start. In A, break, B, the range (0, 2) ends on the break and touches only the first
        // paragraph, while (0, 3) touches both.
        const int end = std::max(range.start + range.count, range.start + 1) - 1;
        *first = int(text.left(range.start).count(kParagraphEnd));
        *last = int(text.left(end).count(kParagraphEnd));
        return true;
    }

    // The scale at which the laid-out text fills the frame: without wrap, as large as fits
    // both ways; with wrap, the largest (at most 1) at which the lines, wrapped at the
    // frame's width so scaled, are not taller than the frame.
    double FitFactor(double emPerRaw, const QRectF& target, bool wrap) const
    {
        if (!wrap) {
            // Only the natural size is read from this layout, so the alignment width of 0 does not
            // matter.
            const LaidOutText natural(m_content, m_alignments, emPerRaw, 0.0, false);
            if (natural.Width() <= 0.0 || natural.Height() <= 0.0)
                return 1.0;
            // The tighter direction decides: text 400 × 50 in a 200 × 100 frame gives min(0.5, 2)
            // = 0.5. The result can exceed 1, so short text grows.
            return std::min(target.width() / natural.Width(), target.height() / natural.Height());
        }
        const auto fits = [&](double factor) {
            // Shrinking helps twice: the lines get lower, and the wider layout may need fewer of
            // them.
            return LaidOutText(m_content, m_alignments, emPerRaw, target.width() / factor, true).Height() * factor
                <= target.height();
        };
        if (fits(1.0))
            return 1.0;
        // high has been found not to fit, and low is either 0 or a factor that fitted. If the
        // limit is 0.6, the steps try 0.5 (fits), 0.75 and 0.625 (too tall), closing in from both
        // sides.
        double low = 0.0, high = 1.0;
        for (int step = 0; step < kFitSteps; ++step) {
            const double middle = (low + high) / 2.0;
            (middle > 0.0 && fits(middle) ? low : high) = middle;
        }
        // Returns the side that fitted. If no step did, low is still 0, and the lower bound keeps
        // callers from dividing by zero.
        return std::max(low, 1.0e-3);
    }

    // After the shared part: u32 paragraph count and each paragraph's alignment, u16 fit to
    // frame, int32 word wrap, int32 vertical alignment.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        // The order of the fields is the stored format; ReadContent has to read them in the same
        // order.
        WriteText(writer);
        writer.Put(std::uint32_t(m_alignments.size()));
        for (std::uint32_t alignment : m_alignments)
            writer.Put(alignment);
        writer.Put(m_fit);
        writer.Put(m_wrap);
        writer.Put(m_vertical);
        return S_OK;
    }
    // Reads into locals and returns a function that applies them, so the object does not change
    // while the record is being checked. An empty function means the record was refused.
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        StoredText text;
        if (!ReadText(reader, &text))
            return {};
        std::vector<std::uint32_t> alignments(reader.GetCount(4));
        for (std::uint32_t& alignment : alignments)
            alignment = reader.Get<std::uint32_t>();
        const auto fit = reader.Get<VARIANT_BOOL>();
        const auto wrap = reader.Get<std::int32_t>();
        const auto vertical = reader.Get<std::int32_t>();
        // The reader's failure is tested first, after all reads, so values from a broken record
        // are not judged further. The count check upholds one alignment per paragraph, which
        // layout and editing index by without checking; the value limits are those the setters
        // enforce.
        if (reader.Failed() || alignments.size() != std::size_t(text.content.Text().count(kParagraphEnd) + 1)
            || std::any_of(alignments.begin(), alignments.end(), [](std::uint32_t a) { return a > 2; })
            || (wrap != kWordWrapOff && wrap != kWordWrapOn) || vertical < kTextTop || vertical > kTextBottom)
            return {};
        return [=, this, text = std::move(text)] {
            TakeText(text);
            m_alignments = alignments;
            m_fit = fit ? VARIANT_TRUE : VARIANT_FALSE;
            m_wrap = wrap;
            m_vertical = vertical;
        };
    }

    // Holds one entry per paragraph, breaks + 1, and is never empty: even a text without
    // characters has one paragraph. SetText relies on that when it takes the front entry.
    std::vector<std::uint32_t> m_alignments{0};
    VARIANT_BOOL m_fit = VARIANT_FALSE;
    std::int32_t m_wrap = kWordWrapOff;
    std::int32_t m_vertical = kTextTop;
    // May hold positions beyond the end after the text was replaced or loaded, so read it through
    // the accessors that take a length.
    TextCursor m_cursor;
    // Used only when laying out for the item calls; DrawContent follows the target's width
    // regardless.
    qyvImage::TextSize m_itemSize;
};

} // namespace

// The class is local to this source, so other code creates the object here and reaches it through
// the interface asked for.
HRESULT CreateDesignTextObject(REFIID riid, void** ppv)
{
    return CreateObject<CDesignTextObject>(riid, ppv);
}

} // namespace designEngine
