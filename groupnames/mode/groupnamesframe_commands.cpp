// The Names mode's commands over whole pages and on the loaded page.
#include "groupnames/mode/groupnamesframe.h"

#include "document/backendhost.h"
#include "document/groups/groupcopies.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "faceengine/confirmfacesbusy.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groupnames/mode/groupnamesgroupview.h"
#include "groupnames/mode/groupnameslistview.h"
#include "groupnames/rownames/groupnamesrownamesdlg.h"
#include "groups/form/groupcopiesdlg.h"
#include "groups/form/groupdetailsdlg.h"
#include "shell/modalrunner.h"
#include "shell/viewcommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

namespace {

// Pages whose group pictures are read and looked at ahead of the one being named: enough to
// keep every core busy between the parts of the detection that run on one, few enough that
// the large pictures and their pyramids do not fill the memory.
constexpr int kPagesAhead = 3;
// How long the run waits for a page's faces before it lets the progress dialog answer.
constexpr int kWaitSlice = 50;

QString PageLabel(CTheDocument& document, const CObjectID& page, std::size_t index, std::size_t count)
{
    const QString title = document.GetGroupTitle(page);
    if (count < 2)
        return title;
    return QStringLiteral("(%1 of %2) %3").arg(index + 1).arg(count).arg(title);
}

} // namespace

bool CGroupNamesFrame::HasJob() const
{
    return m_document && m_document->IsOpen();
}

QWidget* CGroupNamesFrame::MainWindow() const
{
    return window();
}

void CGroupNamesFrame::UseCaptureThreshold(bool low)
{
    OptionsVariables& options = GetOptionsVariables();
    options.FaceCaptureScoreThreshold = low ? options.FaceCaptureScoreThreshold2 : options.FaceCaptureScoreThreshold1;
}

void CGroupNamesFrame::DetectFaces()
{
    QWidget* main = MainWindow();
    const QSharedPointer<Faces> engine = m_facesEngineMaker ? m_facesEngineMaker(main) : ConfirmFacesBusy(main);
    if (!engine)
        return;
    // The run's own events may change the choice in the list.
    const std::vector<CObjectID> pages = m_selectedGroups;
    bool cancelled = false;
    const bool finished = RunUnderStandardHandler([&] {
        const CWindowDisabler disabled(main);
        QProgressDialog progress(main, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        // The main window is disabled, and with it its children; the dialog is the one window
        // that takes input, for its cancel button.
        progress.setEnabled(true);
        // Keeps the subjects' reference templates from page to page.
        GroupNamesManager run(m_document);
        // The pages' group pictures are read and their faces found ahead, on other threads
        // where the engine can, while each page's names are made and stored here in the
        // pages' order. What a picture is read from is taken from the job here, as it is added.
        const std::unique_ptr<Faces::Batch> ahead = GroupNamesManager::groupPictureBatch(engine.data(), kPagesAhead);
        std::vector<bool> pictured(pages.size(), false);
        std::size_t added = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A page begun after a cancel would be detected anew with its recognition cut
            // short, losing the names it had: the pages not yet begun stay as they are.
            if (progress.wasCanceled())
                break;
            for (; added < pages.size() && added <= i + kPagesAhead; ++added) {
                Faces::PictureMaker maker = GroupNamesManager::groupPictureMaker(*m_document, pages[added]);
                pictured[added] = bool(maker);
                if (maker)
                    ahead->add(std::move(maker));
            }
            const CObjectID& page = pages[i];
            progress.setLabelText(PageLabel(*m_document, page, i, pages.size()));
            progress.show();
            QCoreApplication::processEvents();
            Faces::PictureFaces found;
            if (pictured[i]) {
                // The dialog answers while the page's faces are still being found; the page
                // being worked on when the user cancels keeps the faces found.
                while (!ahead->ready(kWaitSlice))
                    QCoreApplication::processEvents();
                found = ahead->next();
            }
            const bool shown = page == m_manager->groupId();
            GroupNamesManager& names = shown ? *m_manager : run;
            if (!shown)
                run.load(page, found.picture);
            if (pictured[i])
                names.generate(found, engine.data(), &progress);
            else
                names.generate(engine.data(), &progress);
            names.save();
            // The editor's next recognition collects the templates the run may have changed.
            if (shown)
                m_manager->clean();
        }
        // Also a cancel during the last page: no box then calls the run done.
        cancelled = progress.wasCanceled();
    });
    if (!finished || cancelled || pages.size() < 2)
        return;
    UserMessage done;
    done.caption = QStringLiteral("Faces");
    done.text = QStringLiteral("Detect and recognize done.");
    done.icon = QMessageBox::Information;
    done.buttons = QMessageBox::Ok;
    done.parent = main;
    PresentMessage(done);
}

void CGroupNamesFrame::ApplyRowNames()
{
    // Each save tells the list, which may choose again meanwhile.
    const std::vector<CObjectID> pages = m_selectedGroups;
    for (const CObjectID& page : pages) {
        if (page == m_manager->groupId()) {
            // Stored with the page's next save.
            m_manager->resetRows();
            continue;
        }
        GroupNamesManager other(m_document);
        other.load(page);
        other.resetRows();
        other.save();
    }
}

void CGroupNamesFrame::OnRowNamesSetup()
{
    // The dialog fills itself from the stored options and stores what OK gives back.
    GroupNamesRowNamesDlg dialog(this);
    dialog.runAndSave();
}

void CGroupNamesFrame::OnCopies()
{
    if (m_currentGroup.isEmpty() || !m_document)
        return;
    CGroupCopiesDlg dialog(m_document->GetGroupCopies(m_currentGroup), this);
    if (RunModal(dialog) == QDialog::Accepted)
        m_document->SetGroupCopies(m_currentGroup, dialog.GetCopies());
}

void CGroupNamesFrame::OnPageDetails()
{
    if (m_currentGroup.isEmpty() || !m_document)
        return;
    RunUnderStandardHandler([this] {
        const GroupInfo info = m_document->GetGroupInfo(m_currentGroup);
        CGroupDetailsDlg dialog(info.first, info.second, this);
        if (RunModal(dialog) == QDialog::Accepted)
            m_document->SetGroupDescription(m_currentGroup, GroupInfo(dialog.GetDescription(), dialog.GetSubType()));
    });
}

bool CGroupNamesFrame::OnFrameCmdMsg(unsigned int id, CCmdUI* ui)
{
    for (CCmdTarget* pane : {static_cast<CCmdTarget*>(GetListView()), static_cast<CCmdTarget*>(GetGroupView())}) {
        if (pane && pane->OnCmdMsg(id, ui))
            return true;
    }
    const auto overPages = [this] { return HasJob() && !m_selectedGroups.empty(); };
    const auto onPage = [this] { return HasJob() && !m_currentGroup.isEmpty(); };
    const auto standard = [](std::function<void()> body) { return [body] { RunUnderStandardHandler(body); }; };
    const std::vector<ViewCommand> commands = {
        {ID_GROUP_NAMES_DETECT,
         [this] {
             UseCaptureThreshold(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
             DetectFaces();
         },
         overPages, nullptr},
        {ID_GROUP_NAMES_DETECT_LOW,
         [this] {
             UseCaptureThreshold(true);
             DetectFaces();
         },
         overPages, nullptr},
        {ID_GROUP_NAMES_APPLY_ROW_NAMES, standard([this] { ApplyRowNames(); }), overPages, nullptr},
        {ID_GROUP_NAMES_ROW_NAMES_SETUP, [this] { OnRowNamesSetup(); }, nullptr, nullptr},
        {ID_GROUP_NAMES_COPIES, standard([this] { OnCopies(); }), onPage, nullptr},
        {ID_GROUP_NAMES_PAGE_DETAILS, [this] { OnPageDetails(); }, onPage, nullptr},
        // A button of the bar with no command of its own.
        {ID_GROUP_NAMES_TOOL_SPARE, [] {}, [this] { return HasJob(); }, nullptr},
    };
    return DispatchViewCommand(commands, id, ui);
}
