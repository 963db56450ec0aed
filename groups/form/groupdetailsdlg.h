/*
 * Holds two texts apart from the line edits that show them, so the getters give the last confirmed
 * values rather than what is being typed.
 */
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The description and sub-type of one group page.
class CGroupDetailsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDescriptionEdit = 4187;
    static constexpr int kSubTypeEdit = 4188;

    CGroupDetailsDlg(const QString& description, const QString& subType, QWidget* parent = nullptr);

    const QString& GetDescription() const { return m_description; }
    const QString& GetSubType() const { return m_subType; }

    void accept() override;

private:
    QString m_description;
    QString m_subType;
    // Created in the constructor with the dialog as parent, which deletes them.
    QLineEdit* m_descriptionEdit = nullptr;
    QLineEdit* m_subTypeEdit = nullptr;
};
