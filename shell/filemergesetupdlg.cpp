/*
 * Shows two groups of radio buttons for the merge settings, which live in one object shared by the
 * whole process. The constructor selects the buttons from that object and accept writes the
 * checked ids back, so the order of the button texts defines the stored numbers.
 */
#include "shell/filemergesetupdlg.h"

#include "shell/controls/dialogopeningsize.h"
#include "shell/modalrunner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// Adds a titled box of radios to the column and returns their group. The texts must be listed in
// the order of the setting's values.
QButtonGroup* AddChoices(QWidget* dialog, QVBoxLayout* column, const QString& title, int firstId,
                         std::initializer_list<const char*> texts)
{
    auto* box = new QGroupBox(title, dialog);
    auto* boxColumn = new QVBoxLayout(box);
    auto* group = new QButtonGroup(dialog);
    int index = 0;
    for (const char* text : texts) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), box);
        // The object name carries the control id while the group uses the plain index: the third
        // detail choice is named 3131 (3129 + 2) but has group id 2.
        radio->setObjectName(QString::number(firstId + index));
        group->addButton(radio, index++);
        boxColumn->addWidget(radio);
    }
    column->addWidget(box);
    return group;
}

// An index that matches no button leaves the group as it is, with nothing checked if this is the
// first selection.
void Select(QButtonGroup* group, int index)
{
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

} // namespace

MergeSettings& TheMergeSettings()
{
    // Created on the first call and kept until the program ends; callers share and change this one
    // object.
    static MergeSettings settings;
    return settings;
}

CFileMergeSetupDlg::CFileMergeSetupDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Merge Setup"));
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    m_values = AddChoices(this, column, QStringLiteral("Details of subjects, folders and families in both jobs"),
                          IDC_VALUES_FIRST,
                          {"&Leave existing details", "&Replace all details", "&Fill only blank fields",
                           "&Update fields with every non-blank merged value"});
    m_images = AddChoices(this, column, QStringLiteral("Images in both jobs"), IDC_IMAGES_FIRST,
                          {"&Keep the existing images", "&Take the merged job's images"});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    Select(m_values, TheMergeSettings().valuesMode);
    Select(m_images, TheMergeSettings().imagesChoice);
}

int CFileMergeSetupDlg::DoModal()
{
    return RunModal(*this);
}

void CFileMergeSetupDlg::accept()
{
    const int values = m_values->checkedId();
    // checkedId is -1 when no button is checked; that, like a number outside 0 to 3, is stored as
    // 0.
    TheMergeSettings().valuesMode = values < 0 || values > 3 ? 0 : values;
    TheMergeSettings().imagesChoice = std::max(m_images->checkedId(), 0);
    // Closes the dialog only after the settings are stored, so code that runs on its result sees
    // the new values.
    QDialog::accept();
}
