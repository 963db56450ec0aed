/*
 * Shows a cell's text in a frameless tool-tip window if it is wider than the cell, and hides the
 * window otherwise. The hover rectangle of the last showing lets a repeated call for the same cell
 * and text return early.
 */
#include "shell/controls/titletip.h"

#include <QFontMetrics>

CTitleTip::CTitleTip(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMargin(0);
    setTextFormat(Qt::PlainText);
}

void CTitleTip::Show(QWidget* viewport, const QRect& textRect, const QString& text, int xOffset,
                     const QRect& hoverRect, const QFont& font)
{
    const QFontMetrics metrics(font);
    // The indent counts as used width: 90 pixels of text at offset 4 need 94, so a cell 94 wide
    // shows no tip.
    const int needed = metrics.horizontalAdvance(text) + xOffset;
    if (text.isEmpty() || needed <= textRect.width()) {
        Hide();
        return;
    }
    if (isVisible() && hoverRect == m_hoverRect && this->text() == text)
        return;
    m_hoverRect = hoverRect;
    setFont(font);
    setText(text);
    const QPoint topLeft = viewport->mapToGlobal(QPoint(textRect.left() + xOffset, hoverRect.top()));
    setGeometry(QRect(topLeft, QSize(needed + 2, std::max(hoverRect.height(), metrics.height()))));
    show();
}

void CTitleTip::Hide()
{
    m_hoverRect = QRect();
    hide();
}
