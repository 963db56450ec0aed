/*
 * Prepares the button's pictures once, when bitmaps are set, and afterwards only swaps which one
 * is the icon. Both setters make the background colour transparent, store pixmaps and finish in
 * ShowPicture, which the enter, leave and toggled handlers call too. Whether m_checked is null
 * decides if the checked state or the hover state picks the picture.
 */
#include "shell/controls/buttonst.h"

#include <QColor>
#include <QIcon>

namespace {

// The colour the bitmaps use for the background behind them.
constexpr QRgb kSeeThrough = qRgb(255, 0, 254);

QImage SeeThrough(const QImage& bitmap)
{
    QImage colour = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < colour.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(colour.scanLine(y));
        for (int x = 0; x < colour.width(); ++x) {
            // RGB_MASK leaves out the alpha byte, so only the colour has to match; the 0 written
            // is fully transparent.
            if ((line[x] & RGB_MASK) == (kSeeThrough & RGB_MASK))
                line[x] = 0;
        }
    }
    return colour;
}

} // namespace

CButtonST::CButtonST(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QToolButton::toggled, this, [this] { ShowPicture(underMouse()); });
}

void CButtonST::SetBitmaps(const QImage& plain, const QImage& checked)
{
    m_colour = QPixmap::fromImage(SeeThrough(plain));
    m_checked = QPixmap::fromImage(SeeThrough(checked));
    setCheckable(true);
    setIconSize(plain.size());
    ShowPicture(underMouse());
}

void CButtonST::SetBitmap(const QImage& bitmap)
{
    // A null m_checked puts ShowPicture on the hover rule, also after an earlier SetBitmaps.
    m_checked = QPixmap();
    const QImage colour = SeeThrough(bitmap);
    QImage grey = colour;
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = qGray(line[x]);
            // Alpha is carried over, or the see-through pixels would turn opaque black.
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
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
    if (!m_checked.isNull()) {
        setIcon(QIcon(isChecked() ? m_checked : m_colour));
        return;
    }
    setIcon(QIcon(hovered ? m_colour : m_grey));
}
