/*
 * Paints a strip of hues with a marker over it and turns captured mouse drags into a hue. Drawing
 * goes through cached images: Face keeps one per enabled state and remakes it when the size
 * changes, and DrawMarker does the same for the marker. Columns and pointer positions are read on
 * the same 400-degree scale, but the first wraps at the ends while the second clamps. DoMouseMove
 * is where the pointer becomes a hue; it stores the hue, redraws and then emits command.
 */
#include "shell/controls/sepiahueswatchctl.h"

#include "shell/controls/captureddrag.h"
#include "shell/controls/dialogunits.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kSpan = 400;   // degrees the band's width stands for
constexpr int kMargin = 20;  // degrees repeated beyond each end

// The swatch's colour at hue for saturation s and value v (the standard six-sector
// conversion, in single precision, channels truncated).
QRgb HsvColour(int hue, float s, float v)
{
    // Needs a hue of 0..359, as ColumnHue gives for a column inside the band. Sector 0 takes the
    // default case and keeps the initial r, g and b. Hue 90 gives sector 1 and f 0.5, so red lies
    // halfway between v and p.
    const int sector = hue / 60;
    const float f = float(hue) / 60.0f - float(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    float r = v, g = t, b = p;
    switch (sector) {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: break;
    }
    return qRgb(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f));
}

QRgb Greyed(QRgb colour)
{
    const int level = int(0.3 * qRed(colour) + 0.59 * qGreen(colour) + 0.11 * qBlue(colour));
    return qRgb(level, level, level);
}

// The marker: a raised frame around a sunken one, clear inside so the band shows through.
QImage MarkerImage(QSize size, const QColor& light, const QColor& shadow)
{
    QImage marker(size, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    // The top and left runs stop one pixel short, which leaves the top-right and bottom-left
    // corners to the bottomRight colour.
    const auto frame = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    };
    frame(QRect(QPoint(0, 0), size), light, shadow);
    frame(QRect(1, 1, size.width() - 2, size.height() - 2), shadow, light);
    return marker;
}

QImage ComputeBand(const QSize& size, bool enabled)
{
    QImage band(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    for (int r = 0; r < h; ++r) {
        // Down the rows s climbs from 0.1 towards 0.5 and v drops from 0.9 towards 0.6; halfway
        // they are 0.3 and 0.75.
        const float s = 0.1f + 0.4f * float(r) / float(h);
        const float v = 0.9f - 0.3f * float(r) / float(h);
        auto* line = reinterpret_cast<QRgb*>(band.scanLine(r));
        for (int c = 0; c < w; ++c) {
            const QRgb colour = HsvColour(CSepiaHueSwatchCtl::ColumnHue(c, w), s, v);
            line[c] = enabled ? colour : Greyed(colour);
        }
    }
    return band;
}

} // namespace

CSepiaHueSwatchCtl::CSepiaHueSwatchCtl(QWidget* parent)
    : COwnerCtl(nullptr, parent)
{
}

QRect CSepiaHueSwatchCtl::BandRect() const
{
    return GetClientRect().adjusted(2, 2, -2, -2);
}

int CSepiaHueSwatchCtl::ColumnHue(int column, int width)
{
    // On a band 200 wide, column 0 gives -20 and wraps to 340, column 10 gives 0, and column 195
    // gives 370 and wraps to 10.
    int hue = column * kSpan / width - kMargin;
    if (hue < 0)
        hue += 360;
    else if (hue >= 360)
        hue -= 360;
    return hue;
}

int CSepiaHueSwatchCtl::PickedHue(int x, int left, int width)
{
    // On a band 200 wide, an offset of 5 gives -10 and picks 0, although the column there shows
    // 350.
    return std::clamp((x - left) * kSpan / width - kMargin, 0, 359);
}

const QImage& CSepiaHueSwatchCtl::Face(const QRect& client, bool enabled)
{
    QImage& face = enabled ? m_enabledFace : m_disabledFace;
    if (face.size() == client.size())
        return face;
    face = QImage(client.size(), QImage::Format_RGB32);
    QPainter painter(&face);
    const QRect local(QPoint(0, 0), client.size());
    // Each fill covers all but a one-pixel ring of the one before, so the order matters.
    painter.fillRect(local, palette().color(QPalette::Button));
    painter.fillRect(local.adjusted(1, 1, -1, -1), Qt::black);
    const QRect band = local.adjusted(2, 2, -2, -2);
    // A band narrower than a pixel has no columns to show a hue in.
    if (band.width() > 0 && band.height() > 0)
        painter.drawImage(band.topLeft(), ComputeBand(band.size(), enabled));
    return face;
}

void CSepiaHueSwatchCtl::DoPaint(QPainter* dc, const QRect& client, const QRect&)
{
    // The face is drawn once per look and size; a repaint is one copy of it and the marker,
    // straight onto the widget's own double buffer.
    dc->drawImage(client.topLeft(), Face(client, isEnabled()));
    const QRect band = BandRect();
    if (band.width() > 0 && band.height() > 0)
        DrawMarker(dc, band);
}

void CSepiaHueSwatchCtl::DrawMarker(QPainter* dc, const QRect& band)
{
    const int m = DialogBaseUnits().width() * 6 / 4;
    // The reverse of PickedHue: hue 100 on a band 200 wide lies 60 pixels in, and taking off m / 2
    // centres the marker there.
    const int x = band.left() + band.width() * (m_hue + kMargin) / kSpan - m / 2;
    const QSize size(m, band.height() + 4);
    if (m_marker.size() != size)
        m_marker = MarkerImage(size, palette().color(QPalette::Light), palette().color(QPalette::Dark));
    dc->drawImage(x, band.top() - 2, m_marker);
}

void CSepiaHueSwatchCtl::DoLButtonDown(unsigned flags, const QPoint& point)
{
    BeginCapturedDrag(this, flags, point);
}

void CSepiaHueSwatchCtl::DoLButtonUp(unsigned flags, const QPoint& point)
{
    EndCapturedDrag(this, flags, point);
}

void CSepiaHueSwatchCtl::DoMouseMove(unsigned, const QPoint& point)
{
    const QRect band = BandRect();
    // The width test also keeps PickedHue from dividing by zero.
    if (!HoldsCapturedDrag(this) || band.width() <= 0)
        return;
    const int hue = PickedHue(point.x(), band.left(), band.width());
    if (hue == m_hue)
        return;
    m_hue = hue;
    RedrawNow();
    emit command(GetDlgCtrlID(), kEnChange);
}
