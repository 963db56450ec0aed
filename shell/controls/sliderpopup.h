#pragma once

#include <QPoint>
#include <QWidget>

// The borderless pop-up of a slider button: a horizontal track with a triangular thumb,
// opened so that the thumb lies under the pointer. Clicking or dragging on the track, End,
// Home and the arrow keys change the value; every change and the closing are reported to the
// button, which is the pop-up's parent. A click on the button that opened it and a release
// without moving leave it open, and so does a later plain click inside; a drag inside, a
// double click, Enter, Escape, Space, a click outside or leaving the application close it,
// with the value it has then. It deletes itself when closed.
class wcSliderPopup : public QWidget {
    Q_OBJECT

public:
    explicit wcSliderPopup(QWidget* owner);

    // Opens the pop-up with its top at y and the thumb under x (screen coordinates), for the
    // value clamped to the range. pointer is where the pointer is now, in screen coordinates;
    // a move only counts once it has left that column.
    void Create(int x, int y, int value, int minimum, int maximum, bool fromKeyboard, const QPoint& pointer);

    // Sets a value within the range that differs from the current one and reports it.
    void SetValue(int value);
    void Close();

    int GetValue() const { return m_value; }

    // Sizes from the dialog base units, in pixels.
    struct Geometry {
        int width = 0;       // of the pop-up
        int height = 0;
        int trackLength = 0;
        int trackStart = 0;  // the first column of the track
        int grooveRow = 0;
        int thumbHalf = 0;   // half the thumb's base, and its height
    };
    static Geometry SliderGeometry();

    // The pixel offset of the value's thumb on the track.
    int ValueToPos(int value) const;

signals:
    void sliderChanged(int value);
    void sliderClosed(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetValueFromPoint(int x);
    void DrawSlider(QPainter& dc, int thumbOffset) const;

    Geometry m_geometry;
    QPoint m_startPoint;
    int m_value = 0;
    int m_thumbOffset = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_step = 1;
    bool m_changed = false;
    bool m_moved = false;
    bool m_tracking = false;
    bool m_stayOpen = false;
    bool m_closed = false; // the closing has been reported
};
