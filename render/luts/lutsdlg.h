#pragma once

#include "foundation/archive/objectid.h"

#include <QDialog>

#include <optional>

class CLutCurveEditor;
class CLutGrid;
class LutList;
class QPushButton;

// Where the user keeps one settings owner's look-up tables: names them, adds, removes and
// reorders them and draws each one's curves. Import workers look tables up in the list while
// the dialog is open, so the rows hold copies and the list changes once, at OK.
class CLUTsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 176;
    static constexpr int IDC_GRID = 2503;
    static constexpr int IDC_EDITOR = 2504;
    static constexpr int IDC_NEW = 2505;
    static constexpr int IDC_REMOVE = 2506;
    static constexpr int IDC_UP = 2507;
    static constexpr int IDC_DOWN = 2509;

    // outputMode: new tables are made for output work (export, bitmap printing) rather than
    // for an import. initialId names the table to select at the start; none when no entry has it.
    CLUTsDlg(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent);
    ~CLUTsDlg() override;

    // The id of the table whose row was current at OK; empty when no row was, or before OK.
    const CObjectID& SelectedId() const { return m_selectedId; }

    CLutGrid* Grid() const { return m_grid; }
    CLutCurveEditor* Editor() const { return m_editor; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }

    void accept() override;

private:
    void FillGrid(const CObjectID& initialId);
    // Takes the editor's curves into the entry of the row it shows.
    void StoreCurrentRow();
    // Follows the grid to the row the user is on, showing its table.
    void OnRowChanged();
    void UpdateButtons();
    void OnNew();
    void OnRemove();
    void OnMove(int by);

    LutList& m_list;
    bool m_outputMode;
    CObjectID m_selectedId;
    // The row whose table the editor shows, so that a change of row can take its edits back
    // first; -1 for none.
    int m_currentRow = -1;
    CLutGrid* m_grid;
    CLutCurveEditor* m_editor;
    QPushButton* m_new;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
};

// Runs the editor modally over list. After OK the list holds the edited tables and the result
// is the id of the table chosen (empty for none); after Cancel the result is empty (nullopt)
// and the list is as it was.
std::optional<CObjectID> EditLuts(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent);
