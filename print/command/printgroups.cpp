#include "print/command/printgroups.h"

#include "document/details/objectsorting.h"
#include "document/documentevents.h"
#include "document/groups/groupversions.h"
#include "document/settings/options.h"
#include "document/thedocument.h"
#include "document/windowdisabler.h"
#include "foundation/errors/messagepresenter.h"
#include "groups/page/grouppage.h"
#include "imaging/units.h"
#include "print/command/printcommandlog.h"
#include "print/command/printgroupdlg.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printpump.h"
#include "print/output/printto.h"
#include "document/printsettings/printsettings.h"
#include "render/finalimages.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// A job the back end has been asked to begin: unless it is ended in order, leaving the scope
// ends it as failed, so that a back end writing a file takes the partial file away.
class StartedBatch {
public:
    explicit StartedBatch(CPrintTo& backEnd)
        : m_backEnd(backEnd)
    {
    }
    ~StartedBatch()
    {
        if (!m_open)
            return;
        try {
            m_backEnd.End(false);
        } catch (const std::exception& e) {
            qCWarning(lcPrintCommand) << "Ending the interrupted print job failed:" << e.what();
        } catch (...) {
            qCWarning(lcPrintCommand) << "Ending the interrupted print job failed";
        }
    }
    StartedBatch(const StartedBatch&) = delete;
    StartedBatch& operator=(const StartedBatch&) = delete;

    bool End(bool success)
    {
        m_open = false;
        return m_backEnd.End(success);
    }

private:
    CPrintTo& m_backEnd;
    bool m_open = true;
};

// The chosen groups in the order of their titles, without regard to case.
std::vector<CObjectID> ChosenGroups(CTheDocument& document, const PrintSelection& selection)
{
    std::vector<CObjectID> groups = document.GetGroups();
    std::erase_if(groups, [&](const CObjectID& group) {
        const auto chosen = selection.find(group);
        return chosen == selection.end() || chosen->second.empty();
    });
    ShellSort(groups, [&](const CObjectID& a, const CObjectID& b) {
        return QString::localeAwareCompare(document.GetGroupTitle(a).toCaseFolded(),
                   document.GetGroupTitle(b).toCaseFolded())
            > 0;
    });
    return groups;
}

// Sends every chosen version of the group that has a design; false when a page failed.
bool PrintGroupVersions(CTheDocument& document, const GroupSelection& chosen, const CObjectID& group,
                        CPrintTo& backEnd, CPrintingDlg& progress)
{
    const COptions& options = GetOptions();
    const FrameSize previewSize{qyvImage::kUnitInches, options.ViewWidth, options.ViewHeight, 0.0};
    const CGroupVersions versions = document.GetGroupVersions(group);
    bool ok = true;
    for (const auto& [name, copies] : chosen) {
        CGroupPage page(&document, GroupVersionRef{group, versions.FindVersion(name)}, QString(), 0);
        if (!page.HasDesign())
            continue;
        progress.SetPageText(page.GetTitle());
        progress.SetPreview(page, previewSize);
        progress.repaint();
        if (!backEnd.PrintPage(page, copies, -1))
            ok = false;
        PumpPrintMessages();
    }
    return ok;
}

// The batches, one back-end job each, until one fails or the user aborts. A failure is shown
// once, an abort says nothing more.
void PrintBatches(CTheDocument& document, const PrintSelection& selection, const std::vector<CObjectID>& groups,
                  CPrintTo& backEnd, QWidget* mainWindow)
{
    std::unique_ptr<CPrintingDlg> progress;
    // Made after the progress window and so gone before it: the main window is enabled again
    // while the progress window still stands over it.
    const CWindowDisabler disabled(mainWindow);
    progress = std::make_unique<CPrintingDlg>(0, mainWindow);
    progress->show();
    progress->repaint();

    const bool oneAtATime = GetPrintSettings().batchPrint != 0;
    bool failed = false;
    auto next = groups.begin();
    while (next != groups.end() && !failed && !PrintAbortFlag()) {
        const auto end = oneAtATime ? next + 1 : groups.end();
        const std::vector<CObjectID> batch(next, end);
        next = end;
        progress->SetProgress(0);
        progress->repaint();
        StartedBatch started(backEnd);
        failed = !backEnd.Begin(progress.get(), static_cast<std::int32_t>(batch.size()));
        for (const CObjectID& group : batch) {
            // Checked between groups only: every chosen version of a group goes out together.
            if (failed || PrintAbortFlag())
                break;
            failed = !PrintGroupVersions(document, selection.at(group), group, backEnd, *progress);
        }
        if (!started.End(!failed && !PrintAbortFlag()))
            failed = true;
    }
    if (failed && !PrintAbortFlag())
        backEnd.ReportError();
}

} // namespace

void PrintGroups(CTheDocument& document, QWidget* mainWindow)
{
    document.Fire<PrePrintEvent>();
    CPrintGroupDlg dialog(&document, mainWindow);
    if (dialog.DoModal() == QDialog::Accepted)
        PrintChosenGroups(document, dialog.GetSelection(), mainWindow);
}

void PrintChosenGroups(CTheDocument& document, const PrintSelection& selection, QWidget* mainWindow)
{
    const FinalImageModeScope finalImages(
        &document, GetPrintSettings().useDrafts ? FinalImages::kDrafts : FinalImages::kFullImages);
    const std::vector<CObjectID> groups = ChosenGroups(document, selection);
    if (groups.empty()) {
        ShowMessage(QStringLiteral("Nothing to print"), QMessageBox::NoIcon, QMessageBox::Ok);
        return;
    }
    const std::unique_ptr<CPrintTo> backEnd = CPrintTo::Create(&document);
    if (!backEnd) {
        // The factory has told the user why.
        qCInfo(lcPrintCommand) << "Nothing printed: no back end for the chosen output";
        return;
    }
    // Refused before anything is written: an empty folder would put the files wherever the
    // program happens to run.
    if (const QString empty = backEnd->EmptyFolderSettingText(); !empty.isEmpty()) {
        qCWarning(lcPrintCommand).noquote() << "Nothing printed:" << empty;
        ShowMessage(empty, QMessageBox::Warning, QMessageBox::Ok, mainWindow);
        return;
    }
    PrintBatches(document, selection, groups, *backEnd, mainWindow);
    document.FirePostPrint();
}
