#include "shell/controls/mytabctrl.h"

#include <QPainter>

#include <algorithm>

namespace {

// Fills the rectangle and draws its one-pixel outline.
void FramedRect(QPainter& dc, const QRect& rect, const QColor& border, const QColor& face)
{
    dc.fillRect(rect, face);
    dc.setPen(border);
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

CMyTabCtrl::CMyTabCtrl(QWidget* parent)
    : QTabBar(parent)
{
    // Every pixel is painted below; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
}

void CMyTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.setFont(font());
    const QColor face = palette().color(QPalette::Button);
    // The palette's mid tone stands for the active-border colour.
    const QColor border = palette().color(QPalette::Mid);
    const QRect client = rect();
    const QRect first = count() > 0 ? tabRect(0) : QRect();
    const int tabsBottom = first.isValid() ? first.y() + first.height() : 0;

    dc.fillRect(QRect(client.left(), client.top(), client.width(), tabsBottom), face);
    const int pageTop = std::max(client.top(), tabsBottom - 1);
    FramedRect(dc, QRect(client.left(), pageTop, client.width(), client.bottom() + 1 - pageTop), border, face);

    for (int i = 0; i < count(); ++i) {
        const QRect tab = tabRect(i);
        // Widened by one pixel so that neighbours share their border line.
        const QRect widened = tab.adjusted(0, 0, 1, 0);
        FramedRect(dc, widened, border, face);
        if (i == currentIndex()) {
            dc.setPen(face);
            dc.drawLine(tab.left() + 1, tab.bottom(), tab.right() + 1, tab.bottom());
        }
        dc.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        dc.drawText(widened, Qt::AlignCenter | Qt::TextSingleLine, tabText(i).left(31));
    }
}
