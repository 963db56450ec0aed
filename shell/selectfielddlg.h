#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class CMenuList;
class QGroupBox;
class QLabel;
class QPushButton;
struct NMHDR;

// An entry of the field list: name plus type code (text 0, integer 1, real 2, date 3,
// currency 4, yes/no 5, graphic 6). Callers supply their level's fields in the order they
// should appear.
struct SelectFieldChoice {
    QString name;
    std::uint32_t type = 0;
};

// Lets the user pick one detail field; only a text field can be confirmed. The caller reads
// the chosen name back (upper case) after OK.
class CSelectFieldDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 775;
    static constexpr int IDC_FIELD = 3390;
    static constexpr int IDC_GROUP = 3391;
    static constexpr int IDC_TYPE = 3392;

    // An empty caption or group text keeps the dialog's own; fieldName is preselected when a
    // field has it (ignoring case).
    CSelectFieldDlg(std::vector<SelectFieldChoice> fields, const QString& caption, const QString& groupText,
                    const QString& fieldName, QWidget* parent = nullptr);

    int DoModal();
    // Before OK: the name passed in. After OK: the selected field, upper-cased.
    const QString& FieldName() const { return m_fieldName; }

    CMenuList* FieldList() const { return m_fieldList; }
    QLabel* TypeLabel() const { return m_typeLabel; }
    QPushButton* OkButton() const { return m_okButton; }

    void accept() override;

private:
    void FillFieldList();
    void OnFieldNotify(const NMHDR& header);
    // The label and OK follow the current choice.
    void UpdateChoice();
    // The field of the current choice; null for "[undefined]".
    const SelectFieldChoice* ChosenField() const;

    std::vector<SelectFieldChoice> m_fields;
    QString m_fieldName;
    QGroupBox* m_group;
    CMenuList* m_fieldList;
    QLabel* m_typeLabel;
    QPushButton* m_okButton;
};
