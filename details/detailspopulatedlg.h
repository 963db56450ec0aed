#pragma once

#include "foundation/archive/objectid.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class CMenuList;
class CTheDocument;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct NMHDR;
struct PopulateSettings;

// Asks how one text or integer field of many objects of a level is to be filled: with
// sequential numbers, random numbers or text, or a fixed text, and for which objects (the
// selected ones, those of one folder, or all). OK checks the numbers and stores the choices as
// the level's remembered settings, which the document's populate operation then reads; Cancel
// stores nothing.
class CDetailsPopulateDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 757;
    enum ControlId : int {
        IDC_FIELD = 3711,
        IDC_SEQUENTIAL = 3712,
        IDC_RANDOM = 3713,
        IDC_MIXTURE = 3714,
        IDC_LETTERS = 3715,
        IDC_NUMBERS = 3716,
        IDC_START = 3717,
        IDC_LEADING_ZEROS = 3718,
        IDC_BOTH_CASES = 3719,
        IDC_TYPE = 3720,
        IDC_LENGTH = 3721,
        IDC_START_LABEL = 3722,
        IDC_LENGTH_LABEL = 3723,
        IDC_CHARACTERS = 3724,
        IDC_PREFIX = 3725,
        IDC_PREFIX_LABEL = 3726,
        IDC_FIXED = 3727,
        IDC_OVERWRITE = 3728,
        IDC_THIS_FOLDER = 3908,
        IDC_FOLDER_NAME = 3909,
        IDC_SELECT = 3910,
        IDC_SELECTED_ONLY = 3911,
        IDC_FIXED_TEXT = 4106,
    };

    // The level is an object kind: 1 folders, 4 families, any other the subjects. The folder
    // is the one "For this folder only" starts with.
    CDetailsPopulateDlg(CTheDocument* document, int level, const CObjectID& folder, QWidget* parent);

    int DoModal();
    // The folder chosen last ("Select" changes it); the caller reads it after OK.
    const CObjectID& GetFolderId() const { return m_folderId; }

    CMenuList* FieldList() const { return m_fieldList; }
    QPushButton* OkButton() const { return m_ok; }
    void accept() override;

private:
    // What a choice of the field list stands for.
    struct Entry {
        QString text;
        // The remembered field: the name upper-cased, or a braced pseudo-name.
        QString field;
        // The field's type code; -1 for "[undefined]".
        std::int64_t type = -1;
    };

    // The least length OK takes for the choices as they stand.
    int MinimumLength() const;
    int MaximumLength() const;
    void FillFieldList(const QString& remembered);
    void LoadSettings(const PopulateSettings& settings);
    void OnFieldNotify(const NMHDR& header);
    void OnSelectFolder();
    void ShowFolderName();
    // Enables each control by the entry's type and the chosen method and random kind.
    void UpdateControls();
    const Entry& ChosenEntry() const;
    int ChosenMethod() const;
    int ChosenRandomKind() const;
    QRadioButton* AddRadio(const char* text, int id, QButtonGroup* group, int value);
    QLabel* AddLabel(const char* text, int id);
    // An edit, given to the label's mnemonic where there is one.
    QLineEdit* AddEdit(int id, QLabel* buddy);
    QCheckBox* AddCheck(const char* text, int id);

    CTheDocument* m_document;
    int m_level;
    CObjectID m_folderId;
    std::size_t m_objectCount = 0;
    std::vector<Entry> m_entries;
    CMenuList* m_fieldList = nullptr;
    QLabel* m_typeLabel = nullptr;
    QRadioButton* m_sequential = nullptr;
    QRadioButton* m_random = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLabel* m_startLabel = nullptr;
    QLineEdit* m_start = nullptr;
    QCheckBox* m_leadingZeros = nullptr;
    QRadioButton* m_mixture = nullptr;
    QRadioButton* m_letters = nullptr;
    QRadioButton* m_numbers = nullptr;
    QCheckBox* m_bothCases = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLineEdit* m_length = nullptr;
    QLabel* m_characters = nullptr;
    QLabel* m_prefixLabel = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_fixedText = nullptr;
    QCheckBox* m_overwrite = nullptr;
    QCheckBox* m_thisFolder = nullptr;
    QLabel* m_folderName = nullptr;
    QPushButton* m_select = nullptr;
    QCheckBox* m_selectedOnly = nullptr;
    QPushButton* m_ok = nullptr;
};
