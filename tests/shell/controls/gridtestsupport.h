#pragma once

#include "shell/controls/gridctrl.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <vector>

class QApplication;

// The one application object of the test program, made on first use.
QApplication& TestApplication();

// A grid of known geometry: every row 20 pixels high and every column 50 wide, no scroll
// bars taking room from the cells, shown off screen with the keyboard focus, and a log of
// the notifications it sends.
class GridHarness {
public:
    static constexpr int RowHeight = 20;
    static constexpr int ColumnWidth = 50;

    struct Notice {
        int code;
        int row;
        int column;
        int extra1;
        int extra2;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    // rows and columns include the fixed ones.
    GridHarness(int rows, int columns, int fixedRows = 1, int fixedColumns = 1, QSize size = QSize(400, 300));
    explicit GridHarness(std::unique_ptr<CGridCtrl> grid);

    CGridCtrl& grid() { return *m_grid; }
    std::vector<Notice>& notices() { return m_notices; }
    std::vector<int> codes() const;
    // The codes logged, keeping only those listed.
    std::vector<int> codesAmong(const std::vector<int>& wanted) const;
    std::vector<unsigned> keys() const { return m_keys; }

    // Builds the grid's rows and columns and shows it.
    void Build(int rows, int columns, int fixedRows, int fixedColumns, QSize size);

    // Input, as the window system would deliver it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Press(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Move(QPoint point, Qt::MouseButtons buttons = Qt::NoButton);
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void DoubleClick(QPoint point);
    // The centre of a cell as it is shown now.
    QPoint CentreOf(int row, int column);

    // What the grid paints, pixel for pixel.
    QImage Render();

private:
    void Log(const CGridCtrl::NotifyRecord& record);

    std::unique_ptr<CGridCtrl> m_grid;
    std::vector<Notice> m_notices;
    std::vector<unsigned> m_keys;
};
