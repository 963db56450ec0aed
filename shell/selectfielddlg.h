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

// One detail field as the dialog offers it: its name and its type code (0 text, 1 integer,
// 2 real, 3 date, 4 currency, 5 yes/no, 6 graphic). The caller passes the definitions of
// its level in their display order.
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
    // The chosen field's name in upper case after OK; the name given before that.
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
