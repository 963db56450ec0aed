/*
 * Implements the text item as one object behind several interfaces. Text, formats, caret and
 * selection live in m_content, while the item itself adds the layout settings and the change
 * events. Calls that alter text, formats or layout settings pass their result through Changed,
 * which tells the listeners. Geometry calls and drawing go through WithLayout, which checks the
 * arguments, lays the text out anew and hands the layout to the caller's lambda. No layout is kept
 * between calls, so an edit has none to bring up to date.
 */
#include "imaging/textitem_p.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "imaging/changeevents.h"
#include "imaging/textcontent_p.h"
#include "imaging/textinterfaces.h"
#include "imaging/textlayout.h"
#include "imaging/textpositions.h"

#include <QPaintDevice>
#include <QPainter>

#include <map>
#include <optional>
#include <vector>

namespace qyvImage::detail {
namespace {

// Both arguments must give the same T, which is why callers cast the content's numbers to
// std::int32_t.
template <class T>
HRESULT Answer(T* out, T value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// ITextLines and ITextLayout each derive from ITextItem, so the object holds two ITextItem bases,
// and one override of a method serves both. A plain cast to ITextItem or IUnknown would be
// ambiguous; Identity settles on the ITextLines side.
class TextItem final : public MultiInterfaceObject<ITextLines, ITextLayout, ITextParagraphs, IImageRender,
                                                  IConnectionPointContainer, IDispatch> {
public:
    TextItem()
        : m_events(*Identity())
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The line interface stands for the item's identity and its text interface.
        return FindInterface({{IID_IUnknown, Identity()},
                              {IID_ITextItem, Identity()},
                              {IID_ITextLines, Identity()},
                              {IID_ITextLayout, static_cast<ITextLayout*>(this)},
                              {IID_ITextParagraphs, static_cast<ITextParagraphs*>(this)},
                              {IID_IImageRender, static_cast<IImageRender*>(this)},
                              {IID_IConnectionPointContainer, static_cast<IConnectionPointContainer*>(this)},
                              {IID_IDispatch, static_cast<IDispatch*>(this)}},
                             riid, ppv);
    }

    HRESULT GetLength(std::int32_t* length) override { return Answer(length, std::int32_t(m_content.Length())); }
    HRESULT GetCaret(std::int32_t* position) override { return Answer(position, std::int32_t(m_content.Caret())); }
    HRESULT SetCaret(std::int32_t position) override
    {
        m_content.SetCaret(position);
        return S_OK;
    }
    HRESULT GetSelStart(std::int32_t* position) override
    {
        return Answer(position, std::int32_t(m_content.SelStart()));
    }
    HRESULT SetSelStart(std::int32_t position) override
    {
        m_content.SetSelStart(position);
        return S_OK;
    }
    HRESULT GetSelEnd(std::int32_t* position) override { return Answer(position, std::int32_t(m_content.SelEnd())); }
    HRESULT SetSelEnd(std::int32_t position) override
    {
        m_content.SetSelEnd(position);
        return S_OK;
    }
    HRESULT SetTypingFormat(const CharFormat& format) override
    {
        m_content.MergeTypingFormat(format);
        return S_OK;
    }
    HRESULT GetTypingFormat(CharFormat* format) override { return Answer(format, m_content.TypingFormat()); }

    HRESULT InsertText(const char16_t* text, std::int32_t count) override
    {
        // Null text is accepted only with a count of 0: null with 5 gives E_POINTER, while null
        // with -1 gets past this check and ends as E_INVALIDARG.
        if (!text && count > 0)
            return E_POINTER;
        if (count < 0)
            return E_INVALIDARG;
        m_content.Insert(QStringView(text, count));
        // The event fires after the insertion, so a listener that reads the item back finds the
        // new text.
        return Changed(S_OK);
    }

    HRESULT Delete(std::int32_t start, std::int32_t count) override { return Changed(m_content.Delete(start, count)); }

    HRESULT GetText(std::int32_t start, std::int32_t count, BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        // The result is already null here, so a caller that frees it after a failure frees
        // nothing.
        if (!m_content.InText(start, count))
            return E_INVALIDARG;
        *text = oleauto::AllocBstr(QStringView(m_content.Text()).mid(start, count));
        return *text ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT GetCharFormat(std::int32_t position, std::int32_t count, std::uint32_t mask, CharFormat* format) override
    {
        return m_content.GetCharFormat(position, count, mask, format);
    }
    HRESULT SetCharFormat(std::int32_t position, std::int32_t count, const CharFormat& format) override
    {
        return Changed(m_content.SetCharFormat(position, count, format));
    }

    HRESULT GetLineCount(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                         std::int32_t* count) override
    {
        return WithLayout(context, frame, flags, count, [&](const TextLayout& layout) {
            *count = layout.LineCount();
            return S_OK;
        });
    }

    HRESULT GetLineFromChar(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                            std::int32_t position, std::int32_t* line, std::int32_t* height) override
    {
        // WithLayout checks one out pointer, here line, so height has to be checked beforehand.
        if (!height)
            return E_POINTER;
        return WithLayout(context, frame, flags, line, [&](const TextLayout& layout) {
            const int index = layout.LineOf(position);
            *line = index + 1;
            *height = layout.LineHeight(index);
            return S_OK;
        }, position);
    }

    HRESULT GetCaretBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                        std::int32_t position, TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const TextLayout& layout) {
            *box = layout.CaretBox(position);
            return S_OK;
        }, position);
    }

    HRESULT PositionFromPoint(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                              TextPoint point, std::int32_t* position, TextRect* box) override
    {
        if (!box)
            return E_POINTER;
        return WithLayout(context, frame, flags, position, [&](const TextLayout& layout) {
            int found = 0;
            layout.HitTest(point, &found, box);
            *position = found;
            return S_OK;
        });
    }

    HRESULT GetLineNumber(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                          std::int32_t position, std::int32_t* line) override
    {
        return WithLayout(context, frame, flags, line, [&](const TextLayout& layout) {
            *line = layout.LineOf(position) + 1;
            return S_OK;
        }, position);
    }

    HRESULT GetLineBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                       std::int32_t position, TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const TextLayout& layout) {
            *box = layout.LineBox(layout.LineOf(position));
            return S_OK;
        }, position);
    }

    HRESULT GetFitToFrame(VARIANT_BOOL* fit) override { return Answer(fit, m_fit ? VARIANT_TRUE : VARIANT_FALSE); }
    HRESULT SetFitToFrame(VARIANT_BOOL fit) override
    {
        // Any value other than VARIANT_FALSE turns wrapping on, and GetFitToFrame then gives it
        // back as VARIANT_TRUE. The event fires even when the setting was the same already.
        m_fit = fit != VARIANT_FALSE;
        return Changed(S_OK);
    }
    HRESULT GetTextSize(TextSize* size) override { return Answer(size, m_size); }
    HRESULT SetTextSize(const TextSize& size) override
    {
        // The negated comparison also turns away NaN, for which value >= 0.0 is false; a test for
        // value < 0.0 would let it through.
        if ((size.unit != kUnitPixels && size.unit != kUnitRelative) || !(size.value >= 0.0))
            return E_INVALIDARG;
        m_size = size;
        return Changed(S_OK);
    }

    HRESULT GetTextBox(TextContext context, MappingBytes, MappingBytes frame, std::uint32_t flags,
                       TextRect* box) override
    {
        return WithLayout(context, frame, flags, box, [&](const TextLayout& layout) {
            *box = layout.TextBox();
            return S_OK;
        });
    }

    HRESULT EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                           IEnumTextPositions** runs) override
    {
        if (!runs)
            return E_POINTER;
        *runs = nullptr;
        if (last != -1 || !m_content.InText(start, count))
            return E_INVALIDARG;
        std::vector<std::int32_t> starts;
        // Each character is compared with the one before it, and start counts as a change whatever
        // precedes it. With characters 0 to 2 bold and 3 to 5 plain, start 1 and count 4 give 1
        // and 3.
        for (int position = start; position < start + count; ++position) {
            if (position == start || !m_content.CharAt(position).SameAs(m_content.CharAt(position - 1)))
                starts.push_back(position);
        }
        return HandOutTextPositions(std::move(starts), runs);
    }

    HRESULT GetParaFormat(std::int32_t position, std::int32_t count, std::uint32_t mask, ParaFormat* format) override
    {
        return m_content.GetParaFormat(position, count, mask, format);
    }
    HRESULT SetParaFormat(std::int32_t position, std::int32_t count, const ParaFormat& format) override
    {
        return Changed(m_content.SetParaFormat(position, count, format));
    }

    HRESULT Draw(QPainter* painter, MappingBytes mapping, MappingBytes frame, const std::uint8_t* options,
                 std::uint32_t flags) override
    {
        if (!painter || !mapping || !options)
            return E_POINTER;
        // The paint rectangle lies behind the 184 bytes of the mapping, so Draw needs the longer
        // form of it; the geometry calls do not use their mapping.
        const QRect clip = PaintRectOf(mapping);
        return WithLayout(painter->device(), frame, flags, painter, [&](const TextLayout& layout) {
            painter->save();
            // Intersecting keeps any clip the painter came with, and restore brings that one back
            // for the caller.
            painter->setClipRect(clip, Qt::IntersectClip);
            // SelStart may lie behind SelEnd, and the layout wants the lower bound first.
            layout.Draw(*painter, std::min(m_content.SelStart(), m_content.SelEnd()),
                        std::max(m_content.SelStart(), m_content.SelEnd()));
            painter->restore();
            return S_OK;
        });
    }

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        return m_events.Find(iid, point);
    }

private:
    ~TextItem() override = default;

    IUnknown* Identity() { return static_cast<ITextLines*>(this); }

    // A failed call fires nothing, and hr comes back unchanged either way.
    HRESULT Changed(HRESULT hr)
    {
        if (SUCCEEDED(hr))
            m_events.FireChange();
        return hr;
    }

    // Lays the text out into the frame for a call that answers through out, after the
    // checks every geometry call makes.
    template <class Out, class Call>
    HRESULT WithLayout(TextContext context, MappingBytes frame, std::uint32_t flags, Out* out, Call call,
                       std::optional<std::int32_t> position = std::nullopt)
    {
        QRectF rect;
        // Calls that work on a position hand it in to be checked here, so their lambdas can use it
        // as it is.
        const HRESULT hr = CheckGeometryCall(out, frame, flags, position, m_content.Length(), &rect);
        if (FAILED(hr))
            return hr;
        TextScale scale;
        // Without a context the default resolution of TextScale stands.
        if (context)
            scale.dotsPerInch = context->logicalDpiY();
        // With kUnitRelative, a value of 0.1 in a frame 200 pixels high makes a 12-point character
        // 20 pixels tall. A value of 0 stays 0 either way, and the fonts then go by dotsPerInch.
        scale.pixelsPer12Points = m_size.unit == kUnitRelative ? m_size.value * rect.height() : m_size.value;
        // The layout lives only for this call, so a lambda must copy out what it answers with.
        const TextLayout layout(m_content, rect, scale, m_fit);
        return call(layout);
    }

    TextContent m_content;
    bool m_fit = false;
    TextSize m_size;
    ChangeEvents m_events;
};

} // namespace

HRESULT CreateTextItem(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* item = new TextItem;
    // QueryInterface takes a reference for the caller, and Release gives up the one the item was
    // made with. If riid is not known, that was the last one and the item is gone.
    const HRESULT hr = item->QueryInterface(riid, ppv);
    item->Release();
    return hr;
}

} // namespace qyvImage::detail
