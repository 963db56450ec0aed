#pragma once

#include "mainframe/optionspage.h"

#include <array>

class QCheckBox;
class QRadioButton;

// Which kinds of job the program works with, and whether jobs go to a lab through SQL.
// Both are program-wide settings of their own, written directly on OK; the job kinds take
// effect at the next start.
class COptionsDocumentTypesPpg : public COptionsPage {
    Q_OBJECT

public:
    enum ItemId : int {
        IDC_MAINLY_SQL = 4060,
        IDC_MAINLY_JOB_FILES = 4061,
        IDC_ONLY_SQL = 4063,
        IDC_ONLY_JOB_FILES = 4064,
        IDC_SENT_TO_SQL = 4105,
    };

    explicit COptionsDocumentTypesPpg(COptionsDlg& sheet);

    bool OnOK() override;

protected:
    void OnInitDialog() override;

private:
    // Indexed by the job types value.
    std::array<QRadioButton*, 4> m_jobTypes{};
    QCheckBox* m_sentToSql;
};
