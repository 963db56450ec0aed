#pragma once

#include "shell/controls/nmhdr.h"

#include <QSplitter>

#include <vector>

// The control id a frame's first pane window (and so its splitter) takes.
constexpr int AFX_IDW_PANE_FIRST = 0xE900;

// The code a splitter sends its parent after every layout; the record is the NMHDR alone.
constexpr int NM_SPLITTERLAYOUT = 1;

// The static splitter of the program's frames: rows stacked or columns side by side (one of
// the two counts is 1), each with an ideal and a minimum size. The last pane takes the space
// the others leave; a pane whose ideal size is below its minimum is not shown. Dragging a
// bar sets the ideal size of the pane before it. The sizes are remembered in the application
// profile from one run to the next, and the parent is told of every layout through notify().
class CMySplitterWnd : public QSplitter {
    Q_OBJECT

public:
    explicit CMySplitterWnd(QWidget* parent = nullptr);

    // Makes rows x columns empty panes under parent with the control id; false when neither
    // count is 1 or a count is below 1.
    bool CreateStatic(QWidget* parent, int rows, int columns, int id = AFX_IDW_PANE_FIRST);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Puts the window in the place of a pane; the splitter owns it.
    void SetPane(int row, int column, QWidget* pane);
    QWidget* GetPane(int row, int column) const;

    // The ideal and minimum size of a row or column take effect with the next layout;
    // current is the size it has now. Indexes out of range throw std::out_of_range.
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    void SetColumnInfo(int column, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;

    // Lays the panes out from their ideal sizes, then tells the parent.
    virtual void RecalcLayout();

    // Reads "Row%d Size" and "Row%d Minumum" for each row, then "Col%d Size" and
    // "Col%d Minumum" for each column, from the profile section, and applies each pair; stops
    // with false at the first value that is missing or -1 (pairs before it stay applied).
    bool LoadRowSizes(const QString& section);
    // Writes the current size and the minimum of each row and column to the section.
    void SaveRowSizes(const QString& section) const;

    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int id);

signals:
    void notify(const NMHDR& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CRowColInfo {
        int ideal = 0;
        int minimum = 0;
    };

    // The pane index along the split for a row and column.
    int PaneIndex(int row, int column) const;
    bool SplitsRows() const { return m_rows.size() > 1; }
    void OnBarMoved();

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_columns;
};
