#pragma once

#include <QDialog>

class CGridCtrl;
class CMenuList;
class CTheDocument;
class QButtonGroup;
class QLineEdit;

// Text files from other systems differ in every respect the import could guess wrongly, so the
// user describes the file once here and every later import of such a file reads it alike. The
// dialog edits the process's details import settings only at OK, because an open import dialog
// reads them while this one is shown.
class CItemsDetailsImportSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 621;
    enum ControlId {
        IDC_FIXED = 2001,
        IDC_DELIMITED = 2002,
        IDC_SEPARATOR = 2003,
        IDC_BY_TAB = 2004,
        IDC_BY_CHARACTER = 2005,
        IDC_SKIP_FIRST_LINE = 2006,
        IDC_GRID = 3126,
        IDC_LEAVE_DETAILS = 3129,
        IDC_REPLACE_DETAILS = 3130,
        IDC_REPLACE_BLANK = 3131,
        IDC_UPDATE_DETAILS = 3132,
        IDC_MATCH_IMAGES = 3149,
        IDC_SEARCH = 3150,
        IDC_IMAGE_ID_IS = 3151,
        IDC_BY_NUMBER = 3152,
        IDC_BY_TAG = 3153,
        IDC_GROUP_OFF = 3156,
        IDC_GROUP_ONE_FIELD = 3158,
        IDC_GROUP_TWO_FIELDS = 3159,
        IDC_BY_ORDER = 3239,
        IDC_BY_IMAGE_ID = 3240,
        IDC_GROUP_NAMED = 3422,
        IDC_GROUP_ROW_NAMES = 3423,
        IDC_BY_SEQUENCE_CODE = 3514,
        IDC_IMPORT_POSE = 3515,
        IDC_IMPORT_PRIMARY = 3516,
        IDC_IMPORT_ORDER = 3522,
        IDC_IMPORT_CROPPING = 3709,
        IDC_IMPORT_CORRECTIONS = 3710,
        IDC_IMPORT_MASK = 3799,
        IDC_IMPORT_BACKGROUND = 3818,
    };
    // The grid's columns.
    enum Column { kPositionColumn = 0, kFromColumn, kToColumn, kNumberColumn };

    CItemsDetailsImportSetupDlg(CTheDocument* document, QWidget* parent);

    int DoModal();
    void accept() override;

    CGridCtrl& Grid() const { return *m_grid; }
    CMenuList& SearchList() const { return *m_search; }
    // The grid row of the subject detail field of that index, and of the label after them.
    int DetailFieldRow(int index) const;
    int LabelRow() const;

private:
    void BuildControls();
    void SetUpGrid();
    void Load();
    void ApplyEnabling();
    void ApplyColumnWidths();
    void ApplyRowVisibility();
    bool IsChecked(int id) const;

    int m_detailFieldCount = 0;
    QButtonGroup* m_fileType = nullptr;
    QButtonGroup* m_separator = nullptr;
    QButtonGroup* m_different = nullptr;
    QButtonGroup* m_formGroup = nullptr;
    QButtonGroup* m_matchBy = nullptr;
    QButtonGroup* m_matchImage = nullptr;
    QLineEdit* m_separatorText = nullptr;
    CMenuList* m_search = nullptr;
    CGridCtrl* m_grid = nullptr;
};
