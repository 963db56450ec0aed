#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/textelementbase_p.h"
#include "imaging/units.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace designEngine {
namespace {

using qyvImage::TextCharFormat;
using qyvImage::TextParaFormat;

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
        for (int index = 0; index <= text.size(); ++index) {
            if (index < text.size() && text.at(index) != kParagraphEnd)
                continue;
            const std::uint32_t alignment = alignments[m_paragraphs.size()];
            auto layout = std::make_unique<QTextLayout>(text.mid(start, index - start));
            // An empty paragraph is as high as the font of its end.
            layout->setFont(content.StyleAt(index).Font(content.StyleAt(index).size * emPerRaw));
            QVector<QTextLayout::FormatRange> formats;
            for (int at = start; at < index; ++at) {
                if (!formats.isEmpty() && content.StyleAt(at) == content.StyleAt(at - 1)) {
                    ++formats.last().length;
                    continue;
                }
                QTextCharFormat format;
                format.setFont(content.StyleAt(at).Font(content.StyleAt(at).size * emPerRaw));
                format.setForeground(content.StyleAt(at).Colour());
                formats.append({at - start, 1, format});
            }
            layout->setFormats(formats);
            QTextOption option;
            option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(wrap ? width : kNoWrapWidth);
                const double used = line.naturalTextWidth();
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
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    double m_width = 0.0;
    double m_height = 0.0;
};

class CDesignTextObject final : public TextElementBase<IDesignTextFrame> {
public:
    HRESULT SetText(const char16_t* text, std::int32_t length) override
    {
        QString replacement;
        const HRESULT hr = TextArgument(text, length, &replacement);
        if (FAILED(hr))
            return hr;
        return Change([&] {
            m_content.Replace(replacement);
            m_alignments.assign(std::size_t(replacement.count(kParagraphEnd) + 1), m_alignments.front());
        });
    }
    HRESULT GetParaFormat(std::int32_t start, std::int32_t count, TextParaFormat* format) override
    {
        if (!format)
            return E_POINTER;
        int first = 0, last = 0;
        if (!Paragraphs(start, count, &first, &last))
            return E_INVALIDARG;
        const bool uniform = std::all_of(m_alignments.begin() + first, m_alignments.begin() + last + 1,
                                         [&](std::uint32_t value) { return value == m_alignments[std::size_t(first)]; });
        *format = TextParaFormat();
        format->alignment = m_alignments[std::size_t(first)];
        format->mask = uniform ? qyvImage::kTextParaAlignment : 0;
        return S_OK;
    }
    HRESULT SetParaFormat(std::int32_t start, std::int32_t count, const TextParaFormat& format) override
    {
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
        if (m_content.Length() == 1 || target.isEmpty())
            return S_FALSE;
        const double emPerRaw = target.width() * m_scale;
        const bool wrap = m_wrap == kWordWrapOn;
        const double factor = m_fit ? FitFactor(emPerRaw, target, wrap) : 1.0;
        const LaidOutText text(m_content, m_alignments, emPerRaw, target.width() / factor, wrap);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        painter->translate(target.left(), target.top() + AlignedStart(target.height(), text.Height() * factor, m_vertical));
        painter->scale(factor, factor);
        text.Draw(*painter);
        painter->restore();
        return S_OK;
    }

private:
    ~CDesignTextObject() override = default;
    CLSID ClassId() const override { return CLSID_DesignTextObject; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IDesignText || riid == IID_IDesignTextLayout || riid == IID_IDesignTextFrame)
            return static_cast<IDesignTextFrame*>(this);
        return nullptr;
    }

    // The paragraphs a range touches, first and last.
    bool Paragraphs(std::int32_t start, std::int32_t count, int* first, int* last) const
    {
        TextRange range;
        if (!m_content.Resolve(start, count, &range))
            return false;
        const QString& text = m_content.Text();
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
            const LaidOutText natural(m_content, m_alignments, emPerRaw, 0.0, false);
            if (natural.Width() <= 0.0 || natural.Height() <= 0.0)
                return 1.0;
            return std::min(target.width() / natural.Width(), target.height() / natural.Height());
        }
        const auto fits = [&](double factor) {
            return LaidOutText(m_content, m_alignments, emPerRaw, target.width() / factor, true).Height() * factor
                <= target.height();
        };
        if (fits(1.0))
            return 1.0;
        double low = 0.0, high = 1.0;
        for (int step = 0; step < kFitSteps; ++step) {
            const double middle = (low + high) / 2.0;
            (middle > 0.0 && fits(middle) ? low : high) = middle;
        }
        return std::max(low, 1.0e-3);
    }

    // After the shared part: u32 paragraph count and each paragraph's alignment, u16 fit to
    // frame, int32 word wrap, int32 vertical alignment.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        WriteText(writer);
        writer.Put(std::uint32_t(m_alignments.size()));
        for (std::uint32_t alignment : m_alignments)
            writer.Put(alignment);
        writer.Put(m_fit);
        writer.Put(m_wrap);
        writer.Put(m_vertical);
        return S_OK;
    }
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

    std::vector<std::uint32_t> m_alignments{0};
    VARIANT_BOOL m_fit = VARIANT_FALSE;
    std::int32_t m_wrap = kWordWrapOff;
    std::int32_t m_vertical = kTextTop;
};

} // namespace

HRESULT CreateDesignTextObject(REFIID riid, void** ppv)
{
    return CreateObject<CDesignTextObject>(riid, ppv);
}

} // namespace designEngine
