#pragma once

#include "foundation/archive/objectid.h"

#include <QDialog>

#include <optional>

class LutList;

// Where the user keeps one settings owner's look-up tables: names them, adds, removes and
// reorders them and draws each one's curves. The dialog works on copies; the list is rebuilt
// in the grid's order, with the names as edited, only at OK.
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

    // The id of the table whose row was current at OK; empty when no row was, or before OK.
    const CObjectID& SelectedId() const { return m_selectedId; }

    void accept() override;

private:
    LutList& m_list;
    bool m_outputMode;
    CObjectID m_initialId;
    CObjectID m_selectedId;
};

// Runs the editor modally over list. After OK the list holds the edited tables and the result
// is the id of the table chosen (empty for none); after Cancel the result is empty (nullopt)
// and the list is as it was.
std::optional<CObjectID> EditLuts(LutList& list, bool outputMode, const CObjectID& initialId, QWidget* parent);
