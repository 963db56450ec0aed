/*
 * Keeps one process-wide chooser that SetMergeJobChooser replaces and ChooseMergeJob consults on
 * each call.
 */
#include "document/merge/mergesetup.h"

#include "document/sqldialogs/choosesqljob.h"
#include "shell/filemergesetupdlg.h"

namespace {

MergeJobChooser& Chooser()
{
    // Built empty on first use, so calls during static initialisation also find it ready.
    static MergeJobChooser chooser;
    return chooser;
}

} // namespace

void RunMergeSetup(QWidget* parent)
{
    CFileMergeSetupDlg(parent).DoModal();
}

void SetMergeJobChooser(MergeJobChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool ChooseMergeJob(QWidget* parent, const QString& caption, QString& sqlPath)
{
    if (Chooser())
        return Chooser()(parent, caption, sqlPath);
    return ChooseSqlJobForMerge(parent, caption, sqlPath, RunMergeSetup);
}
