#pragma once

#include "foundation/archive/objectid.h"
#include "print/command/printselection.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <exception>

class CGridCtrl;
class CMenuList;
class CTheDocument;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Print" (620): which group pages a print run prints, in which version and how many copies of
// each, with the output folder and file numbering of the current output kind. The dialog
// reads the print settings when it opens and stores what the user chose in them at OK; the
// choice of groups is asked for afterwards, group by group.
class CPrintGroupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 620;
    static constexpr int IDC_DESTINATION = 2403;
    static constexpr int IDC_SETUP = 2421;
    static constexpr int IDC_VERSION_LABEL = 3430;
    static constexpr int IDC_VERSION = 3431;
    static constexpr int IDC_COPIES_ONE = 3144;
    static constexpr int IDC_COPIES_NAMES = 3145;
    static constexpr int IDC_COPIES_PHOTO = 3433;
    static constexpr int IDC_COPIES_FOLDER = 3434;
    static constexpr int IDC_COPIES_ORDERS = 3435;
    static constexpr int IDC_GROUPS = 3142;
    static constexpr int IDC_SELECT_ALL = 3199;
    static constexpr int IDC_SELECT_NONE = 3200;
    static constexpr int IDC_PRINT_EXTRAS = 3437;
    static constexpr int IDC_ADDITIONAL_LABEL = 3146;
    static constexpr int IDC_ADDITIONAL = 3148;
    static constexpr int IDC_PATH = 2422;
    static constexpr int IDC_BROWSE = 2423;
    static constexpr int IDC_NEXT_NUMBER = 2424;
    static constexpr int IDC_USE_DRAFTS = 2449;
    static constexpr int IDC_ONE_AT_A_TIME = 2453;

    // The grid's columns.
    static constexpr int kGroupColumn = 0;
    static constexpr int kCopiesColumn = 1;
    static constexpr int kExtrasColumn = 2;

    CPrintGroupDlg(CTheDocument* document, QWidget* parent);
    ~CPrintGroupDlg() override;

    // Runs the dialog; a grid value that OK could not read is thrown from here, once the
    // dialog has closed.
    int DoModal();

    // What OK chose for the group; empty for a group that was not chosen.
    GroupSelection GetGroupSelection(const CObjectID& group) const;
    const PrintSelection& GetSelection() const { return m_selection; }

    CGridCtrl* Grid() const { return m_grid; }
    CMenuList* Versions() const { return m_versions; }
    QPushButton* OkButton() const { return m_ok; }
    // The group of the grid row.
    CObjectID RowGroup(int row) const;
    void SetCopiesMode(std::int32_t mode);
    void SelectAll(bool ticked);

    void accept() override;

private:
    void OnInitDialog();
    void FillGrid();
    void FillVersions();
    void OnVersionChange();
    void OnCopiesModeChange();
    void OnPrintExtras();
    void OnBrowse();
    void OnSetup();
    void ShowDestination();
    void RecountCopies();
    void UpdateOk();
    // Number of copies the mode gives the group for the chosen version.
    std::int32_t CountCopies(const CObjectID& group);
    void TakeChoices();
    void TransferToControls();
    void TransferFromControls();

    CTheDocument* m_document;
    QLabel* m_destinationText;
    QLabel* m_versionLabel;
    CMenuList* m_versions;
    QButtonGroup* m_copiesModes;
    CGridCtrl* m_grid;
    QCheckBox* m_printExtras;
    QLabel* m_additionalLabel;
    QSpinBox* m_additional;
    QLabel* m_pathLabel;
    QLineEdit* m_path;
    QPushButton* m_browse;
    QLabel* m_nextNumberLabel;
    QSpinBox* m_nextNumber;
    QCheckBox* m_useDrafts;
    QCheckBox* m_oneAtATime;
    QPushButton* m_ok;

    QString m_destination;
    std::int32_t m_nextNumberValue = 1;
    std::int32_t m_copiesMode = 0;
    std::int32_t m_additionalCopies = 0;
    bool m_printExtrasOn = false;
    QString m_pathText;
    bool m_useDraftsOn = false;
    bool m_oneAtATimeOn = false;
    QString m_version;
    int m_extrasWidth = 0;
    PrintSelection m_selection;
    // A failure of OK, thrown on by DoModal: an exception must not cross the event loop.
    std::exception_ptr m_failure;
};
