/*
 * Runs the template designer's pane: it builds the tool bars and the design view, answers the
 * frame's commands, and swaps the edited template in and out. A command comes in through
 * OnFrameCmdMsg, which either asks Update for its state or has Run carry it out and refresh the
 * bars. The frame, the view and the tools panel share one CDesignProxy, and SetDesign hands the
 * new one to all three. Commands that drop the open template call AskSave first, and Create has to
 * succeed before the frame can be used in full.
 */
#include "design/designframe.h"

#include "design/designcommands.h"
#include "design/designcompact.h"
#include "design/designeditevents.h"
#include "design/designimageview.h"
#include "design/designlog.h"
#include "design/designoptionsdlg.h"
#include "design/designpropertiesdlg.h"
#include "design/geometrybar.h"
#include "document/jobcaption.h"
#include "document/settings/appevents.h"
#include "document/templates/designfile.h"
#include "document/templates/designfiledialog.h"
#include "document/templates/designkinds.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/applicationevents.h"
#include "foundation/events/waitcursor.h"
#include "resources/bitmapresource.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/barstate.h"
#include "shell/busyapp.h"
#include "shell/commandprompt.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"

#include <QAction>
#include <QToolBar>

namespace {

// Create loads the bar layout from this key and the destructor saves it there, so a changed key
// leaves layouts saved earlier unread.
const QString kBarsSection = QStringLiteral("Design Frame\\Bars\\");

// One optional version of a template and its four commands.
struct VersionCommands {
    int version;
    unsigned int make;
    unsigned int discard;
    unsigned int open;
    unsigned int toggle;
    // Tells whether the template may have this version, while HasVersion tells whether it has it
    // now.
    bool (CDesign::*supports)() const;
    // Members of CDesignUser, not of CDesign: Run calls them on the frame itself.
    void (CDesignUser::*doMake)();
    void (CDesignUser::*doDiscard)();
};

// Run and Update take their version work from these rows. The printable version has no row, since
// it has only an open command, handled on its own. An id may stand in one row only, because
// VersionOf stops at the first match.
const VersionCommands kVersions[] = {
    {kVersionPreview, ID_DESIGN_MAKE_PREVIEW, ID_DESIGN_DISCARD_PREVIEW, ID_DESIGN_OPEN_PREVIEW, ID_DESIGN_TOGGLE_PREVIEW,
     &CDesign::CanHavePreviewVersion, &CDesignUser::MakePreviewVersion, &CDesignUser::DiscardPreviewVersion},
    {kVersionCustomer, ID_DESIGN_MAKE_CUSTOMER, ID_DESIGN_DISCARD_CUSTOMER, ID_DESIGN_OPEN_CUSTOMER, ID_DESIGN_TOGGLE_CUSTOMER,
     &CDesign::CanHaveCustomerVersion, &CDesignUser::MakeCustomerVersion, &CDesignUser::DiscardCustomerVersion},
    {kVersionCustomize, ID_DESIGN_MAKE_CUSTOMIZE, ID_DESIGN_DISCARD_CUSTOMIZE, ID_DESIGN_OPEN_CUSTOMIZE, ID_DESIGN_TOGGLE_CUSTOMIZE,
     &CDesign::CanHaveCustomizeVersion, &CDesignUser::MakeCustomizeVersion, &CDesignUser::DiscardCustomizeVersion},
};

const VersionCommands* VersionOf(unsigned int id)
{
    for (const VersionCommands& commands : kVersions) {
        if (id == commands.make || id == commands.discard || id == commands.open || id == commands.toggle)
            return &commands;
    }
    return nullptr;
}

// The frame's commands outside the version table.
constexpr unsigned int kFrameCommands[] = {
    ID_DESIGN_FILE_NEW,         ID_DESIGN_FILE_OPEN,       ID_DESIGN_FILE_SAVE,      ID_DESIGN_FILE_SAVE_AS,
    ID_DESIGN_CLOSE_COMPACT,    ID_DESIGN_PROPERTIES,      ID_DESIGN_OPTIONS,        ID_DESIGN_OPEN_PRINTABLE,
    ID_DESIGN_MAKE_ORIENTATION, ID_DESIGN_KEEP_ORIENTATION, ID_DESIGN_SHOW_HORIZONTAL, ID_DESIGN_SHOW_VERTICAL,
};

// An id that is found neither in the list nor in the version table is refused by OnFrameCmdMsg
// before Run or Update sees it. A new command therefore needs an entry here as well as a case in
// both of them.
bool IsFrameCommand(unsigned int id)
{
    for (const unsigned int command : kFrameCommands) {
        if (command == id)
            return true;
    }
    return VersionOf(id) != nullptr;
}

void SetState(CCmdUI& ui, bool enabled)
{
    ui.Enable(enabled);
}

// For the commands that carry a check mark; a disabled item is never checked.
void SetCheckedState(CCmdUI& ui, bool enabled, bool checked)
{
    ui.Enable(enabled);
    // Callers pass checked without looking at enabled: Update compares GetVersion with the
    // command's version even when no template is open.
    ui.SetCheck(enabled && checked);
}

struct BandDef {
    int resource;
    const char* title;
};

// The bands in their order. The components, tools and layout bands carry the design view's
// commands, disabled until a view answers them.
constexpr BandDef kBands[] = {
    {IDR_DESIGN_MAIN, "Main"},     {IDR_DESIGN_COMPONENTS, "Components"}, {IDR_DESIGN_TOOLS, "Tools"},
    {IDR_DESIGN_LAYOUT, "Layout"}, {IDR_DESIGN_VERSIONS, "Versions"},
};

} // namespace

// Starts with a proxy around no design, so that Create has something to hand to the view and the
// tools panel before the first template arrives. The document is kept as a plain pointer and is
// not deleted here; it may be null, which OfferTemplateFolder allows for.
CDesignFrame::CDesignFrame(CTheDocument* document, int kind, QWidget* parent)
    : CChildFrame(parent)
    , CDesignUser(std::make_shared<CDesignProxy>(nullptr))
    , m_document(document)
    , m_kind(kind)
{
    // Without an application object (a test host) there is no exit to hear of.
    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
}

CDesignFrame::~CDesignFrame()
{
    if (CDesignTemplate* design = GetTemplate(); design && design->IsOpen())
        design->Close();
    // The bars are children of the frame and still exist at this point, so their layout can be
    // read. Without the flag, a frame whose Create failed halfway would overwrite the user's
    // layout with an incomplete one.
    if (m_created)
        SaveBarState(*this, kBarsSection);
    if (EventSource* application = GetApplicationEventSource())
        application->Disconnect(this);
}

bool CDesignFrame::Create()
{
    for (const BandDef& band : kBands) {
        if (!CreateBar(band.resource, band.title))
            return false;
    }
    CreateToolsBar();
    m_view = new CDesignImageView(this);
    m_view->SetProxy(GetProxy());
    // Connected after SetProxy, so signals the view sends while it takes up the proxy do not reach
    // UpdateBars; the call at the end of Create makes up for them.
    connect(m_view, &CDesignImageView::CommandStateChanged, this, &CDesignFrame::UpdateBars);
    setCentralWidget(m_view);
    SetActiveView(m_view);
    // A saved layout can only be applied to bars that exist, so this comes after the last band has
    // been added.
    LoadBarStateSafe(*this, kBarsSection);
    m_created = true;
    UpdateBars();
    return true;
}

bool CDesignFrame::CreateBar(int resource, const char* title)
{
    auto* bar = new CAlphaToolBar(this);
    if (!bar->LoadToolBar(resource, 1)) {
        qCWarning(lcDesign) << "The designer's tool bar" << resource << "could not be loaded";
        // The bar already has the frame as its parent and would otherwise stay in it, empty, until
        // the frame goes.
        delete bar;
        return false;
    }
    bar->setWindowTitle(QString::fromLatin1(title));
    // Qt's saved layouts recognise a tool bar by its object name. The name must differ from bar to
    // bar and stay the same between runs, which the resource id provides.
    bar->setObjectName(QStringLiteral("designBar%1").arg(resource));
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator())
            ApplyCommandPrompt(*action);
    }
    connect(bar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        DispatchCommand(*this, CommandIdOf(action));
        UpdateBars();
    });
    addToolBar(Qt::TopToolBarArea, bar);
    m_bars.push_back(bar);
    return true;
}

// This band carries the CDesignToolsDlg widget and no command buttons, so it is not put in m_bars
// and UpdateBars passes it by. The panel follows the template through the shared proxy instead,
// given here and again in SetDesign.
void CDesignFrame::CreateToolsBar()
{
    auto* band = new QToolBar(QStringLiteral("Tools"), this);
    band->setObjectName(QStringLiteral("designBar%1").arg(CDesignToolsDlg::IDD));
    m_toolsBar = new CDesignToolsDlg(band);
    m_toolsBar->SetProxy(GetProxy());
    band->addWidget(m_toolsBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, band);
}

unsigned int CDesignFrame::GetMenuId() const
{
    return 512;
}

// Null both when nothing is open and when the design is not a CDesignTemplate, so callers have to
// test the result.
CDesignTemplate* CDesignFrame::GetTemplate() const
{
    return dynamic_cast<CDesignTemplate*>(GetDesign());
}

void CDesignFrame::UpdateBars()
{
    for (CAlphaToolBar* bar : m_bars) {
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator())
                UpdateCommandAction(*this, action, nullptr);
        }
    }
}

bool CDesignFrame::OnEvent(EventSource*, Event& event)
{
    if (auto* exiting = dynamic_cast<ExitingEvent*>(&event)) {
        // AskSave returns false when the user cancelled or the save failed, and either one holds
        // up the exit. The veto is set here but not cleared, so one raised by another listener
        // stands.
        if (!AskSave())
            exiting->Veto = true;
    } else if (dynamic_cast<DesignEditVersionChanged*>(&event)) {
        UpdateBars();
    }
    return false;
}

void CDesignFrame::OnShow()
{
    // The main window shows the job, as in every mode; the template's own file is what the
    // file commands' dialogs name.
    ShowJobCaption(*this, m_document);
    UpdateBars();
    if (m_view)
        m_view->setFocus();
}

void CDesignFrame::OfferTemplateFolder()
{
    // The first folder the job's catalogue reads: the job's own template folder, else the
    // first template path. Offered again only when it changes, so that within one job the
    // dialog keeps to the folder the user last chose.
    CDesigns* designs = m_document ? m_document->GetDesigns() : nullptr;
    // For an empty list value(0) gives an empty string, so a job without template folders leaves
    // the dialog's folder alone.
    const QString folder = designs ? designs->GetFolders().value(0) : QString();
    if (folder.isEmpty() || folder == m_offeredFolder)
        return;
    m_offeredFolder = folder;
    SetDesignFileDialogFolder(folder);
}

bool CDesignFrame::AskSave()
{
    CDesignTemplate* design = GetTemplate();
    if (!design || !design->IsOpen() || !design->IsModified())
        return true;
    const QMessageBox::StandardButton answer = ShowMessage(
        LoadStringResource(IDS_DESIGN_NOT_SAVED), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // Stays false when Save throws: the handler shows the error and control comes back here, so a
    // failed save stops the caller just as Cancel does.
    bool saved = false;
    OfferTemplateFolder();
    RunUnderStandardHandler([&] { saved = design->Save(this); });
    return saved;
}

// The order matters. The old template is closed while its proxy is still in place, then the frame,
// the tools panel and the view take the new proxy, and only then is the version change fired, so
// that listeners find the new template. Unsaved changes are not asked about here; callers run
// AskSave beforehand.
void CDesignFrame::SetDesign(std::unique_ptr<CDesignTemplate> design)
{
    if (CDesignTemplate* old = GetTemplate(); old && old->IsOpen())
        old->Close();
    SetProxy(std::make_shared<CDesignProxy>(std::move(design)));
    if (m_toolsBar)
        m_toolsBar->SetProxy(GetProxy());
    if (m_view)
        m_view->SetProxy(GetProxy());
    FireVersionChanged();
    UpdateBars();
}

bool CDesignFrame::ReportOpenFailure()
{
    ShowMessage(QStringLiteral("Cannot open template file!"), QMessageBox::Critical, QMessageBox::Ok, this);
    return false;
}

// The new template is loaded before SetDesign is called, so a failed open leaves the present one
// in place, even after the user answered No to saving it. Run does not call this method, so there
// is no handler around it and it reports each exception itself.
bool CDesignFrame::OpenTemplate(const QString& path)
{
    if (!AskSave())
        return false;
    std::unique_ptr<CDesignTemplate> design;
    try {
        design = OpenDesignTemplate(DesignSource::File(path), true, true);
    } catch (const CMyException& e) {
        // An invalid file gets the same plain message as a null result below; other errors go to
        // the standard report.
        if (e.GetHResult() == E_FILE_INVALID)
            return ReportOpenFailure();
        ReportCurrentException();
        return false;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
    if (!design)
        return ReportOpenFailure();
    SetDesign(std::move(design));
    return true;
}

void CDesignFrame::OnFileNew()
{
    if (!AskSave())
        return;
    std::unique_ptr<CDesignTemplate> design = NewDesignTemplate(m_kind);
    if (!design) {
        qCWarning(lcDesign) << "No template of kind" << m_kind << "can be made";
        return;
    }
    SetDesign(std::move(design));
}

// Works inside Run's handler, so errors other than E_FILE_INVALID are thrown on to it. A null
// design ends the command quietly, where OpenTemplate reports it.
void CDesignFrame::OnFileOpen()
{
    if (!AskSave())
        return;
    OfferTemplateFolder();
    std::unique_ptr<CDesignTemplate> design;
    try {
        design = PromptOpenDesignTemplateOfKind(m_kind, this, true);
    } catch (const CMyException& e) {
        if (e.GetHResult() != E_FILE_INVALID)
            throw;
        ReportOpenFailure();
        return;
    }
    if (!design)
        return;
    SetDesign(std::move(design));
}

void CDesignFrame::OnFileSave(bool asNew)
{
    CDesignTemplate* design = GetTemplate();
    if (!design)
        return;
    OfferTemplateFolder();
    RunUnderStandardHandler([&] { asNew ? design->SaveAs(this) : design->Save(this); });
}

// The path is taken as a copy because SetDesign(nullptr) lets the template go, and design must not
// be used after that. Changes the user chose not to save are dropped, and the file is compacted as
// it was last saved. The template is not opened again afterwards, whether compacting succeeds or
// fails.
void CDesignFrame::OnCloseCompact()
{
    if (!AskSave())
        return;
    const CDesignTemplate* design = GetTemplate();
    if (!design)
        return;
    const QString path = design->GetSource().type == DesignSource::kFile ? design->GetSource().path : QString();
    // The template lets its storage go with it, so that the file can be opened on its own.
    SetDesign(nullptr);
    const CWaitCursor wait;
    const CBusyApp busy(IDS_COMPACTING_FILE);
    CompactDesignFile(path);
}

void CDesignFrame::OnProperties()
{
    if (CDesignTemplate* design = GetTemplate()) {
        CDesignPropertiesDlg dialog(*design, this);
        dialog.DoModal();
    }
}

void CDesignFrame::OnOptions()
{
    CDesignOptionsDlg dialog(this);
    if (dialog.DoModal() && m_view) {
        m_view->GetCompositeCtrl().Refresh();
    }
}

void CDesignFrame::Run(unsigned int id)
{
    RunUnderStandardHandler([this, id] {
        switch (id) {
        case ID_DESIGN_FILE_NEW: OnFileNew(); return;
        case ID_DESIGN_FILE_OPEN: OnFileOpen(); return;
        case ID_DESIGN_FILE_SAVE: OnFileSave(false); return;
        case ID_DESIGN_FILE_SAVE_AS: OnFileSave(true); return;
        case ID_DESIGN_CLOSE_COMPACT: OnCloseCompact(); return;
        case ID_DESIGN_PROPERTIES: OnProperties(); return;
        case ID_DESIGN_OPTIONS: OnOptions(); return;
        case ID_DESIGN_OPEN_PRINTABLE: OpenVersion(kVersionPrintable); return;
        case ID_DESIGN_MAKE_ORIENTATION: MakeOrientationPages(); return;
        case ID_DESIGN_KEEP_ORIENTATION: KeepOrientationPage(); return;
        case ID_DESIGN_SHOW_HORIZONTAL: ShowOrientationPage(kPageHorizontal); return;
        case ID_DESIGN_SHOW_VERTICAL: ShowOrientationPage(kPageVertical); return;
        default: break;
        }
        const VersionCommands* version = VersionOf(id);
        const CDesign* design = GetDesign();
        if (!version || !design)
            return;
        // Read before anything is changed, because it decides what toggle does. With the version
        // missing, toggle makes it; with the version present, the make test fails and the last
        // branch discards it. A discard command for a missing version matches no branch and does
        // nothing.
        const bool has = design->HasVersion(version->version);
        if (id == version->open)
            OpenVersion(version->version);
        else if (id == version->make || (id == version->toggle && !has))
            (this->*version->doMake)();
        else if (has)
            (this->*version->doDiscard)();
    });
    // Stands outside the handler, so the bars are refreshed after a failed command too.
    UpdateBars();
}

bool CDesignFrame::Update(unsigned int id, CCmdUI& ui) const
{
    const CDesign* design = GetDesign();
    const bool open = design != nullptr;
    switch (id) {
    case ID_DESIGN_FILE_NEW:
    case ID_DESIGN_FILE_OPEN:
    case ID_DESIGN_OPTIONS:
        SetState(ui, true);
        return true;
    case ID_DESIGN_FILE_SAVE:
    case ID_DESIGN_FILE_SAVE_AS:
    case ID_DESIGN_CLOSE_COMPACT:
    case ID_DESIGN_PROPERTIES:
        SetState(ui, open);
        return true;
    case ID_DESIGN_OPEN_PRINTABLE:
        SetCheckedState(ui, open, GetVersion() == kVersionPrintable);
        return true;
    // Making needs the orientation pages to be absent and keeping needs them present, so at most
    // one of the two commands is enabled.
    case ID_DESIGN_MAKE_ORIENTATION:
        SetState(ui, open && CanUseOrientationPages() && !HasOrientationPages());
        return true;
    case ID_DESIGN_KEEP_ORIENTATION:
        SetState(ui, open && CanUseOrientationPages() && HasOrientationPages());
        return true;
    case ID_DESIGN_SHOW_HORIZONTAL:
    case ID_DESIGN_SHOW_VERTICAL: {
        const int selector = id == ID_DESIGN_SHOW_HORIZONTAL ? kPageHorizontal : kPageVertical;
        SetCheckedState(ui, open && CanUseOrientationPages() && HasOrientationPages(), GetPageSelector() == selector);
        return true;
    }
    default:
        break;
    }
    const VersionCommands* version = VersionOf(id);
    if (!version)
        return false;
    // The test of open comes first because design is null without a template; the && then keeps it
    // from being used.
    const bool supported = open && (design->*version->supports)();
    const bool has = open && design->HasVersion(version->version);
    // For a template that may have a preview but has none, supported is true and has is false:
    // make and toggle are enabled, toggle carries no mark, and open and discard are disabled.
    if (id == version->open)
        SetCheckedState(ui, has, GetVersion() == version->version);
    else if (id == version->toggle)
        SetCheckedState(ui, supported, has);
    else if (id == version->make)
        SetState(ui, supported && !has);
    else
        SetState(ui, supported && has);
    return true;
}

// True means that the id belongs to the frame, not that the command succeeded. With a ui the
// command is only asked for its state; without one it runs.
bool CDesignFrame::OnFrameCmdMsg(unsigned int id, CCmdUI* ui)
{
    if (!IsFrameCommand(id))
        return false;
    if (ui)
        return Update(id, *ui);
    Run(id);
    return true;
}
