#pragma once

#include <QImage>
#include <QPixmap>
#include <QToolButton>

// A flat button that shows a bitmap: grey while the mouse is elsewhere and in its colours
// while the mouse is over it, so that a small button beside an edit box stays quiet until
// the user reaches for it. A button of a group of choices (SetBitmaps) instead shows its
// plain bitmap in its colours and a second bitmap while it is checked. The bitmaps'
// RGB(255, 0, 254) pixels are see-through.
class CButtonST : public QToolButton {
    Q_OBJECT

public:
    explicit CButtonST(QWidget* parent = nullptr);

    void SetBitmap(const QImage& bitmap);
    // The button becomes checkable and shows checked while it is checked.
    void SetBitmaps(const QImage& plain, const QImage& checked);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowPicture(bool hovered);

    QPixmap m_colour;
    QPixmap m_grey;
    QPixmap m_checked; // none for a button that greys
};
