#pragma once

#include <QLabel>
#include <QRect>

// A small window over a cell that shows the cell's whole text when the cell is too narrow
// for it. It stays while the pointer moves inside the cell it was shown for.
class CTitleTip : public QLabel {
    Q_OBJECT

public:
    explicit CTitleTip(QWidget* parent);

    // Shows the tip over textRect (in the parent's viewport coordinates, given by viewport)
    // when text, drawn from xOffset in font, does not fit in it; hides it otherwise.
    // hoverRect is where the pointer may move without hiding it.
    void Show(QWidget* viewport, const QRect& textRect, const QString& text, int xOffset, const QRect& hoverRect,
              const QFont& font);
    void Hide();

private:
    QRect m_hoverRect;
};
