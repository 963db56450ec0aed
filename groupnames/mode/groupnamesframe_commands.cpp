// The Names mode's commands over whole pages and on the loaded page.
#include "groupnames/mode/groupnamesframe.h"

#include "document/backendhost.h"
#include "document/groups/groupcopies.h"
#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "document/windowdisabler.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "groupnames/faces/confirmfacesbusy.h"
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
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A page begun after a cancel would be detected anew with its recognition cut
            // short, losing the names it had: the pages not yet begun stay as they are.
            if (progress.wasCanceled())
                break;
            const CObjectID& page = pages[i];
            progress.setLabelText(PageLabel(*m_document, page, i, pages.size()));
            progress.show();
            QCoreApplication::processEvents();
            if (page != m_manager->groupId()) {
                run.load(page);
                run.generate(engine.data(), &progress);
                run.save();
            } else {
                m_manager->generate(engine.data(), &progress);
                m_manager->save();
                // Its next recognition collects the templates the run may have changed.
                m_manager->clean();
            }
        }
    });
    if (!finished || pages.size() < 2)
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
    GroupNamesRowNamesDlg dialog(this);
    RunModal(dialog);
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
