#pragma once

#include <QImage>
#include <QPixmap>
#include <QToolButton>

// A flat button that shows a bitmap: grey while the mouse is elsewhere and in its colours
// while the mouse is over it, so that a small button beside an edit box stays quiet until
// the user reaches for it. The bitmap's RGB(255, 0, 254) pixels are see-through.
class CButtonST : public QToolButton {
    Q_OBJECT

public:
    explicit CButtonST(QWidget* parent = nullptr);

    void SetBitmap(const QImage& bitmap);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowPicture(bool hovered);

    QPixmap m_colour;
    QPixmap m_grey;
};
