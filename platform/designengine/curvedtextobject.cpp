#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/textelementbase_p.h"
#include "imaging/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace designEngine {
namespace {

using qyvImage::TextCharFormat;

// Straight pieces the arc is measured in: far finer than a character.
constexpr int kArcPieces = 512;

// The upper half of the ellipse inscribed in a frame, from its left end over the top to its
// right end, walked by distance along it. Beyond either end the walk goes on along the
// tangent there, so a text longer than the arc still shows all its characters.
class UpperArc {
public:
    explicit UpperArc(const QRectF& frame)
    {
        const QPointF centre = frame.center();
        const double a = frame.width() / 2.0, b = frame.height() / 2.0;
        m_points.reserve(kArcPieces + 1);
        m_lengths.reserve(kArcPieces + 1);
        for (int piece = 0; piece <= kArcPieces; ++piece) {
            const double angle = M_PI - M_PI * piece / kArcPieces;
            m_points.emplace_back(centre.x() + a * std::cos(angle), centre.y() - b * std::sin(angle));
            m_lengths.push_back(piece ? m_lengths.back() + QLineF(m_points[piece - 1], m_points[piece]).length() : 0.0);
        }
    }

    double Length() const { return m_lengths.back(); }

    // The point at distance along the arc and the direction there in degrees (0 along x,
    // clockwise as the painter turns).
    void At(double distance, QPointF* point, double* degrees) const
    {
        const auto found = std::upper_bound(m_lengths.begin(), m_lengths.end(), distance);
        const std::size_t piece = std::clamp<std::size_t>(std::size_t(found - m_lengths.begin()), 1, m_lengths.size() - 1);
        const QLineF chord(m_points[piece - 1], m_points[piece]);
        const double along = chord.length() > 0.0 ? (distance - m_lengths[piece - 1]) / chord.length() : 0.0;
        *point = chord.pointAt(along);
        *degrees = -chord.angle();
    }

private:
    std::vector<QPointF> m_points;
    std::vector<double> m_lengths;
};

class CCurvedTextObject final : public TextElementBase<ICurvedText, IFormattedText, ICurvedTextLabels> {
public:
    HRESULT GetLetterSpacing(double* spacing) override { return Answer(spacing, m_spacing); }
    HRESULT SetLetterSpacing(double spacing) override
    {
        if (!std::isfinite(spacing) || spacing < 0.0)
            return E_INVALIDARG;
        return Change([&] { m_spacing = spacing; });
    }
    HRESULT GetHorizontalAlignment(std::int32_t* alignment) override { return Answer(alignment, m_alignment); }
    HRESULT SetHorizontalAlignment(std::int32_t alignment) override
    {
        if (alignment < 0 || alignment > 2)
            return E_INVALIDARG;
        return Change([&] { m_alignment = alignment; });
    }

    HRESULT SetInsertionPoint(std::int32_t position) override
    {
        if (position < 0 || position >= m_content.Length())
            return E_INVALIDARG;
        m_insertionPoint = position;
        return S_OK;
    }
    HRESULT InsertText(const char16_t* text, std::int32_t length) override
    {
        QString added;
        const HRESULT hr = TextArgument(text, length, &added);
        if (FAILED(hr))
            return hr;
        return Change([&] {
            const int at = m_insertionPoint < 0 ? m_content.Length() - 1 : m_insertionPoint;
            m_content.Insert(at, added, m_content.InsertionStyle());
            if (m_insertionPoint >= 0)
                m_insertionPoint += int(added.size());
        });
    }
    HRESULT DeleteRange(std::int32_t start, std::int32_t count) override
    {
        const int before = m_content.Length();
        return ChangeWhenDone([&] {
            const HRESULT hr = m_content.Delete(start, count);
            // A point behind the removed characters moves back with the text after them.
            if (SUCCEEDED(hr) && m_insertionPoint > start)
                m_insertionPoint = std::max(start, m_insertionPoint - (before - m_content.Length()));
            return hr;
        });
    }

    // Each character stands on the arc with the middle of its advance, turned with it.
    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        const QString& text = m_content.Text();
        if (text.isEmpty() || target.isEmpty())
            return S_FALSE;
        const double emPerRaw = target.width() * m_scale;
        std::vector<double> advances;
        double used = 0.0, ascent = 0.0;
        for (int index = 0; index < text.size(); ++index) {
            const QFontMetricsF metrics(m_content.StyleAt(index).Font(m_content.StyleAt(index).size * emPerRaw));
            advances.push_back(text.at(index) == QChar(13) ? 0.0 : metrics.horizontalAdvance(text.at(index)));
            used += advances.back() * m_spacing;
            ascent = std::max(ascent, metrics.ascent());
        }
        // The baseline keeps the tallest character's ascent from the frame's edge, so that the
        // letters stand inside the frame.
        const UpperArc arc(target.adjusted(ascent, ascent, -ascent, -ascent));
        double along = AlignedStart(arc.Length(), used, m_alignment);
        painter->save();
        painter->setClipRect(target, Qt::IntersectClip);
        for (int index = 0; index < text.size(); ++index) {
            const double advance = advances[std::size_t(index)];
            if (advance > 0.0) {
                QPointF point;
                double degrees = 0.0;
                arc.At(along + advance * m_spacing / 2.0, &point, &degrees);
                const CharStyle& style = m_content.StyleAt(index);
                painter->save();
                painter->translate(point);
                painter->rotate(degrees);
                painter->setFont(style.Font(style.size * emPerRaw));
                painter->setPen(style.Colour());
                painter->drawText(QPointF(-advance / 2.0, 0.0), QString(text.at(index)));
                painter->restore();
            }
            along += advance * m_spacing;
        }
        painter->restore();
        return S_OK;
    }

private:
    ~CCurvedTextObject() override = default;
    CLSID ClassId() const override { return CLSID_CurvedTextObject; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_ICurvedText)
            return static_cast<ICurvedText*>(this);
        if (riid == IID_IFormattedText)
            return static_cast<IFormattedText*>(this);
        if (riid == IID_ICurvedTextLabels)
            return static_cast<ICurvedTextLabels*>(this);
        return nullptr;
    }

    // After the shared part: double letter spacing, int32 horizontal alignment.
    HRESULT WriteContent(RecordWriter& writer) override
    {
        WriteText(writer);
        writer.Put(m_spacing);
        writer.Put(m_alignment);
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        StoredText text;
        if (!ReadText(reader, &text))
            return {};
        const auto spacing = reader.Get<double>();
        const auto alignment = reader.Get<std::int32_t>();
        if (reader.Failed() || !std::isfinite(spacing) || spacing < 0.0 || alignment < 0 || alignment > 2)
            return {};
        return [=, this, text = std::move(text)] {
            TakeText(text);
            m_spacing = spacing;
            m_alignment = alignment;
            m_insertionPoint = -1;
        };
    }

    double m_spacing = 1.0;
    std::int32_t m_alignment = 1;
    // Where InsertText puts its characters; -1 for the end of the text. Not stored: it is
    // a place of the rewriting program, not of the element's look.
    int m_insertionPoint = -1;
};

} // namespace

HRESULT CreateCurvedTextObject(REFIID riid, void** ppv)
{
    return CreateObject<CCurvedTextObject>(riid, ppv);
}

} // namespace designEngine
