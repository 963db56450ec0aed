/*
 * Paints small square pictures on demand, chosen by id: two drawn shapes and a table of coloured
 * letters. Every picture starts from Blank, and an id that matches nothing yields a null QImage,
 * which callers can detect with isNull.
 */
#include "images/correctionbitmaps.h"

#include <QPainter>
#include <QPolygon>

namespace {

// The RGB32 format carries no transparency, so this colour marks the background and must not be
// used for drawing.
constexpr QRgb kSeeThrough = qRgb(255, 0, 254);
constexpr int kSide = 16;

struct LabelPicture {
    int id;
    const char* letter;
    QRgb colour;
};

// The field labels: a letter in the colour of what the field changes.
constexpr LabelPicture kLabels[] = {
    {123, "S", qRgb(0, 0, 0)},     {124, "X", qRgb(0, 0, 0)},       {125, "Y", qRgb(0, 0, 0)},
    {127, "I", qRgb(96, 96, 96)},  {128, "C", qRgb(0, 0, 0)},       {129, "R", qRgb(200, 0, 0)},
    {130, "G", qRgb(0, 150, 0)},   {131, "B", qRgb(0, 0, 220)},     {139, "U", qRgb(160, 0, 160)},
    {170, "Q", qRgb(0, 0, 0)},
};

QImage Blank()
{
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(kSeeThrough);
    return picture;
}

} // namespace

QImage CorrectionBarBitmap(int id)
{
    QImage picture = Blank();
    QPainter painter(&picture);
    if (id == 158) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // A triangle pointing down, 8 pixels wide at the top with its tip at (8, 11).
        painter.drawPolygon(QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 11)}));
        return picture;
    }
    if (id == 159) {
        painter.setPen(QPen(QColor(0, 0, 160), 2));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at 60 degrees and spans 300, leaving a gap at the upper right where the arrowhead
        // goes.
        painter.drawArc(QRect(3, 3, 10, 10), 60 * 16, 300 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 160));
        painter.drawPolygon(QPolygon({QPoint(9, 0), QPoint(13, 4), QPoint(8, 6)}));
        return picture;
    }
    for (const LabelPicture& label : kLabels) {
        if (label.id != id)
            continue;
        QFont font = painter.font();
        font.setBold(true);
        // A size in pixels keeps the letter within the 16 pixel square whatever the screen's
        // resolution.
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(QColor(label.colour));
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(label.letter));
        return picture;
    }
    return QImage();
}
