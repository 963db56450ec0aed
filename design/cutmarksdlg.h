#pragma once

#include "document/templates/cutmarks.h"

#include <QDialog>

#include <vector>

class CGridCtrl;
class CMenuList;
class QPushButton;
class QRadioButton;

// "Cut Marks" (633): the axis, the unit and the marks of a layout as grid rows (offset, hard).
// The dialog edits a copy; after OK the caller takes GetCutMarks, sorted by offset. Offsets
// keep their decimals in both units, so a mark at 63.5 mm is not cut to 63.
class CDesignCutMarksDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 633;
    static constexpr int IDC_HORIZONTAL = 3193;
    static constexpr int IDC_VERTICAL = 3194;
    static constexpr int IDC_TABLE = 3195;
    static constexpr int IDC_NEW = 3196;
    static constexpr int IDC_REMOVE = 3197;
    static constexpr int IDC_UNITS = 3198;

    // Grid columns after the numbering one.
    static constexpr int kOffsetColumn = 1;
    static constexpr int kHardColumn = 2;

    CDesignCutMarksDlg(const CCutMarks& marks, QWidget* parent);

    const CCutMarks& GetCutMarks() const { return m_marks; }

    CGridCtrl* Grid() const { return m_grid; }
    CMenuList* Units() const { return m_units; }
    QRadioButton* HorizontalButton() const { return m_horizontal; }
    QRadioButton* VerticalButton() const { return m_vertical; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* RemoveButton() const { return m_remove; }

    void OnNew();
    void OnRemove();
    // The unit list's choice: the offsets are converted into it, or, when a cell holds no
    // number, that is reported and the list goes back to the unit shown.
    void OnUnitChange();
    // A cell that holds no number is reported and the dialog stays open.
    void accept() override;

private:
    void SetUpGrid();
    void FillGrid(const std::vector<CutMark>& marks);
    void AddRow(const CutMark& mark);
    void UpdateButtons();
    // The rows as marks in the shown unit; raises CMyException naming a row without a number.
    std::vector<CutMark> ReadRows() const;

    CCutMarks m_marks;
    std::int32_t m_shownUnit;
    QRadioButton* m_horizontal;
    QRadioButton* m_vertical;
    CGridCtrl* m_grid;
    CMenuList* m_units;
    QPushButton* m_new;
    QPushButton* m_remove;
};
