#include "printing/abortingpaintdevice.h"

#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace printing {

// Forwards the painter's state and draws to the target painter. It claims every feature, so
// that the painter hands it shapes untransformed with the state they are drawn in.
class AbortingPaintDevice::Engine final : public QPaintEngine {
public:
    explicit Engine(QPainter& target)
        : QPaintEngine(AllFeatures)
        , m_target(target)
    {
    }

    void SetAbortProc(AbortProc proc, std::chrono::milliseconds interval)
    {
        m_proc = std::move(proc);
        m_interval = interval;
    }
    bool TakeCancelled() { return std::exchange(m_cancelled, false); }

    bool begin(QPaintDevice*) override
    {
        // The interval runs on from page to page: a run of many short pages (the copies of
        // one) must still be asked, or the user could not abort it.
        if (!m_clock.isValid())
            m_clock.start();
        return m_target.isActive();
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyTransform)
            m_target.setTransform(state.transform());
        if (dirty & DirtyPen)
            m_target.setPen(state.pen());
        if (dirty & DirtyBrush)
            m_target.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            m_target.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground)
            m_target.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            m_target.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont)
            m_target.setFont(state.font());
        if (dirty & DirtyClipPath)
            m_target.setClipPath(state.clipPath(), state.clipOperation());
        if (dirty & DirtyClipRegion)
            m_target.setClipRegion(state.clipRegion(), state.clipOperation());
        if (dirty & DirtyClipEnabled)
            m_target.setClipping(state.isClipEnabled());
        if (dirty & DirtyHints)
            m_target.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode)
            m_target.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            m_target.setOpacity(state.opacity());
    }

    void drawRects(const QRectF* rects, int count) override
    {
        if (GoOn())
            m_target.drawRects(rects, count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        if (GoOn())
            m_target.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        if (GoOn())
            m_target.drawEllipse(rect);
    }
    void drawPath(const QPainterPath& path) override
    {
        if (GoOn())
            m_target.drawPath(path);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        if (GoOn())
            m_target.drawPoints(points, count);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (!GoOn())
            return;
        if (mode == PolylineMode)
            m_target.drawPolyline(points, count);
        else
            m_target.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        if (GoOn())
            m_target.drawPixmap(rect, pixmap, source);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        if (GoOn())
            m_target.drawImage(rect, image, source, flags);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        if (GoOn())
            m_target.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawTextItem(const QPointF& position, const QTextItem& item) override
    {
        if (GoOn())
            m_target.drawTextItem(position, item);
    }

private:
    bool GoOn()
    {
        if (m_cancelled)
            return false;
        if (m_proc && m_clock.elapsed() >= m_interval.count()) {
            m_cancelled = !m_proc();
            m_clock.restart();
        }
        return !m_cancelled;
    }

    QPainter& m_target;
    AbortProc m_proc;
    std::chrono::milliseconds m_interval{0};
    QElapsedTimer m_clock;
    bool m_cancelled = false;
};

AbortingPaintDevice::AbortingPaintDevice(QPainter& target)
    : m_target(target)
    , m_engine(std::make_unique<Engine>(target))
{
}

AbortingPaintDevice::~AbortingPaintDevice() = default;

void AbortingPaintDevice::SetAbortProc(AbortProc proc, std::chrono::milliseconds interval)
{
    m_engine->SetAbortProc(std::move(proc), interval);
}

bool AbortingPaintDevice::TakeCancelled()
{
    return m_engine->TakeCancelled();
}

QPaintEngine* AbortingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int AbortingPaintDevice::metric(PaintDeviceMetric metric) const
{
    // The metrics are the printer's, so that fonts and sizes resolve as they would on it.
    const QPaintDevice* device = m_target.device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    case PdmDevicePixelRatio:
        return device->devicePixelRatio();
    case PdmDevicePixelRatioScaled:
        return int(device->devicePixelRatioF() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace printing
