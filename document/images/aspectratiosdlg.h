#pragma once

#include "document/images/aspectratios.h"

#include <QDialog>

#include <vector>

class CGridCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Where the user edits a set of crop guides: the guides as grid rows (description, width,
// height, colour, on), the trim ratio and whether guides are drawn dotted or solid. Guides
// inherited from a wider scope only switch on and off. The set changes only on OK; the head
// guides, which the dialog does not show, stay as they were.
class CAspectRatiosDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 165;
    static constexpr int IDC_UP = 1102;
    static constexpr int IDC_DOWN = 1103;
    static constexpr int IDC_GRID = 1105;
    static constexpr int IDC_NEW = 1106;
    static constexpr int IDC_REMOVE = 1107;
    static constexpr int IDC_TRIM = 3468;
    static constexpr int IDC_TRIM_X = 3469;
    static constexpr int IDC_TRIM_Y = 3470;
    static constexpr int IDC_DOTTED = 3738;
    static constexpr int IDC_SOLID = 3739;

    // Grid columns after the fixed one.
    static constexpr int kDescriptionColumn = 1;
    static constexpr int kWidthColumn = 2;
    static constexpr int kHeightColumn = 3;
    static constexpr int kColorColumn = 4;
    static constexpr int kOnColumn = 5;

    // solidLines: the line style the guides are drawn in, shown by the radio buttons.
    CAspectRatiosDlg(AspectRatioSet& set, bool solidLines, QWidget* parent);

    // The line style chosen; meaningful once the dialog was accepted.
    bool SolidLines() const { return m_solidLines; }

    CGridCtrl* Grid() const { return m_grid; }
    QCheckBox* TrimCheck() const { return m_trim; }
    QLineEdit* TrimXEdit() const { return m_trimX; }
    QLineEdit* TrimYEdit() const { return m_trimY; }
    QRadioButton* SolidButton() const { return m_solid; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* OkButton() const { return m_ok; }

    // Reads the rows back into the set; a cell that holds no number of its kind is reported
    // and the dialog stays open with the set as it was.
    void accept() override;

private:
    void SetUpGrid();
    void AddRow(const AspectRatio& preset);
    void SelectRow(int row);
    bool IsInheritedRow(int row) const;
    int SelectedRow() const;
    void UpdateButtons();
    void OnNew();
    void OnRemove();
    void OnMove(int offset);
    void PickColor(int row);
    // The rows as presets; raises ComError for a cell that does not convert.
    std::vector<AspectRatio> ReadRows() const;

    AspectRatioSet& m_set;
    bool m_solidLines;
    CGridCtrl* m_grid;
    QCheckBox* m_trim;
    QLineEdit* m_trimX;
    QLineEdit* m_trimY;
    QRadioButton* m_dotted;
    QRadioButton* m_solid;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_new;
    QPushButton* m_remove;
    QPushButton* m_ok = nullptr;
};

// Runs the dialog modally on set; true after OK, the set and solidLines then holding what the
// user chose, both left alone otherwise.
bool EditAspectRatios(AspectRatioSet& set, bool& solidLines, QWidget* parent);
