#pragma once

#include <QDialog>

class CMenuList;
class CTheDocument;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QVBoxLayout;

// The description of a seating file that the row and position import follows: written once
// by the user for a file of another system, kept in the settings and used for every import
// after. Changes reach the settings only at OK, so a cancelled edit leaves the last import's
// description whole.
class CGroupNamesImportSetupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 740;
    enum ControlId {
        IDC_FIXED = 2001,
        IDC_DELIMITED = 2002,
        IDC_SEPARATOR = 2003,
        IDC_BY_TAB = 2004,
        IDC_BY_CHARACTER = 2005,
        IDC_SKIP_FIRST_LINE = 2006,
        IDC_ONE_FIELD = 3158,
        IDC_TWO_FIELDS = 3159,
        IDC_MATCH_FIELD = 3150,
        IDC_HAVE_NAMED = 4183,
        IDC_HAVE_ROW_NAMES = 4190,
    };

    CGroupNamesImportSetupDlg(CTheDocument& document, QWidget* parent);

    int DoModal();
    void accept() override;

    CMenuList& MatchList() const { return *m_match; }

private:
    void BuildFileType(QVBoxLayout& column);
    void BuildFieldGrid(QVBoxLayout& column);
    void FillMatchList(CTheDocument& document);
    void Load();
    // Which controls take input follows the file type, the row and position format and the two
    // optional fields.
    void ApplyEnabling();

    QButtonGroup* m_fileType = nullptr;
    QButtonGroup* m_separator = nullptr;
    QButtonGroup* m_format = nullptr;
    QLineEdit* m_separatorText = nullptr;
    QCheckBox* m_skipFirstLine = nullptr;
    QCheckBox* m_haveNamed = nullptr;
    QCheckBox* m_haveRowNames = nullptr;
    CMenuList* m_match = nullptr;
};
