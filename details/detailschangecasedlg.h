#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class CMenuList;
class CTheDocument;
class QLabel;
class QPushButton;
class QRadioButton;
struct NMHDR;

// Asks which text field of a level's objects is to be re-cased and how (upper case, lower
// case, name case). OK stores the choice as the level's remembered one, which the document's
// change-case operation then applies; Cancel stores nothing.
class CDetailsChangeCaseDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 771;
    static constexpr int IDC_FIELD = 3803;
    static constexpr int IDC_TYPE = 3804;
    static constexpr int IDC_UPPER = 3805;
    static constexpr int IDC_LOWER = 3806;
    static constexpr int IDC_NAME_CASE = 3807;

    // The level is an object kind: 1 folders, 4 families, any other the subjects.
    CDetailsChangeCaseDlg(CTheDocument* document, int level, QWidget* parent);

    int DoModal();

    CMenuList* FieldList() const { return m_fieldList; }
    QLabel* TypeLabel() const { return m_typeLabel; }
    QPushButton* OkButton() const { return m_ok; }
    QRadioButton* RuleButton(int rule) const { return m_rules[static_cast<std::size_t>(rule)]; }

    void accept() override;

private:
    // What a choice of the field list stands for.
    struct Entry {
        // The remembered field: the name upper-cased, or "{name}"; empty for "[undefined]".
        QString field;
        // The field's type code; -1 for "[undefined]" and the object's own name.
        std::int64_t type = -1;
    };

    void FillFieldList();
    void OnFieldNotify(const NMHDR& header);
    // The type text and OK follow the chosen entry.
    void UpdateControls();
    const Entry& ChosenEntry() const;
    int ChosenRule() const;

    CTheDocument* m_document;
    int m_level;
    std::vector<Entry> m_entries;
    CMenuList* m_fieldList = nullptr;
    QLabel* m_typeLabel = nullptr;
    std::array<QRadioButton*, 3> m_rules{};
    QPushButton* m_ok = nullptr;
};
