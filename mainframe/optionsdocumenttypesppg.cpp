/*
 * Shows four exclusive job-type choices and an SQL check box, filled from the document settings
 * and the options variables. OnOK writes both straight back there, so the sheet's options copy
 * plays no part. A button's position in m_jobTypes is the stored value in both directions.
 */
#include "mainframe/optionsdocumenttypesppg.h"

#include "document/settings/optionsvariables.h"

#include "document/documentsettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

COptionsDocumentTypesPpg::COptionsDocumentTypesPpg(COptionsDlg& sheet)
    : COptionsPage(sheet, tr("Job/file types"))
    , m_sentToSql(Identified(new QCheckBox(tr("I send my jobs to a lab &using SQL")), IDC_SENT_TO_SQL))
{
    // The order here fixes the stored values: 0 mainly SQL, 1 mainly QZH, 2 only SQL, 3 only QZH.
    // Reordering would change what a saved setting means.
    m_jobTypes = {
        Identified(new QRadioButton(tr("I use both but mainly SQL jobs")), IDC_MAINLY_SQL),
        Identified(new QRadioButton(tr("I use both but mainly QZH files")), IDC_MAINLY_JOB_FILES),
        Identified(new QRadioButton(tr("I only use SQL jobs")), IDC_ONLY_SQL),
        Identified(new QRadioButton(tr("I only use QZH files")), IDC_ONLY_JOB_FILES),
    };
    auto* group = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* button : m_jobTypes) {
        group->addButton(button);
        layout->addWidget(button);
    }
    layout->addWidget(m_sentToSql);
    layout->addStretch();
}

void COptionsDocumentTypesPpg::OnInitDialog()
{
    const std::int32_t jobTypes = GetDocumentSettings().JobTypes;
    // A value outside 0 to 3 checks no button, and OnOK then finds none checked and keeps the
    // stored value.
    if (jobTypes >= 0 && jobTypes < static_cast<std::int32_t>(m_jobTypes.size()))
        m_jobTypes[static_cast<std::size_t>(jobTypes)]->setChecked(true);
    m_sentToSql->setChecked(GetOptionsVariables().JobSentToSQL);
}

bool COptionsDocumentTypesPpg::OnOK()
{
    for (std::size_t value = 0; value < m_jobTypes.size(); ++value) {
        if (m_jobTypes[value]->isChecked())
            GetDocumentSettings().JobTypes = static_cast<std::int32_t>(value);
    }
    GetOptionsVariables().JobSentToSQL = m_sentToSql->isChecked();
    return true;
}
