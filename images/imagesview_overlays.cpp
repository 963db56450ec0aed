// What is drawn over a thumbnail: the face marks, the crop tool's guides and the name label.
#include "images/imagesview.h"

#include "document/images/headguidedrawing.h"
#include "document/images/aspectratios.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "foundation/graphics/aspectrect.h"
#include "foundation/graphics/bitmapdc.h"
#include "images/celllayout_p.h"
#include "images/cellgeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDarkGrey(0x40, 0x40, 0x40);

// A pen of one pixel, solid or with every other pixel off.
QPen LinePen(const QColor& color, bool dotted)
{
    // Width 0 makes the pen cosmetic, so the line stays one pixel wide whatever scale the painter
    // has.
    QPen pen(color, 0);
    if (dotted)
        pen.setDashPattern({1.0, 1.0});
    return pen;
}

// A pair turned like the image: a landscape image takes the larger first.
std::pair<int, int> Oriented(int a, int b, bool landscape)
{
    // For example 3 and 4 become (4, 3) for a landscape image and (3, 4) otherwise. A square image
    // counts as not landscape in DrawCropOverlays.
    return landscape ? std::pair(std::max(a, b), std::min(a, b)) : std::pair(std::min(a, b), std::max(a, b));
}

// Runs every byte of the rectangle's pixels through the table.
void MapPixels(QPainter* dc, const QRect& rect, const std::uint8_t* table, const QRegion& clip)
{
    // Works on what the painter's device already shows, so it must be called after the picture is
    // drawn and before any lines that should keep their colours. If the pixels can't be copied,
    // nothing changes.
    QImage pixels;
    if (!CopyToBitmap(pixels, dc, rect))
        return;
    // Three bytes a pixel and no alpha, so the table touches only colour values. The loop stops at
    // width times 3 because rows may end in padding bytes.
    pixels = pixels.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint8_t* row = pixels.scanLine(y);
        for (int i = 0; i < pixels.width() * 3; ++i)
            row[i] = table[row[i]];
    }
    dc->save();
    // The whole rectangle is drawn back, but only the clip region changes on screen; this is how
    // the head guide leaves the inside of its ellipse as it was.
    dc->setClipRegion(clip);
    DrawBitmap(pixels, dc, rect);
    dc->restore();
}

// The second pass lies one pixel further in and is one pixel shorter, which makes brackets two
// pixels thick with flush ends: from a left edge of 10 with length 6 the upper arms run 10 to 16
// and 11 to 16.
void DrawCornerBrackets(QPainter* dc, QRect r, int length)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int left = r.x();
        const int top = r.y();
        const int right = RightOf(r);
        const int bottom = BottomOf(r);
        dc->drawPolyline(QPolygon({{left, top + length}, {left, top}, {left + length, top}}));
        dc->drawPolyline(QPolygon({{right, top + length}, {right, top}, {right - length, top}}));
        dc->drawPolyline(QPolygon({{left, bottom - length - 1}, {left, bottom}, {left + length, bottom}}));
        dc->drawPolyline(QPolygon({{right, bottom - length - 1}, {right, bottom}, {right - length, bottom}}));
        r.adjust(1, 1, -1, -1);
        --length;
    }
}

void DrawLandmarkCross(QPainter* dc, const QPoint& p)
{
    dc->drawLine(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    dc->drawLine(p.x() + 2, p.y() - 2, p.x() - 2, p.y() + 2);
}

} // namespace

// Writes one line of text and moves the rectangle down by the line height, so that successive
// calls with the same rectangle stack their lines. The dark copy lies one pixel below and to the
// right of the white one, keeping it readable on light pictures. The caller's pen is put back.
void CImagesView::DrawAngleLabel(QPainter* dc, QRect& rect, const QString& name, double angle)
{
    const QString text = AngleLabelText(name, angle);
    const QFontMetrics metrics(dc->font());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    const QPen pen = dc->pen();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    dc->setPen(kDarkGrey);
    dc->drawText(rect, flags, shown);
    dc->setPen(Qt::white);
    dc->drawText(rect.translated(-1, -1), flags, shown);
    dc->setPen(pen);
    rect.translate(0, metrics.height());
}

void CImagesView::DrawFaceMarks(QPainter* dc, const CObjectID& key, const std::vector<CellFace>& faces,
                                const QRect& image)
{
    const CellMetrics& m = CellMetrics::Get();
    const double threshold = GetOptionsVariables().FaceEyesClosed;
    const bool details = GetOptionsVariables().FaceDetailsOn;
    dc->save();
    for (const CellFace& cellFace : faces) {
        if (cellFace.box.isNull())
            continue;
        const Face& face = cellFace.face;
        const QRect r = cellFace.box.adjusted(-static_cast<int>(m.u * 0.25), -static_cast<int>(m.v * 0.125),
                                              static_cast<int>(m.u * 0.25), static_cast<int>(m.v * 0.125));
        // One eye is enough to mark the face as closed, but only when its score reaches the
        // threshold from the options; a less certain closed eye leaves the normal colour.
        const bool closed = (face.leftEye.state == 0 && face.leftEye.score >= threshold)
            || (face.rightEye.state == 0 && face.rightEye.score >= threshold);
        const QColor color = closed ? ColorFromRef(0x004040FF) : ColorFromRef(0x00BEBE20);
        if (IsHoveredFace(key, face)) {
            // Filled corners tell the face a Shift or Ctrl click would delete.
            const int side = std::min(static_cast<int>(m.u * 4 * 0.25), static_cast<int>(m.v * 4 * 0.125));
            for (const QPoint& corner : {r.topLeft(), QPoint(RightOf(r) - side + 1, r.y()),
                                         QPoint(r.x(), BottomOf(r) - side + 1),
                                         QPoint(RightOf(r) - side + 1, BottomOf(r) - side + 1)})
                dc->fillRect(QRect(corner, QSize(side, side)), color);
        } else {
            dc->setPen(LinePen(color, false));
            DrawCornerBrackets(dc, r, std::min(static_cast<int>(m.u * 3 * 0.25), static_cast<int>(m.v * 3 * 0.125)));
        }
        if (!details)
            continue;
        dc->setPen(LinePen(ColorFromRef(0x00FFFFBE), false));
        for (const QPoint& point : FaceDetailPoints(face, image))
            DrawLandmarkCross(dc, point);
        // The font and clip belong to this face's labels alone. Without this inner save, the
        // brackets of the next face would be cut off by the clip set here.
        dc->save();
        dc->setFont(m_fontLabel);
        // Labels may use the space from the face's lower edge to the image's lower right corner;
        // lines that don't fit there are cut off.
        dc->setClipRect(RectFromEdges(r.x(), BottomOf(r), RightOf(image), BottomOf(image)));
        QRect line = RectFromEdges(r.x(), BottomOf(r) + static_cast<int>(m.u * 2 * 0.25), RightOf(image), BottomOf(image));
        DrawAngleLabel(dc, line, QStringLiteral("pitch"), face.pitch);
        DrawAngleLabel(dc, line, QStringLiteral("yaw"), face.yaw);
        DrawAngleLabel(dc, line, QStringLiteral("roll"), face.roll);
        dc->restore();
    }
    dc->restore();
}

void CImagesView::DrawCropOverlays(QPainter* dc, const CellLayout& layout, std::size_t faceCount)
{
    using qyvImage::TQyvFrame;
    const bool landscape = layout.size.width() > layout.size.height();
    QRect crop = layout.frame;
    TQyvFrame cropFrame = layout.displayFrame;
    // Trimming narrows the pixel rectangle and the display frame together. Both must describe the
    // same area, as the presets are drawn from the first and tested against the image with the
    // second.
    if (layout.crop.HasTrim) {
        const auto [a, b] = Oriented(layout.crop.TrimX, layout.crop.TrimY, landscape);
        crop = FitAspectRect(layout.frame, a, b);
        cropFrame = layout.displayFrame.FitFrame({qyvImage::kUnitPixels, double(a), double(b), 0.0});
    }
    const AspectRatioSet& ratios = *layout.ratios;
    dc->save();

    // With two or more faces the guide is left out, since it outlines a single head.
    if (ratios.HeadGuideOn && faceCount < 2) {
        const HeadGuideDrawing& guide = GetHeadGuideDrawing();
        // Top, bottom and centre are fractions of the crop. With 0.25 and 0.75 in a crop 200 high
        // the ellipse is 100 high, and a ratio of 3 to 4 makes it 75 wide. A ratio height of zero
        // gives width 0 rather than a division by zero.
        const int hg = static_cast<int>((ratios.HeadGuideBottom - ratios.HeadGuideTop) * static_cast<float>(crop.height()));
        const int wg = ratios.HeadGuideY != 0 ? hg * ratios.HeadGuideX / ratios.HeadGuideY : 0;
        const int left = static_cast<int>(crop.x() + ratios.HeadGuideCentre * static_cast<float>(crop.width()) - wg / 2);
        const int top = static_cast<int>(crop.y() + ratios.HeadGuideTop * static_cast<float>(crop.height()));
        const QRect ellipse(left, top, wg, hg);
        if (guide.Shade) {
            const std::array<std::uint8_t, 256> table = ShadeTable(guide.ShadePercent);
            MapPixels(dc, layout.frame, table.data(),
                      QRegion(layout.frame).subtracted(QRegion(ellipse, QRegion::Ellipse)));
        }
        dc->setBrush(Qt::NoBrush);
        // Style 1 lays coloured dots over a solid black outline, so that it shows on light and
        // dark pictures alike; style 2 is one solid colour. Other values draw no outline, though
        // the shading above still applies.
        if (guide.LineStyle == 1) {
            dc->setPen(LinePen(Qt::black, false));
            dc->drawEllipse(ellipse.adjusted(0, 0, -1, -1));
            dc->setPen(LinePen(ColorFromRef(guide.LineColor), true));
            dc->drawEllipse(ellipse.adjusted(0, 0, -1, -1));
        } else if (guide.LineStyle == 2) {
            dc->setPen(LinePen(ColorFromRef(guide.LineColor), false));
            dc->drawEllipse(ellipse.adjusted(0, 0, -1, -1));
        }
    }

    // A preset turned like the image: its rectangle in the crop rectangle and its frame in
    // the crop frame, the crop's own where the aspects agree.
    struct PresetPlace {
        // The rectangle is where the preset is drawn, in pixels; the frame is the same area in the
        // units of the image frame, for the test that chooses the edge markers.
        QRect rect;
        TQyvFrame frame;
    };
    const auto placeOf = [&](const AspectRatio& preset) {
        const auto [a, b] = Oriented(preset.X, preset.Y, landscape);
        if (QSize(a, b) == layout.display)
            return PresetPlace{crop, cropFrame};
        return PresetPlace{FitAspectRect(crop, a, b),
                           cropFrame.FitFrame({qyvImage::kUnitPixels, double(a), double(b), 0.0})};
    };

    const CellMetrics& m = CellMetrics::Get();
    const bool solid = GetOptions().SolidARLines;
    // Going backwards paints the first preset last, so it ends up on top where lines coincide.
    for (auto preset = ratios.Presets.rbegin(); preset != ratios.Presets.rend(); ++preset) {
        if (!preset->On)
            continue;
        const QRect p = placeOf(*preset).rect;
        // The lines run past the preset's rectangle by the margin at both ends, so they cross at
        // its corners.
        const QRect e = p.adjusted(-m.margin, -m.margin, m.margin, m.margin);
        const QColor color = ColorFromRef(preset->Color);
        const auto lines = [&] {
            dc->drawLine(e.x(), p.y(), RightOf(e), p.y());
            dc->drawLine(e.x(), BottomOf(p) - 1, RightOf(e), BottomOf(p) - 1);
            dc->drawLine(p.x(), e.y(), p.x(), BottomOf(e));
            dc->drawLine(RightOf(p) - 1, e.y(), RightOf(p) - 1, BottomOf(e));
        };
        // The black lines go first and the dotted colour over them, which leaves black in the
        // gaps.
        if (!solid) {
            dc->setPen(LinePen(Qt::black, false));
            lines();
        }
        dc->setPen(LinePen(color, !solid));
        lines();
    }

    // A second loop, so that the markers lie over the lines of all presets and not just their own.
    for (auto preset = ratios.Presets.rbegin(); preset != ratios.Presets.rend(); ++preset) {
        if (!preset->On)
            continue;
        const PresetPlace place = placeOf(*preset);
        const QRect& p = place.rect;
        const TQyvFrame& presetFrame = place.frame;
        const TQyvFrame& image = layout.imageFrame;
        const int mx = p.x() + p.width() / 2;
        const int my = p.y() + p.height() / 2;
        const int right = RightOf(p);
        const int bottom = BottomOf(p);
        std::vector<QPolygon> markers;
        // A marker points at each edge where the preset reaches beyond the picture. An image
        // centred at 50 with width 80 starts at 10, and a preset centred there with width 100
        // starts at 0, so the left edge is marked. The four edges are tested separately.
        if (image.x - image.width / 2 > presetFrame.x - presetFrame.width / 2)
            markers.push_back(QPolygon({{p.x() + 1, my}, {p.x() + 11, my - 5}, {p.x() + 11, my + 5}}));
        if (image.y - image.height / 2 > presetFrame.y - presetFrame.height / 2)
            markers.push_back(QPolygon({{mx, p.y() + 1}, {mx - 6, p.y() + 11}, {mx + 5, p.y() + 11}}));
        if (presetFrame.x + presetFrame.width / 2 > image.x + image.width / 2)
            markers.push_back(QPolygon({{right - 1, my}, {right - 11, my - 5}, {right - 11, my + 5}}));
        if (presetFrame.y + presetFrame.height / 2 > image.y + image.height / 2)
            markers.push_back(QPolygon({{mx, bottom - 1}, {mx - 5, bottom - 11}, {mx + 6, bottom - 11}}));
        dc->setPen(LinePen(Qt::white, false));
        dc->setBrush(ColorFromRef(preset->Color));
        for (const QPolygon& marker : markers)
            dc->drawPolygon(marker);
    }
    dc->restore();
}

void CImagesView::DrawNameLabel(QPainter* dc, const QRect& frame, const CObjectID& image)
{
    const CellMetrics& m = CellMetrics::Get();
    const QString text = m_document->GetImageName(image, GetOptions().ViewImageTagExt);
    const QFontMetrics metrics(m_fontText);
    // The label is as wide as its text plus padding, but never wider than the frame less a small
    // border. With a unit of 8, a text of 200 asks for 206, and a frame of 150 limits it to 146;
    // the text is then elided.
    const int width = std::min(frame.width() - static_cast<int>(m.u * 2 * 0.25),
                               metrics.horizontalAdvance(text) + static_cast<int>(m.u * 3 * 0.25));
    const int height = metrics.height() + static_cast<int>(m.v * 0.125);
    const int bottom = BottomOf(frame) - static_cast<int>(m.v * 2.5 * 0.125);
    const int left = (frame.x() + RightOf(frame)) / 2 - width / 2;
    const QRect box(left, bottom - height, width, height);
    // In a very small frame the border uses up the width and there is no room for a label.
    if (box.isEmpty())
        return;
    // The background comes from the picture itself, so the lightening has to precede the border
    // and the text, or they would be lightened as well.
    MapPixels(dc, box, LabelLighteningTable().data(), QRegion(box));
    dc->save();
    dc->setPen(LinePen(QColor(0xC4, 0xC4, 0xC4), false));
    dc->setBrush(Qt::NoBrush);
    dc->drawRect(box.adjusted(0, 0, -1, -1));
    dc->setFont(m_fontText);
    dc->setPen(Qt::black);
    dc->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, box.width()));
    dc->restore();
}
