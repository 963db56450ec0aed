/*
 * Wraps one check box in a file dialog: the constructor takes its state from the job file
 * settings, and the destructor stores it there again.
 */
#include "document/jobfile/fileopenforsqldlg.h"

#include "document/jobfile/jobfiledialogs_p.h"
#include "document/jobfile/jobfilesettings.h"

#include <QCheckBox>

namespace {

// The control ids of the check box and of the panel that holds it.
constexpr int kOpenForSqlPanel = 813;
constexpr int kIndependent = 4075;

} // namespace

CFileOpenForSQLDlg::CFileOpenForSQLDlg()
    : m_independent(jobfile::CheckBox(kIndependent,
                                      "As independent job (Note: this will allocate new keys to subjects, folders etc.)",
                                      GetJobFileSettings().JobIndependentFromFrom))
{
    jobfile::SetUpJobFileDialog(*this, false);
    jobfile::AddPanel(*this, kOpenForSqlPanel, {m_independent});
}

CFileOpenForSQLDlg::~CFileOpenForSQLDlg()
{
    // Runs however the dialog was closed, so a tick changed before Cancel is kept too. Child
    // widgets still exist here, as the base class destroys them later.
    GetJobFileSettings().JobIndependentFromFrom = m_independent->isChecked();
}

std::unique_ptr<CFileOpenForSQLDlg> CreateOpenForSqlFileDialog()
{
    return std::make_unique<CFileOpenForSQLDlg>();
}
