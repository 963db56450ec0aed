// The chroma-key bar: its buttons and menus, how it follows the selection and the tool, and
// the "Apply to" and reset commands that write the selected image's chroma key elsewhere.
#include "images/imageprimattedlg.h"

#include "chromakey/chromakeyengine.h"
#include "chromakey/samplecolor.h"
#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/images/newimagedefaults.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/applicationevents.h"
#include "images/chromakeytoolstate.h"
#include "images/imagescommands.h"
#include "images/imageprimattedlg_pages.h"
#include "images/imageslog.h"
#include "images/primatteevents.h"
#include "resources/bitmapresource.h"
#include "shell/commandtarget.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/framekeytarget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {

using State = ChromaKeyToolState;

// A radio button of the bar: its command, tool tip, bitmaps and when it is checked.
struct RadioButton {
    unsigned int id;
    const char* tip;
    // The first of two neighbouring bitmap ids: 1130 makes the button load 1130 and 1131.
    int plain;
    bool viewMode; // checked by the view mode, else by the operation
    // What UpdateControls compares with the tool state's view mode or operation; the button is
    // checked when they are equal.
    std::int32_t value;
};

// The order is the layout: CreateButtons puts entries 0 and 1 above 2 and 3. It counts to four by
// itself, so a new entry here needs a change there too.
constexpr RadioButton kViewButtons[] = {
    {ID_CHROMA_VIEW_UNKEYED, "View Unkeyed Image", 1130, true, 0},
    {ID_CHROMA_VIEW_MATTE, "View Matte", 1132, true, 1},
    {ID_CHROMA_VIEW_KEYED, "View Keyed Image", 1134, true, 2},
    {ID_CHROMA_VIEW_ON_BACKGROUND, "View Keyed Image on Background", 1136, true, 3},
};

// CreateButtons walks this table twice, first for all but the protect and garbage areas, then for
// those two, so that the spill replacement button can stand between them.
constexpr RadioButton kOperationButtons[] = {
    {ID_CHROMA_AUTO_COMPUTE, "Auto Compute", 1138, false, State::kAutoCompute},
    {ID_CHROMA_SELECT_BACKGROUND, "Select Background Color", 1140, false, State::kSelectBackground},
    {ID_CHROMA_CLEAN_BACKGROUND, "Clean Background", 1142, false, State::kCleanBackground},
    {ID_CHROMA_CLEAN_FOREGROUND, "Clean Foreground", 1144, false, State::kCleanForeground},
    {ID_CHROMA_SPILL_SPONGE, "Spill Sponge", 1152, false, State::kSpillSponge},
    {ID_CHROMA_MATTE_SPONGE, "Matte Sponge", 1154, false, State::kMatteSponge},
    {ID_CHROMA_MAKE_TRANSPARENT, "Make FG Transparent", 1156, false, State::kMakeForegroundTransparent},
    {ID_CHROMA_RESTORE_DETAIL, "Restore Detail", 1158, false, State::kRestoreDetail},
    {ID_CHROMA_FINE_TUNE, "Fine Tune", 1160, false, State::kFineTune},
    {ID_CHROMA_PROTECT_AREA, "Protect area", 1166, false, State::kProtectArea},
    {ID_CHROMA_GARBAGE_AREA, "Garbage area", 1168, false, State::kGarbageArea},
};

// The "Less" and "More" pairs under their labels.
struct PairButtons {
    const char* label;
    RadioButton less;
    RadioButton more;
};

// All three pairs share the same bitmaps and differ in command and operation. CreateButtons counts
// to three by itself.
constexpr PairButtons kPairs[] = {
    {"spill", {ID_CHROMA_LESS_SPILL, "Less Spill", 1148, false, State::kLessSpill},
     {ID_CHROMA_MORE_SPILL, "More Spill", 1146, false, State::kMoreSpill}},
    {"matte", {ID_CHROMA_LESS_MATTE, "Less Matte", 1148, false, State::kLessMatte},
     {ID_CHROMA_MORE_MATTE, "More Matte", 1146, false, State::kMoreMatte}},
    {"detail", {ID_CHROMA_LESS_DETAIL, "Less Detail", 1148, false, State::kLessDetail},
     {ID_CHROMA_MORE_DETAIL, "More Detail", 1146, false, State::kMoreDetail}},
};

// Sizes in dialog units, a quarter of the base width and an eighth of the base height. With a base
// of 8 by 16 pixels the bar asks for 445 * 8 / 4 = 890 by 35 * 16 / 8 = 70 pixels.
constexpr int kBarWidthUnits = 445;
constexpr int kBarHeightUnits = 35;

// A bitmap that can't be loaded is logged and returned as a null image, so the bar is still built,
// with its tool tips and commands in place.
QImage Bitmap(int id)
{
    const QImage bitmap(BitmapResourcePath(id));
    if (bitmap.isNull())
        qCWarning(lcImages) << "The chroma-key bar's bitmap" << id << "could not be loaded";
    return bitmap;
}

} // namespace

// Only stores the document. The buttons, pages and event connections come with Create, which must
// run before any method that touches the controls.
CImagePrimatteDlg::CImagePrimatteDlg(CTheDocument* document)
    : m_document(document)
{
}

// Both sources hold this sink from Create on and must forget it before it goes. Either pointer may
// be null, as in Create.
CImagePrimatteDlg::~CImagePrimatteDlg()
{
    if (EventSource* application = GetApplicationEventSource())
        application->Disconnect(this);
    if (m_document)
        m_document->Disconnect(this);
}

QSize CImagePrimatteDlg::sizeHint() const
{
    const QSize units = DialogBaseUnits();
    return QSize(kBarWidthUnits * units.width() / 4, kBarHeightUnits * units.height() / 8);
}

// Looks up with find, so asking for an unknown id returns null and adds no empty entry to the map.
CButtonST* CImagePrimatteDlg::GetButton(unsigned int id) const
{
    const auto button = m_buttons.find(id);
    return button == m_buttons.end() ? nullptr : button->second;
}

// The controls are refreshed even when no target took the command: a click may have changed a
// button's own checked state, and UpdateControls sets it back to what the tool state says.
void CImagePrimatteDlg::RaiseCommand(unsigned int id)
{
    if (m_commandTarget)
        DispatchCommand(*m_commandTarget, id);
    UpdateControls();
}

// The order matters. CreateButtons makes the page area that the three pages need as their parent,
// and buttons and pages must all exist before the bar is connected, because OnEvent and SetNone
// use them without a null test.
bool CImagePrimatteDlg::Create(QWidget* parent)
{
    setParent(parent);
    // Null when the parent is no command target; RaiseCommand then only refreshes the controls.
    m_commandTarget = dynamic_cast<CCmdTarget*>(parent);
    setObjectName(QStringLiteral("chromaKeyBar"));
    CreateButtons();

    m_autoCompute = new AutoCompute(m_pageArea);
    m_fineTune = new FineTune(m_pageArea);
    m_spillSuppressColor = new SpillSuppressColor(m_pageArea);
    // The pages lie on top of each other in the corner of the page area and start hidden.
    // UpdateControls shows the one that fits the operation, if there is one.
    for (QWidget* page : {static_cast<QWidget*>(m_autoCompute), static_cast<QWidget*>(m_fineTune),
                          static_cast<QWidget*>(m_spillSuppressColor)}) {
        page->move(0, 0);
        page->hide();
    }

    if (EventSource* application = GetApplicationEventSource())
        application->Connect(this);
    if (m_document)
        m_document->Connect(this);
    // Installed on the application object, the filter sees the events of every widget, not just
    // those of the bar; eventFilter has to sort out the foreign ones itself.
    QCoreApplication::instance()->installEventFilter(this);
    SetNone();
    UpdateControls();
    return true;
}

bool CImagePrimatteDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A press that no window takes travels from the focus up through its parents, and the
    // filter sees it at each of them: the frames are asked at the first only. A release ends
    // the press, so that a later event at the same address is never mistaken for it.
    if (event->type() == QEvent::KeyRelease)
        m_keyOffered = nullptr;
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    // The bar itself must be named, since isAncestorOf is false for the widget it is called on. A
    // press elsewhere also clears the remembered event.
    if (widget != this && !isAncestorOf(widget)) {
        m_keyOffered = nullptr;
        return false;
    }
    // The same press, now at a parent of the widget that had it first: the frames have already
    // declined it, so it goes on its way.
    if (event == m_keyOffered)
        return false;
    // True stops the event here, so a key that a frame took as its accelerator doesn't also reach
    // the focused control.
    if (OfferKeyToEnclosingFrames(this, static_cast<QKeyEvent*>(event))) {
        m_keyOffered = nullptr;
        return true;
    }
    // Kept only to compare addresses. The event may be gone by the next call, so the pointer must
    // never be dereferenced.
    m_keyOffered = event;
    return false;
}

// Builds the bar from left to right: views, operations with the spill menu, the less and more
// pairs, the two command buttons, and the page area. Each button is entered in m_buttons under its
// id; UpdateControls indexes that map without a test, so an id left out here would give it a null
// pointer.
void CImagePrimatteDlg::CreateButtons()
{
    const auto radio = [this](const RadioButton& def) {
        auto* button = new CButtonST(this);
        button->setObjectName(QStringLiteral("chromaKey%1").arg(def.id));
        button->SetBitmaps(Bitmap(def.plain), Bitmap(def.plain + 1));
        button->setToolTip(QString::fromUtf8(def.tip));
        // The id is captured by value, because def is a reference that need not outlive this call.
        connect(button, &QToolButton::clicked, this, [this, id = def.id] { RaiseCommand(id); });
        m_buttons[def.id] = button;
        return button;
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    auto* views = new QGridLayout;
    views->setSpacing(1);
    for (int i = 0; i < 4; ++i)
        views->addWidget(radio(kViewButtons[i]), i / 2, i % 2);
    row->addLayout(views);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);

    auto* operations = new QGridLayout;
    operations->setSpacing(1);
    int column = 0;
    for (const RadioButton& def : kOperationButtons) {
        if (def.id == ID_CHROMA_PROTECT_AREA || def.id == ID_CHROMA_GARBAGE_AREA)
            continue;
        // Despite its name, column counts cells, filling each grid column from top to bottom: the
        // row is column % 2 and the grid column is column / 2. The fifth button, at count 4, lands
        // in row 0 of grid column 2.
        operations->addWidget(radio(def), column % 2, column / 2);
        ++column;
    }
    // The spill replacement: a push button whose menu's commands go to the view.
    auto* spill = new CButtonST(this);
    spill->setObjectName(QStringLiteral("chromaKey%1").arg(ID_CHROMA_SPILL_REPLACE));
    spill->setToolTip(QStringLiteral("Spill Replace"));
    m_spillMenu = new QMenu(QStringLiteral("Spill replacement"), this);
    // An entry with a null text stands for a separator; its id of 0 is not used.
    const std::pair<unsigned int, const char*> spillItems[] = {
        {ID_CHROMA_PICK_SPILL_COLOR, "&Pick solid color ..."}, {ID_CHROMA_SPILL_LAST_SOLID, "&Last solid color"},
        {0, nullptr}, {ID_CHROMA_SPILL_SOLID, "&Solid color"}, {ID_CHROMA_SPILL_COMPLEMENT, "&Complement"},
        {ID_CHROMA_SPILL_DEFOCUS, "&Defocus"}};
    for (const auto& [id, text] : spillItems) {
        if (!text) {
            m_spillMenu->addSeparator();
            continue;
        }
        QAction* action = m_spillMenu->addAction(QString::fromUtf8(text));
        // UpdateControls finds the entries again by this id when it sets their ticks.
        action->setData(id);
        // Only the three spill modes can carry a tick. The two entries for a solid colour are
        // plain commands.
        action->setCheckable(id == ID_CHROMA_SPILL_SOLID || id == ID_CHROMA_SPILL_COMPLEMENT
                             || id == ID_CHROMA_SPILL_DEFOCUS);
        connect(action, &QAction::triggered, this, [this, id = id] { RaiseCommand(id); });
    }
    spill->setMenu(m_spillMenu);
    spill->setPopupMode(QToolButton::InstantPopup);
    m_buttons[ID_CHROMA_SPILL_REPLACE] = spill;
    // Nine buttons have been placed by now, so the count is 9 and this one goes to row 1 of grid
    // column 4.
    operations->addWidget(spill, column % 2, column / 2);
    ++column;
    // The second pass adds the two area buttons at counts 10 and 11, which makes them one grid
    // column of their own, number 5.
    for (const RadioButton& def : kOperationButtons) {
        if (def.id != ID_CHROMA_PROTECT_AREA && def.id != ID_CHROMA_GARBAGE_AREA)
            continue;
        operations->addWidget(radio(def), column % 2, column / 2);
        ++column;
    }
    row->addLayout(operations);

    auto* pairs = new QGridLayout;
    pairs->setSpacing(1);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kPairs[i].label), this);
        label->setAlignment(Qt::AlignCenter);
        // Each pair takes two grid columns with its label across both: the second pair has columns
        // 2 and 3.
        pairs->addWidget(label, 0, 2 * i, 1, 2);
        pairs->addWidget(radio(kPairs[i].less), 1, 2 * i);
        pairs->addWidget(radio(kPairs[i].more), 1, 2 * i + 1);
    }
    row->addLayout(pairs);

    auto* menuButton = new CButtonST(this);
    menuButton->setObjectName(QStringLiteral("chromaKey%1").arg(IDC_MENU));
    menuButton->SetBitmap(Bitmap(158));
    m_applyMenu = new QMenu(QStringLiteral("Chroma Key"), this);
    const std::pair<unsigned int, const char*> applyItems[] = {{ID_APPLY_NEXT, "Apply to &next"},
                                                               {ID_APPLY_REST, "Apply to &rest"},
                                                               {ID_APPLY_ALL, "Apply to &all"},
                                                               {ID_APPLY_NEW, "Apply to ne&w"}};
    for (const auto& [id, text] : applyItems) {
        QAction* action = m_applyMenu->addAction(QString::fromUtf8(text));
        action->setData(id);
        // These entries are handled by the bar itself. They don't pass through RaiseCommand, so
        // the handlers refresh the controls themselves where that is needed.
        connect(action, &QAction::triggered, this, [this, id = id] {
            switch (id) {
            case ID_APPLY_NEXT: OnApplyNext(); break;
            case ID_APPLY_REST: OnApplyRest(); break;
            case ID_APPLY_ALL: OnApplyAll(); break;
            default: OnApplyNew(); break;
            }
        });
    }
    menuButton->setMenu(m_applyMenu);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    m_buttons[IDC_MENU] = menuButton;
    auto* reset = new CButtonST(this);
    reset->setObjectName(QStringLiteral("chromaKey%1").arg(IDC_RESET));
    reset->SetBitmap(Bitmap(159));
    connect(reset, &QToolButton::clicked, this, [this] { OnReset(); });
    m_buttons[IDC_RESET] = reset;
    auto* commands = new QVBoxLayout;
    commands->setSpacing(1);
    commands->addWidget(menuButton);
    commands->addWidget(reset);
    row->addLayout(commands);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("chromaKey%1").arg(IDC_SEPARATOR));
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    row->addWidget(m_separator);
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("chromaKey%1").arg(IDC_PAGE_AREA));
    const QSize units = DialogBaseUnits();
    // With a base of 8 by 16 pixels this is 198 * 8 / 4 = 396 by 30 * 16 / 8 = 60 pixels. The
    // pages are moved to the corner by hand and lie in no layout, so they wouldn't claim any room
    // themselves.
    m_pageArea->setMinimumSize(198 * units.width() / 4, 30 * units.height() / 8);
    // The only item with a stretch factor, so the spare width of the bar goes to the pages.
    row->addWidget(m_pageArea, 1);
}

// --- Events -------------------------------------------------------------------------------------

bool CImagePrimatteDlg::OnEvent(EventSource*, Event& event)
{
    // Each path through this handler returns false, whether or not the event was of use to the
    // bar.
    State& state = GetChromaKeyToolState();
    if (dynamic_cast<FileNewEvent*>(&event) || dynamic_cast<FileOpenEvent*>(&event)
        || dynamic_cast<FileCloseEvent*>(&event)) {
        // The old ids stay in m_selectedId and m_idList, but mode 0 keeps the other methods from
        // reading them.
        m_selectionMode = 0;
        m_fineTune->SetProfile(std::string());
        m_fineTune->SetSample(-1);
        RefreshSpillMode();
        UpdateControls();
    } else if (dynamic_cast<ImageSelectionChangeEvent*>(&event)) {
        OnSelectionChanged();
    } else if (dynamic_cast<PrimatteViewChange*>(&event)) {
        UpdateControls();
    } else if (dynamic_cast<PrimatteOpChange*>(&event)) {
        // A tool starts afresh when it becomes the operation: factors at zero, no sample, or the
        // last solid colour. ClearFactors and SetSample also send out their own events with these
        // values.
        if (state.operation == State::kAutoCompute)
            m_autoCompute->ClearFactors();
        else if (state.operation == State::kFineTune)
            m_fineTune->SetSample(-1);
        else if (state.operation == State::kPickSpillColor)
            m_spillSuppressColor->SetColor(GetLastSolidColor());
        UpdateControls();
    } else if (auto* sample = dynamic_cast<PrimatteSendSample*>(&event)) {
        // The other operations make no use of a sample here, so it isn't even worked out for them.
        if (state.operation != State::kFineTune && state.operation != State::kPickSpillColor)
            return false;
        const std::int32_t colour = chromakey::SampleColor(sample->Sample.get());
        if (state.operation == State::kFineTune) {
            m_fineTune->SetSample(colour);
        } else {
            m_spillSuppressColor->SetColor(std::uint32_t(colour));
            m_spillSuppressColor->OnBarChange();
        }
    } else if (auto* changed = dynamic_cast<ImageChromaKeyChangeEvent*>(&event)) {
        // Set while CopyToList or ResetSelection writes. Without it, each image written would
        // reload the fine-tune page and start the spill mode scan again, which for a long list
        // means one full scan per image.
        if (m_busy)
            return false;
        // The fine-tune page shows a single image, so a change to some other image must not
        // replace the profile being worked on.
        if (m_selectionMode == 1 && changed->ImageID == m_selectedId) {
            const ImageChromaKey record = m_document->GetImageChromaKey(m_selectedId);
            if (record.isOn && record.kind == ImageChromaKey::kEngineProfile)
                m_fineTune->SetProfile(record.profile);
            else
                m_fineTune->Clear();
        }
        // Runs for a change to any image, because that image may be one of several selected ones
        // whose common mode is shown.
        RefreshSpillMode();
        UpdateControls();
    }
    return false;
}

void CImagePrimatteDlg::OnSelectionChanged()
{
    // The handlers fill in the request while Fire runs, so the answer can be read right after it.
    // Kind 1 is one image, 2 is a list, and anything else counts as no selection.
    ImageSelectionRequestEvent request;
    m_document->Fire(request);
    if (request.Kind == 1) {
        // A blank image is treated as no selection, so the single-image commands never get one to
        // read from or write to.
        if (m_document->IsBlankImage(request.ImageID)) {
            SetNone();
            return;
        }
        m_selectionMode = 1;
        m_selectedId = request.ImageID;
        const ImageChromaKey record = m_document->GetImageChromaKey(m_selectedId);
        if (record.isOn && record.kind == ImageChromaKey::kEngineProfile) {
            // The sample colour stays, so the swatch shows at once how the new image's profile
            // treats the same colour.
            m_fineTune->SetProfile(record.profile);
        } else {
            // SetSample loads savedProfile again, so the empty profile has to be in place first;
            // the other way round the previous image's profile would be sent out once more.
            m_fineTune->SetProfile(std::string());
            m_fineTune->SetSample(-1);
        }
        RefreshSpillMode();
        UpdateControls();
    } else if (request.Kind == 2) {
        // With several images there is no one profile to fine-tune, so the page is emptied and
        // only the list is kept for the reset and the spill mode.
        m_selectionMode = 2;
        m_idList = request.ImageIDs;
        m_fineTune->SetProfile(std::string());
        m_fineTune->SetSample(-1);
        RefreshSpillMode();
        UpdateControls();
    } else {
        SetNone();
    }
}

// The state without a usable image: "Apply to" and reset write nothing and the fine-tune controls
// are off.
void CImagePrimatteDlg::SetNone()
{
    m_selectionMode = 0;
    m_fineTune->SetProfile(std::string());
    m_fineTune->SetSample(-1);
    RefreshSpillMode();
    UpdateControls();
}

// Works out which spill mode the menu ticks. A value of -1 ticks none; it stands for no selection,
// no engine profile, a profile the engine refuses, or selected images that disagree.
void CImagePrimatteDlg::RefreshSpillMode()
{
    const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
    // Without an engine the mode shown so far is left as it is.
    if (!engine)
        return;
    m_spillMode = -1;
    // A switched-off engine profile still has its spill mode: isOn is not asked.
    const auto modeOf = [&](const CObjectID& image) {
        std::int32_t mode = -1;
        const ImageChromaKey record = m_document->GetImageChromaKey(image);
        // One engine serves all the images in turn. Its mode is read only after the image's own
        // profile was accepted, otherwise the answer would belong to the image before.
        if (record.kind == ImageChromaKey::kEngineProfile && SUCCEEDED(engine->SetProfile(record.profile)))
            engine->GetSpillMode(&mode);
        return mode;
    };
    if (m_selectionMode == 1 && !m_document->IsBlankImage(m_selectedId)) {
        m_spillMode = modeOf(m_selectedId);
    } else if (m_selectionMode == 2) {
        for (const CObjectID& image : m_idList) {
            if (m_document->IsBlankImage(image))
                continue;
            const std::int32_t mode = modeOf(image);
            if (m_spillMode == -1) {
                m_spillMode = mode;
            } else if (mode != m_spillMode) {
                // Images with modes 1, 1 and 2 end here with -1. The loop must stop at this point,
                // or a fourth image would set the mode again.
                m_spillMode = -1;
                break;
            }
        }
    }
}

// Brings every control in line with the shared tool state, the selection mode and m_spillMode. It
// changes none of these, so it can be called after any event, as often as needed.
void CImagePrimatteDlg::UpdateControls()
{
    const State& state = GetChromaKeyToolState();
    m_buttons[IDC_RESET]->setEnabled(true);
    m_buttons[IDC_MENU]->setEnabled(true);
    for (const RadioButton& def : kViewButtons)
        m_buttons[def.id]->setChecked(state.viewMode == def.value);
    for (const RadioButton& def : kOperationButtons)
        m_buttons[def.id]->setChecked(state.operation == def.value);
    for (const PairButtons& pair : kPairs) {
        m_buttons[pair.less.id]->setChecked(state.operation == pair.less.value);
        m_buttons[pair.more.id]->setChecked(state.operation == pair.more.value);
    }
    const bool picking = state.operation == State::kPickSpillColor;
    // While a colour is being picked the button moves on by one bitmap, from 1162 and 1163 to 1163
    // and 1164.
    m_buttons[ID_CHROMA_SPILL_REPLACE]->SetBitmaps(Bitmap(picking ? 1163 : 1162), Bitmap(picking ? 1164 : 1163));
    m_separator->setVisible(state.operation == State::kAutoCompute || state.operation == State::kFineTune || picking);
    // Fine-tuning works on the profile of one image, so it is open only in mode 1.
    m_fineTune->SetEnabledBySelection(m_selectionMode == 1);
    m_autoCompute->setVisible(state.operation == State::kAutoCompute);
    m_fineTune->setVisible(state.operation == State::kFineTune);
    m_spillSuppressColor->setVisible(picking);
    // Mode 0 ticks the complement, 1 the solid colour and 2 the defocus. The separator and the two
    // colour commands match no branch and are passed over.
    for (QAction* action : m_spillMenu->actions()) {
        const unsigned int id = action->data().toUInt();
        if (id == ID_CHROMA_SPILL_COMPLEMENT)
            action->setChecked(m_spillMode == 0);
        else if (id == ID_CHROMA_SPILL_SOLID)
            action->setChecked(m_spillMode == 1);
        else if (id == ID_CHROMA_SPILL_DEFOCUS)
            action->setChecked(m_spillMode == 2);
    }
}

// --- "Apply to" and reset -------------------------------------------------------------------------

QList<CObjectID> CImagePrimatteDlg::RequestSet(std::int32_t type)
{
    ImageSetRequestEvent request(type);
    m_document->Fire(request);
    return request.Answered ? request.ImageIDs : QList<CObjectID>();
}

void CImagePrimatteDlg::OnApplyAll()
{
    const QList<CObjectID> list = RequestSet(ImageSetRequestEvent::All);
    if (list.isEmpty())
        return;
    // The change events are ignored while the copy runs, so the spill mode has to be refreshed
    // afterwards.
    CopyToList(list);
    RefreshSpillMode();
    UpdateControls();
}

void CImagePrimatteDlg::OnApplyRest()
{
    const QList<CObjectID> list = RequestSet(ImageSetRequestEvent::Rest);
    if (!list.isEmpty())
        CopyToList(list);
}

void CImagePrimatteDlg::OnApplyNext()
{
    const QList<CObjectID> list = RequestSet(ImageSetRequestEvent::Next);
    if (list.isEmpty())
        return;
    // The copy must come before the selection moves. It reads the key of m_selectedId, and once
    // the next image is selected that would be the target itself.
    CopyToList(list);
    ImageSelectEvent select(0, list.front(), {}, 2);
    m_document->Fire(select);
    RefreshSpillMode();
    UpdateControls();
}

// Sets the key that new images start with. No stored image is touched, so there is no undo entry
// and no read-only test.
void CImagePrimatteDlg::OnApplyNew()
{
    if (m_selectionMode != 1)
        return;
    GetNewImageDefaults().chromaKey = m_document->GetImageChromaKey(m_selectedId);
}

void CImagePrimatteDlg::CopyToList(const QList<CObjectID>& list)
{
    // A job opened read-only keeps its chroma keys, as it keeps every other stored value.
    if (m_selectionMode != 1 || m_document->IsReadOnly())
        return;
    // Held in a local of its own, so the value written stays the same for the whole list even if
    // the list includes the source image.
    const ImageChromaKey record = m_document->GetImageChromaKey(m_selectedId);
    m_busy = true;
    for (const CObjectID& image : list) {
        if (!m_document->IsBlankImage(image))
            m_document->SetImageChromaKey(image, record);
    }
    // Pushed once after the loop, so that the whole copy is a single entry. m_busy is still set,
    // which covers change events raised by this call too.
    m_document->PushUndoEntry();
    m_busy = false;
}

// One image is reset at once; only a list asks first, because one click would then change many
// images.
void CImagePrimatteDlg::OnReset()
{
    if (m_selectionMode == 1) {
        ResetSelection();
    } else if (m_selectionMode == 2
               && ShowMessage(QStringLiteral("Are you sure you want to reset the chroma key for the selected images?"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this)
                   == QMessageBox::Yes) {
        ResetSelection();
    }
    // Needed after a reset because OnEvent skipped its change events, and harmless when the
    // question was answered with No.
    RefreshSpillMode();
    UpdateControls();
}

void CImagePrimatteDlg::ResetSelection()
{
    if (m_document->IsReadOnly())
        return;
    // A default-made record is the reset state; nothing of the old key is kept.
    const ImageChromaKey record;
    m_busy = true;
    if (m_selectionMode == 1) {
        m_document->SetImageChromaKey(m_selectedId, record);
    } else {
        // A list may hold blank images, which are passed over. In mode 1 no such test is needed,
        // since OnSelectionChanged turns a blank image into no selection.
        for (const CObjectID& image : m_idList) {
            if (!m_document->IsBlankImage(image))
                m_document->SetImageChromaKey(image, record);
        }
    }
    m_document->PushUndoEntry();
    m_busy = false;
}
