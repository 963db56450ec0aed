// Dragging the marker across a 400 × 40 hue swatch: each step stores the hue and repaints the
// control, which draws the cached band and the moved marker. The goal: a repaint
// (BM_RepaintMovedMarker) costs at most twice one drawing of the cached band
// (BM_DrawCachedBand); BM_DragMarker is the whole step, the mouse event included.
#include "bench/benchapplication.h"
#include "shell/controls/sepiahueswatchctl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void Send(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A swatch on screen with its band already computed.
struct ShownSwatch {
    ShownSwatch()
    {
        swatch.resize(404, 44);
        swatch.show();
        swatch.grab();
    }
    CSepiaHueSwatchCtl swatch;
};

void BM_DragMarker(benchmark::State& state)
{
    BenchApplication();
    ShownSwatch shown;
    Send(&shown.swatch, QEvent::MouseButtonPress, {2, 20}, Qt::LeftButton, Qt::LeftButton);
    int x = 2;
    QImage target(shown.swatch.size(), QImage::Format_RGB32);
    const QRect client = shown.swatch.GetClientRect();
    for (auto _ : state) {
        x = x >= 401 ? 2 : x + 1;
        // Each step moves the marker by a degree; its repaint is drawn into an image, as the
        // window system without a screen would not show it.
        Send(&shown.swatch, QEvent::MouseMove, {x, 20}, Qt::NoButton, Qt::LeftButton);
        QPainter painter(&target);
        shown.swatch.DoPaint(&painter, client, client);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    Send(&shown.swatch, QEvent::MouseButtonRelease, {x, 20}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragMarker);

// The repaint alone, the marker moved a degree each time: what the goal compares.
void BM_RepaintMovedMarker(benchmark::State& state)
{
    BenchApplication();
    ShownSwatch shown;
    QImage target(shown.swatch.size(), QImage::Format_RGB32);
    const QRect client = shown.swatch.GetClientRect();
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 1) % 360;
        shown.swatch.SetHue(hue);
        QPainter painter(&target);
        shown.swatch.DoPaint(&painter, client, client);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_RepaintMovedMarker);

// The reference: one copy of a 400 × 40 band into a target of the swatch's size.
void BM_DrawCachedBand(benchmark::State& state)
{
    BenchApplication();
    QImage band(400, 40, QImage::Format_RGB32);
    band.fill(Qt::red);
    QImage target(404, 44, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QPoint(2, 2), band);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DrawCachedBand);

} // namespace
