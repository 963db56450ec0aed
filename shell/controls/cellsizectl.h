#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class QEventLoop;

// A pop-up grid of squares from which the user picks a number of columns and rows, as a
// table-size picker does: moving the mouse past the far edges or the arrow keys grow the
// choice, moving back inside shrinks it. The corner nearest the middle of the work area
// stays where it opened; the squares of the size the pop-up opened with stay drawn, so the
// old layout shows while a smaller one is chosen. Enter or a click keeps the choice, Escape
// goes back to the starting size.
class CCellSizeCtl : public QWidget {
    Q_OBJECT

public:
    // The corner of the pop-up that stays put while it grows and shrinks.
    enum Anchor { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    CCellSizeCtl();
    ~CCellSizeCtl() override;

    // The size chosen: set before the pop-up opens, read after it closed.
    void SetSize(int columns, int rows);
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }

    // Opens the pop-up at the screen point over the parent and returns once it closed (or
    // the application quits), the events of the program handled meanwhile. False when it
    // could not open; the size is then unchanged.
    bool TrackPopup(const QPoint& point, QWidget* parent);
    // The first half of TrackPopup: shows and places the pop-up without waiting for it.
    bool Open(const QPoint& point, QWidget* parent);

    // Grows (positive) or shrinks the choice; never below 1 x 1.
    void Resize(int columns, int rows);

    Anchor GetAnchor() const { return m_anchor; }
    int GetShownColumns() const { return m_shownColumns; }
    int GetShownRows() const { return m_shownRows; }
    // Whether the square is one of the chosen, counted from the anchor corner.
    bool IsChosen(int column, int row) const;
    // A square's side and the gap between squares, in pixels of the display.
    QSize CellSize() const { return m_cell; }
    QSize GapSize() const { return m_gap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool AnchorLeft() const { return m_anchor == TopLeft || m_anchor == BottomLeft; }
    bool AnchorTop() const { return m_anchor == TopLeft || m_anchor == TopRight; }
    QSize WindowSize() const;
    void PlaceWindow();
    // The change along one axis for a mouse at position (client coordinates) of a client
    // extent. Shrinking waits until the mouse has been near the growing edge (entered), so a
    // popup opened under the mouse does not collapse at the first move.
    int AxisDelta(int position, int extent, int pitch, bool anchorAtStart, bool& entered) const;

    int m_columns = 2;
    int m_rows = 2;
    QSize m_cell;
    QSize m_gap;
    QSize m_frame;
    int m_startColumns = 2;
    int m_startRows = 2;
    int m_shownColumns = 2;
    int m_shownRows = 2;
    Anchor m_anchor = TopLeft;
    QPoint m_anchorPoint;
    bool m_enteredX = false;
    bool m_enteredY = false;
    QPoint m_lastMouse;
    bool m_done = false;
    QEventLoop* m_loop = nullptr;
};
