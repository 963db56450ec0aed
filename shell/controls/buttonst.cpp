#include "shell/controls/buttonst.h"

#include <QColor>
#include <QIcon>

namespace {

// The colour the bitmaps use for the background behind them.
constexpr QRgb kSeeThrough = qRgb(255, 0, 254);

} // namespace

CButtonST::CButtonST(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
}

void CButtonST::SetBitmap(const QImage& bitmap)
{
    QImage colour = bitmap.convertToFormat(QImage::Format_ARGB32);
    QImage grey = colour;
    for (int y = 0; y < colour.height(); ++y) {
        auto* colourLine = reinterpret_cast<QRgb*>(colour.scanLine(y));
        auto* greyLine = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < colour.width(); ++x) {
            if ((colourLine[x] & RGB_MASK) == (kSeeThrough & RGB_MASK)) {
                colourLine[x] = 0;
                greyLine[x] = 0;
                continue;
            }
            const int level = qGray(colourLine[x]);
            greyLine[x] = qRgba(level, level, level, qAlpha(colourLine[x]));
        }
    }
    m_colour = QPixmap::fromImage(colour);
    m_grey = QPixmap::fromImage(grey);
    setIconSize(bitmap.size());
    ShowPicture(underMouse());
}

void CButtonST::enterEvent(QEvent* event)
{
    QToolButton::enterEvent(event);
    ShowPicture(true);
}

void CButtonST::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    ShowPicture(false);
}

void CButtonST::ShowPicture(bool hovered)
{
    setIcon(QIcon(hovered ? m_colour : m_grey));
}
