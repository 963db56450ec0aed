// The correction bar's controls, its events, the selection it follows and its keys.
#include "images/imagecorrectdlg.h"

#include "document/documentevents.h"
#include "document/images/imageevents.h"
#include "document/settings/options.h"
#include "document/thedocument.h"
#include "images/correctionbitmaps.h"
#include "images/eventkind.h"
#include "images/correctionspin.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/buttonst.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/editkeys.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QAction>
#include <QBitmap>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One field of the bar: its control, its spin, its range, its label picture and whether it
// shows a percentage.
struct FieldDef {
    // Both ids also serve as keys: this one in m_fields, the spin's in m_spins.
    int id;
    int spin;
    // The limits are in the units the field shows, so for a percentage field 15 means a stored
    // 0.15.
    int minimum;
    int maximum;
    int label;
    bool percent;
};

// FieldCropScale tests the same limits with its own numbers, so a range changed here must be
// changed there too.
constexpr FieldDef kCropFields[] = {
    {CImageCorrectDlg::IDC_SIZE, CImageCorrectDlg::IDC_SIZE_SPIN, 15, 500, 123, true},
    {CImageCorrectDlg::IDC_OFFSET_X, CImageCorrectDlg::IDC_OFFSET_X_SPIN, -150, 150, 124, true},
    {CImageCorrectDlg::IDC_OFFSET_Y, CImageCorrectDlg::IDC_OFFSET_Y_SPIN, -150, 150, 125, true},
};
// The field counts in steps of five stored units with the sign turned round: a stored rotation of
// -50 shows as 10.
constexpr FieldDef kRotationFields[] = {
    {CImageCorrectDlg::IDC_ROTATION, CImageCorrectDlg::IDC_ROTATION_SPIN, -179, 179, 170, false},
};
// The limits come from CColorCorrection, so a field cannot be given a range that differs from the
// correction's own. Intensity shares the limit of the three colour balances; saturation has
// separate low and high ends instead of one limit mirrored about zero.
constexpr FieldDef kColorFields[] = {
    {CImageCorrectDlg::IDC_INTENSITY, CImageCorrectDlg::IDC_INTENSITY_SPIN, -CColorCorrection::kBalanceLimit,
     CColorCorrection::kBalanceLimit, 127, false},
    {CImageCorrectDlg::IDC_CONTRAST, CImageCorrectDlg::IDC_CONTRAST_SPIN, -CColorCorrection::kContrastLimit,
     CColorCorrection::kContrastLimit, 128, false},
    {CImageCorrectDlg::IDC_SATURATION, CImageCorrectDlg::IDC_SATURATION_SPIN, CColorCorrection::kSaturationLow,
     CColorCorrection::kSaturationHigh, 139, false},
    {CImageCorrectDlg::IDC_RED, CImageCorrectDlg::IDC_RED_SPIN, -CColorCorrection::kBalanceLimit,
     CColorCorrection::kBalanceLimit, 129, false},
    {CImageCorrectDlg::IDC_GREEN, CImageCorrectDlg::IDC_GREEN_SPIN, -CColorCorrection::kBalanceLimit,
     CColorCorrection::kBalanceLimit, 130, false},
    {CImageCorrectDlg::IDC_BLUE, CImageCorrectDlg::IDC_BLUE_SPIN, -CColorCorrection::kBalanceLimit,
     CColorCorrection::kBalanceLimit, 131, false},
};

// The keys that move the focus to a field while the bar has it.
struct FocusKey {
    int key;
    int field;
};
// Size answers to two keys, S and W. The first entry that matches wins, so a key listed twice
// would reach only its first field.
constexpr FocusKey kFocusKeys[] = {
    {Qt::Key_B, CImageCorrectDlg::IDC_BLUE},      {Qt::Key_C, CImageCorrectDlg::IDC_CONTRAST},
    {Qt::Key_G, CImageCorrectDlg::IDC_GREEN},     {Qt::Key_I, CImageCorrectDlg::IDC_INTENSITY},
    {Qt::Key_Q, CImageCorrectDlg::IDC_ROTATION},  {Qt::Key_R, CImageCorrectDlg::IDC_RED},
    {Qt::Key_S, CImageCorrectDlg::IDC_SIZE},      {Qt::Key_U, CImageCorrectDlg::IDC_SATURATION},
    {Qt::Key_W, CImageCorrectDlg::IDC_SIZE},      {Qt::Key_X, CImageCorrectDlg::IDC_OFFSET_X},
    {Qt::Key_Y, CImageCorrectDlg::IDC_OFFSET_Y},
};

// The focus commands and the fields they reach.
struct FocusCommand {
    unsigned int command;
    int field;
};
// OnCmdMsg searches this table before its own, so an id listed here moves the focus and is not
// looked up any further.
constexpr FocusCommand kFocusCommands[] = {
    {CImageCorrectDlg::ID_ADJUST_SIZE, CImageCorrectDlg::IDC_SIZE},
    {CImageCorrectDlg::ID_ADJUST_OFFSET_X, CImageCorrectDlg::IDC_OFFSET_X},
    {CImageCorrectDlg::ID_ADJUST_OFFSET_Y, CImageCorrectDlg::IDC_OFFSET_Y},
    {CImageCorrectDlg::ID_ADJUST_ROTATION, CImageCorrectDlg::IDC_ROTATION},
    {CImageCorrectDlg::ID_ADJUST_INTENSITY, CImageCorrectDlg::IDC_INTENSITY},
    {CImageCorrectDlg::ID_ADJUST_CONTRAST, CImageCorrectDlg::IDC_CONTRAST},
    {CImageCorrectDlg::ID_ADJUST_SATURATION, CImageCorrectDlg::IDC_SATURATION},
    {CImageCorrectDlg::ID_ADJUST_RED, CImageCorrectDlg::IDC_RED},
    {CImageCorrectDlg::ID_ADJUST_GREEN, CImageCorrectDlg::IDC_GREEN},
    {CImageCorrectDlg::ID_ADJUST_BLUE, CImageCorrectDlg::IDC_BLUE},
};

// Hundredths shown as whole numbers toward zero; the stored hundredths are not exact in
// binary, and 1.15 must show 115, not 114, or the next edit writes 1.14 back.
std::int32_t Hundredths(double value)
{
    // The nudge follows the sign, because trunc cuts toward zero on both sides: -1.15 scales to
    // just above -115 and needs pushing down to show -115. It is far smaller than a hundredth, so
    // 1.159 still shows 115.
    const double scaled = value * 100.0;
    return static_cast<std::int32_t>(std::trunc(scaled + (scaled < 0 ? -1e-7 : 1e-7)));
}

} // namespace

// The list is built on the first call and lives as long as the program, so callers may keep the
// reference.
const std::vector<CImageCorrectDlg::AdjustCommand>& CImageCorrectDlg::AdjustCommands()
{
    static const std::vector<AdjustCommand> commands = {
        {ID_ADJUST_SIZE, "&Size\tCtrl+W", QKeySequence(QStringLiteral("Ctrl+W"))},
        {ID_ADJUST_OFFSET_X, "&X Offset\tCtrl+X", QKeySequence(QStringLiteral("Ctrl+X"))},
        {ID_ADJUST_OFFSET_Y, "&Y Offset\tCtrl+Y", QKeySequence(QStringLiteral("Ctrl+Y"))},
        {ID_ADJUST_ROTATION, "R&otation\tCtrl+Q", QKeySequence()},
        {ID_ADJUST_INTENSITY, "&Intensity\tCtrl+I", QKeySequence(QStringLiteral("Ctrl+I"))},
        {ID_ADJUST_CONTRAST, "&Contrast\tCtrl+C", QKeySequence(QStringLiteral("Ctrl+C"))},
        {ID_ADJUST_SATURATION, "Sat&uration\tCtrl+U", QKeySequence(QStringLiteral("Ctrl+U"))},
        {ID_ADJUST_RED, "&Red/Cyan\tCtrl+R", QKeySequence(QStringLiteral("Ctrl+R"))},
        {ID_ADJUST_GREEN, "&Green/Magenta\tCtrl+G", QKeySequence(QStringLiteral("Ctrl+G"))},
        {ID_ADJUST_BLUE, "&Blue/Yellow\tCtrl+B", QKeySequence(QStringLiteral("Ctrl+B"))},
    };
    return commands;
}

CImageCorrectDlg::CImageCorrectDlg(CTheDocument* document)
    : m_document(document)
{
}

CImageCorrectDlg::~CImageCorrectDlg()
{
    // The bar may have been made without a document, so the pointer is tested here as it is in
    // Create.
    if (m_document)
        m_document->Disconnect(this);
}

// The order matters: the controls must exist before the spins are hidden or shown and before
// OnJobClosed fills and disables them, and the document is connected only once an event would find
// them in place.
bool CImageCorrectDlg::Create(QWidget* parentFrame, Qt::DockWidgetAreas style, int id)
{
    setParent(parentFrame);
    setWindowTitle(LoadStringResource(IDS_IMAGE_CORRECTIONS));
    setObjectName(QStringLiteral("ImageCorrections"));
    setAllowedAreas(style);
    SetDialogItemId(this, id);
    MakeControls();

    // The option is read once, here, and applies to all the spins together; the fields stay usable
    // without them.
    const bool spins = GetOptions().ShowCorrectionButtons;
    for (const auto& [spinId, spin] : m_spins)
        spin->setVisible(spins);

    if (m_document)
        m_document->Connect(this);
    // Starts in the state of a closed job, neutral and disabled, until a new or open event
    // arrives.
    OnJobClosed();
    return true;
}

// Builds a popup whose actions carry their command id as data. A choice is dispatched to the bar
// itself, and the state of each action is brought up to date when the menu is about to show, so
// nothing has to refresh the menus when the selection or the job changes.
QMenu* CImageCorrectDlg::MakeMenu(const std::vector<std::pair<unsigned int, const char*>>& entries)
{
    auto* menu = new QMenu(this);
    for (const auto& [id, text] : entries) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setData(id);
        // The init capture copies the id: the entries are gone by the time an action is triggered,
        // and C++17 does not let a lambda capture a structured binding by its plain name.
        connect(action, &QAction::triggered, this, [this, id = id] { DispatchCommand(*this, id); });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions())
            UpdateCommandAction(*this, action, menu);
    });
    return menu;
}

// Builds the whole bar and fills m_fields, m_spins and m_buttons, keyed by control id. Other
// methods index these maps without testing the result, so each id they use must be registered
// here.
void CImageCorrectDlg::MakeControls()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);

    // Makes a button and registers it in m_buttons, which is how the reset connections further
    // down and EnableEdits find it. With a menu given, a click opens the menu at once.
    const auto button = [this](QWidget* parent, int id, int bitmap, QMenu* menu) {
        auto* made = new CButtonST(parent);
        SetDialogItemId(made, id);
        made->SetBitmap(CorrectionBarBitmap(bitmap));
        if (menu) {
            made->setMenu(menu);
            made->setPopupMode(QToolButton::InstantPopup);
        }
        m_buttons[id] = made;
        return made;
    };

    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(new QLabel(QStringLiteral("View"), body));
    m_viewList = new CMenuList(body);
    SetDialogItemId(m_viewList, IDC_VIEW_LIST);
    m_viewList->setMinimumWidth(90);
    // The list reports more through this signal than a choice, so other codes are passed over.
    connect(m_viewList, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            OnViewChanged();
    });
    viewRow->addWidget(m_viewList, 1);
    viewRow->addWidget(button(body, IDC_VIEW_MENU, 158,
                              MakeMenu({{ID_VIEW_ADD, "&Add new ..."}, {ID_VIEW_REMOVE, "&Remove"},
                                        {ID_VIEW_RENAME, "Re&name"}})));
    column->addLayout(viewRow);

    // Builds one titled box: a row of label, field and spin for each definition, then a row of
    // buttons. It is generic because the field tables differ in length. All fields of a box share
    // one change handler, so an edit to any of them is reported for the group and not for the
    // single field.
    const auto group = [&](const char* title, const auto& fields, int reset, int menuButton, QMenu* menu,
                           void (CImageCorrectDlg::*changed)()) {
        auto* box = new QGroupBox(QString::fromLatin1(title), body);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 4, 4, 4);
        int row = 0;
        for (const FieldDef& def : fields) {
            auto* label = new QLabel(box);
            QPixmap picture = QPixmap::fromImage(CorrectionBarBitmap(def.label));
            // The label pictures mark their background with this colour; the mask makes those
            // pixels transparent so that the box shows through.
            picture.setMask(picture.createMaskFromColor(QColor(255, 0, 254)));
            label->setPixmap(picture);
            wcSliderButton* field = def.percent ? new wcSliderButton_Percent(box) : new wcSliderButton(box);
            SetDialogItemId(field, def.id);
            field->SetRange(def.minimum, def.maximum, true);
            field->setMinimumWidth(70);
            // ShowValues sets m_showing while it fills the fields. Without this test, values shown
            // for a newly selected image could be taken for edits by the user and handled as
            // changes.
            connect(field, &wcSliderButton::sliderChanged, this, [this, changed] {
                if (!m_showing)
                    (this->*changed)();
            });
            auto* spin = new CCorrectionSpin(box);
            SetDialogItemId(spin, def.spin);
            spin->SetBuddy(field);
            m_fields[def.id] = field;
            m_spins[def.spin] = spin;
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row, 1);
            grid->addWidget(spin, row, 2);
            ++row;
        }
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(button(box, reset, 159, nullptr));
        buttons->addWidget(button(box, menuButton, 158, menu));
        // After the loop the row index stands one past the last field: the crop box has fields in
        // rows 0 to 2, and its buttons go in row 3 across all three columns.
        grid->addLayout(buttons, row, 0, 1, 3);
        column->addWidget(box);
    };
    group("Crop/Scale", kCropFields, IDC_CROP_RESET, IDC_CROP_MENU,
          MakeMenu({{ID_CROP_APPLY_NEXT, "Apply to &next"}, {ID_CROP_APPLY_REST, "Apply to &rest"},
                    {ID_CROP_APPLY_ALL, "Apply to &all"}, {ID_CROP_APPLY_NEW, "Apply to ne&w"}}),
          &CImageCorrectDlg::OnCropChange);
    group("Rotation", kRotationFields, IDC_ROTATION_RESET, IDC_ROTATION_MENU,
          MakeMenu({{ID_ROTATION_APPLY_NEXT, "Apply to &next"}, {ID_ROTATION_APPLY_REST, "Apply to &rest"},
                    {ID_ROTATION_APPLY_ALL, "Apply to &all"}}),
          &CImageCorrectDlg::OnRotationChange);
    group("Color", kColorFields, IDC_COLOR_RESET, IDC_COLOR_MENU,
          MakeMenu({{ID_COLOR_APPLY_NEXT, "Apply to &next"}, {ID_COLOR_APPLY_REST, "Apply to &rest"},
                    {ID_COLOR_APPLY_ALL, "Apply to &all"}, {ID_COLOR_APPLY_NEW, "Apply to ne&w"}}),
          &CImageCorrectDlg::OnColorChange);
    column->addStretch(1);

    connect(m_buttons[IDC_CROP_RESET], &QToolButton::clicked, this, [this] { OnCropReset(); });
    connect(m_buttons[IDC_ROTATION_RESET], &QToolButton::clicked, this, [this] { OnRotationReset(); });
    connect(m_buttons[IDC_COLOR_RESET], &QToolButton::clicked, this, [this] { OnColorReset(); });
    setWidget(body);

    // This has to stay last: findChildren returns only the widgets that exist now, so a control
    // added to the body afterwards would not pass its keys to eventFilter.
    body->installEventFilter(this);
    for (QWidget* child : body->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Gives null for an id that is not a field's. The lookup uses find because operator[] would add an
// empty entry to the map, which the loops over all fields would then dereference; the spin and
// button lookups do the same.
wcSliderButton* CImageCorrectDlg::GetField(int controlId) const
{
    const auto found = m_fields.find(controlId);
    return found == m_fields.end() ? nullptr : found->second;
}

QWidget* CImageCorrectDlg::GetSpin(int controlId) const
{
    const auto found = m_spins.find(controlId);
    return found == m_spins.end() ? nullptr : found->second;
}

CButtonST* CImageCorrectDlg::GetButton(int controlId) const
{
    const auto found = m_buttons.find(controlId);
    return found == m_buttons.end() ? nullptr : found->second;
}

// --- Events -----------------------------------------------------------------------------------

bool CImageCorrectDlg::OnEvent(EventSource*, Event& event)
{
    // A new job and an opened one are treated alike: the views are loaded again and nothing is
    // selected.
    if (IsEventOf<FileNewEvent>(event) || IsEventOf<FileOpenEvent>(event)) {
        OnJobOpened();
    } else if (IsEventOf<FileCloseEvent>(event)) {
        OnJobClosed();
    } else if (IsEventOf<ImageSelectionChangeEvent>(event)) {
        // The change event itself is not read for the images. The bar fires a request, and whoever
        // answers it fills in the kind and the ids before Fire returns; any kind other than one or
        // several images clears the selection.
        ImageSelectionRequestEvent request;
        m_document->Fire(request);
        if (request.Kind == kOneImage)
            SelectImage(request.ImageID);
        else if (request.Kind == kSeveralImages)
            SelectImages(request.ImageIDs);
        else
            SelectNothing();
    } else if (IsEventOf<ImageCropScaleChangeEvent>(event) || IsEventOf<ImageRotationChangeEvent>(event)
               || IsEventOf<ImageColorCorrectChangeEvent>(event)) {
        // The cast holds for the three event types tested above; a type added to that condition
        // must derive from ImageEvent too.
        const CObjectID& image = static_cast<const ImageEvent&>(event).ImageID;
        // Only the single selected image is followed. With several selected the fields do not show
        // any one image's values, so a change to one of them must not overwrite what is shown;
        // while m_busy is set, changes are passed over as well.
        if (m_busy || m_selectionMode != kOneImage || image != m_singleImageId)
            return true;
        if (IsEventOf<ImageCropScaleChangeEvent>(event))
            ShowCropScale(m_document->GetImageView(image, m_currentViewId));
        else if (IsEventOf<ImageRotationChangeEvent>(event))
            rotationValue = m_document->GetImageRotation(image) / -5;
        else
            SetFieldColors(m_document->GetImageColorCorrection(image));
        // Only the members of the changed group were renewed, yet all fields are written; the
        // other members must therefore still match what their fields show.
        ShowValues();
    } else if (IsEventOf<ImageDoColorCorrectEvent>(event)) {
        const auto& step = static_cast<const ImageDoColorCorrectEvent&>(event);
        StepColor(step.Component, step.Step);
    } else if (IsEventOf<ImageViewRequestEvent>(event)) {
        // The answer goes back inside the event, so the sender reads the chosen view from it after
        // firing.
        static_cast<ImageViewRequestEvent&>(event).ViewID = FormatStringValue(m_viewList->GetValue());
    }
    return true;
}

void CImageCorrectDlg::OnJobOpened()
{
    m_jobOpen = true;
    ReloadImageViews(CObjectID());
    m_buttons[IDC_VIEW_MENU]->setEnabled(true);
    // Editing stays off until a selection event brings an image.
    SelectNothing();
}

// Also called from Create to set the first state, so it may rely on the controls but not on a job
// having been open.
void CImageCorrectDlg::OnJobClosed()
{
    m_jobOpen = false;
    // With the view id empty, OnCmdMsg reports removing and renaming a view as disabled.
    m_currentViewId.clear();
    m_currentViewCode.clear();
    m_viewList->RemoveAll();
    m_viewList->update();
    m_viewList->setEnabled(false);
    m_buttons[IDC_VIEW_MENU]->setEnabled(false);
    SelectNothing();
}

// --- Selection ----------------------------------------------------------------------------------

void CImageCorrectDlg::ShowNeutral()
{
    // The size field shows a percentage, so its neutral value is 100, a scale of 1.0, while the
    // offsets and the rotation rest at 0. The neutral colours are those of a default
    // CColorCorrection.
    size = 100;
    offsetX = 0;
    offsetY = 0;
    rotationValue = 0;
    SetFieldColors(CColorCorrection());
    ShowValues();
}

// Keeps the flag and the controls in step. The flag is needed as well because the menu entries are
// not controls of the bar: OnCmdMsg answers for their state from it.
void CImageCorrectDlg::EnableEdits(bool enable)
{
    m_editsEnabled = enable;
    for (const auto& [id, field] : m_fields)
        field->setEnabled(enable);
    for (const auto& [id, spin] : m_spins)
        spin->setEnabled(enable);
    // The view menu button is left out on purpose of this list, since it depends on an open job
    // and not on a selected image.
    for (const int id : {IDC_COLOR_RESET, IDC_CROP_RESET, IDC_CROP_MENU, IDC_COLOR_MENU, IDC_ROTATION_RESET,
                         IDC_ROTATION_MENU})
        m_buttons[id]->setEnabled(enable);
}

// The mode, the single id and the list change together: the single id is filled only for one
// image, the list only for several.
void CImageCorrectDlg::SelectNothing()
{
    m_selectionMode = kNothing;
    m_singleImageId.clear();
    m_imageList.clear();
    ShowNeutral();
    EnableEdits(false);
}

void CImageCorrectDlg::SelectImage(const CObjectID& image)
{
    // A blank image has nothing to correct, so it counts as no selection and the edits are
    // switched off.
    if (m_document->IsBlankImage(image)) {
        SelectNothing();
        return;
    }
    m_selectionMode = kOneImage;
    m_singleImageId = image;
    m_imageList.clear();
    ShowCropScale(m_document->GetImageView(image, m_currentViewId));
    // Division by -5 turns stored units into field steps and reverses the sign, as the rotation
    // change event does; both places must use the same factor.
    rotationValue = m_document->GetImageRotation(image) / -5;
    SetFieldColors(m_document->GetImageColorCorrection(image));
    ShowValues();
    EnableEdits(true);
}

void CImageCorrectDlg::SelectImages(const QList<CObjectID>& images)
{
    // Shows neutral values instead of those of any one image, and records for each image the
    // stored crop, colours and rotation it has at this moment.
    m_selectionMode = kSeveralImages;
    m_singleImageId.clear();
    m_imageList = images;
    ShowNeutral();
    for (const CObjectID& image : images) {
        // Adds an entry or overwrites the one from an earlier selection, so for the images now
        // selected the originals are those of the latest selection.
        ORIGINAL& original = m_originals[image];
        original.cropScale = m_document->GetImageView(image, m_currentViewId);
        original.colorCorrection = m_document->GetImageColorCorrection(image);
        original.rotation = m_document->GetImageRotation(image);
    }
    EnableEdits(true);
}

// Takes the current selection again, so that the values are read afresh from the document, for
// instance under another current view. For several images the recorded originals are renewed too.
void CImageCorrectDlg::Reselect()
{
    // The id and the list are passed as copies: the methods called take references and clear or
    // assign these very members, which would change their argument while it is in use.
    if (m_selectionMode == kOneImage)
        SelectImage(CObjectID(m_singleImageId));
    else if (m_selectionMode == kSeveralImages)
        SelectImages(QList<CObjectID>(m_imageList));
    else
        SelectNothing();
}

// --- Fields --------------------------------------------------------------------------------------

void CImageCorrectDlg::ShowCropScale(const ImageCropScale& crop)
{
    // Only the members are set; the fields change when ShowValues runs. A scale of 1.25 becomes
    // 125.
    size = Hundredths(crop.Scale);
    offsetX = Hundredths(crop.CropX);
    // The vertical offset has the opposite sign to the stored crop: a CropY of 0.1 shows as -10,
    // and FieldCropScale turns it back.
    offsetY = Hundredths(-crop.CropY);
}

// FieldColors is the exact reverse. A colour component added to one must be added to the other,
// and to ShowValues and ReadValues, or it is lost between image and fields.
void CImageCorrectDlg::SetFieldColors(const CColorCorrection& colors)
{
    red = colors.Red;
    green = colors.Green;
    blue = colors.Blue;
    intensity = colors.Intensity;
    contrast = colors.Contrast;
    saturation = colors.Saturation;
}

CColorCorrection CImageCorrectDlg::FieldColors() const
{
    CColorCorrection colors;
    colors.Red = red;
    colors.Green = green;
    colors.Blue = blue;
    colors.Intensity = intensity;
    colors.Contrast = contrast;
    colors.Saturation = saturation;
    return colors;
}

bool CImageCorrectDlg::FieldCropScale(ImageCropScale& crop) const
{
    // The members can lie outside the fields' ranges, because ShowCropScale takes whatever is
    // stored: a scale of 6.0 gives 600, which is refused here.
    if (size < 15 || size > 500 || offsetX < -150 || offsetX > 150 || offsetY < -150 || offsetY > 150)
        return false;
    crop = ImageCropScale(offsetX / 100.0, -offsetY / 100.0, size / 100.0);
    return true;
}

// Merges the fields into the stored crop, replacing only the parts whose shown number differs.
// With a stored scale of 1.2345 the field shows 123; if the user changes only the X offset, the
// scale stays 1.2345 and does not become 1.23. One part out of range refuses the whole crop.
bool CImageCorrectDlg::TypedCropScale(const ImageCropScale& stored, ImageCropScale& crop) const
{
    ImageCropScale fields;
    if (!FieldCropScale(fields))
        return false;
    // A field shows its value cut to hundredths: taking it back unchanged would move a value
    // the user never touched.
    crop = stored;
    if (offsetX != Hundredths(stored.CropX))
        crop.CropX = fields.CropX;
    // The comparison is made with the sign the field shows, exactly as ShowCropScale computed it;
    // otherwise an untouched offset would look changed.
    if (offsetY != Hundredths(-stored.CropY))
        crop.CropY = fields.CropY;
    if (size != Hundredths(stored.Scale))
        crop.Scale = fields.Scale;
    return true;
}

// Copies the members into the fields. The flag covers the whole loop, so that no change signalled
// halfway is handled while some fields still hold old values.
void CImageCorrectDlg::ShowValues()
{
    m_showing = true;
    const std::pair<int, std::int32_t> values[] = {
        {IDC_SIZE, size},        {IDC_OFFSET_X, offsetX},         {IDC_OFFSET_Y, offsetY},
        {IDC_ROTATION, rotationValue}, {IDC_INTENSITY, intensity}, {IDC_CONTRAST, contrast},
        {IDC_SATURATION, saturation},  {IDC_RED, red},             {IDC_GREEN, green},
        {IDC_BLUE, blue},
    };
    for (const auto& [id, value] : values)
        m_fields[id]->SetValue(value);
    m_showing = false;
}

// The counterpart of ShowValues: it reads every field, not just the changed one, so afterwards all
// the members agree with what the bar shows.
void CImageCorrectDlg::ReadValues()
{
    size = m_fields[IDC_SIZE]->GetValue();
    offsetX = m_fields[IDC_OFFSET_X]->GetValue();
    offsetY = m_fields[IDC_OFFSET_Y]->GetValue();
    rotationValue = m_fields[IDC_ROTATION]->GetValue();
    intensity = m_fields[IDC_INTENSITY]->GetValue();
    contrast = m_fields[IDC_CONTRAST]->GetValue();
    saturation = m_fields[IDC_SATURATION]->GetValue();
    red = m_fields[IDC_RED]->GetValue();
    green = m_fields[IDC_GREEN]->GetValue();
    blue = m_fields[IDC_BLUE]->GetValue();
}

// Selects the whole number so that typing replaces it. The id must be that of a field, since the
// map lookup is not tested; the key and command tables hold only such ids.
void CImageCorrectDlg::FocusField(int controlId)
{
    wcSliderButton* field = m_fields[controlId];
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

// --- Keys and commands -------------------------------------------------------------------------

bool CImageCorrectDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key before the control sees it; anything else goes on to the dock
    // widget's own filter.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDockWidget::eventFilter(watched, event);
}

bool CImageCorrectDlg::PreTranslateMessage(const QKeyEvent& key)
{
    // A field being typed in keeps its own selecting, copying, pasting and undoing.
    if (key.type() != QEvent::KeyPress || IsKeyOfFocusedEdit(key))
        return false;
    // The document's listeners get the key before the bar does, so one that marks it as handled
    // keeps the focus from moving.
    MessageEvent message(key);
    if (m_document)
        m_document->Fire(message);
    if (message.Handled)
        return true;
    // Only the key code is compared, so a key pressed with a modifier matches the same entry as
    // the bare key.
    for (const FocusKey& focus : kFocusKeys) {
        if (focus.key == key.key()) {
            FocusField(focus.field);
            return true;
        }
    }
    return false;
}

// Serves two purposes: with a ui it reports whether the command is available, without one it runs
// the command. True means that the id belongs to the bar, even if it is disabled; false leaves the
// command to others.
bool CImageCorrectDlg::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    for (const FocusCommand& focus : kFocusCommands) {
        if (focus.command == id) {
            // A state query is claimed without setting any state, so the bar does not disable the
            // focus commands when no image is selected.
            if (!ui)
                FocusField(focus.field);
            return true;
        }
    }
    // Removing and renaming need a view to act on, while adding needs only an open job.
    const bool viewCurrent = m_jobOpen && !m_currentViewId.isEmpty();
    // One row ties a command to its condition and its method, so the query and the run cannot
    // drift apart. The condition is worked out on each call from the present state.
    const struct {
        unsigned int id;
        bool enabled;
        void (CImageCorrectDlg::*run)();
    } commands[] = {
        {IDC_CROP_RESET, m_editsEnabled, &CImageCorrectDlg::OnCropReset},
        {IDC_ROTATION_RESET, m_editsEnabled, &CImageCorrectDlg::OnRotationReset},
        {IDC_COLOR_RESET, m_editsEnabled, &CImageCorrectDlg::OnColorReset},
        {ID_CROP_APPLY_NEW, m_editsEnabled, &CImageCorrectDlg::ApplyCropToNew},
        {ID_COLOR_APPLY_NEW, m_editsEnabled, &CImageCorrectDlg::ApplyColorToNew},
        {ID_VIEW_ADD, m_jobOpen, &CImageCorrectDlg::OnViewAdd},
        {ID_VIEW_REMOVE, viewCurrent, &CImageCorrectDlg::OnViewRemove},
        {ID_VIEW_RENAME, viewCurrent, &CImageCorrectDlg::OnViewRename},
    };
    for (const auto& command : commands) {
        if (command.id != id)
            continue;
        // The condition only answers the query; the run below does not look at it.
        if (ui)
            ui->Enable(command.enabled);
        else
            (this->*command.run)();
        return true;
    }
    // The three apply methods are shared by their groups; the set type says whether the values go
    // to the next image, the rest or all. These commands share one condition, so the table has no
    // column for it.
    const struct {
        unsigned int id;
        void (CImageCorrectDlg::*apply)(std::int32_t);
        std::int32_t setType;
    } applies[] = {
        {ID_CROP_APPLY_NEXT, &CImageCorrectDlg::ApplyCropTo, ImageSetRequestEvent::Next},
        {ID_CROP_APPLY_REST, &CImageCorrectDlg::ApplyCropTo, ImageSetRequestEvent::Rest},
        {ID_CROP_APPLY_ALL, &CImageCorrectDlg::ApplyCropTo, ImageSetRequestEvent::All},
        {ID_ROTATION_APPLY_NEXT, &CImageCorrectDlg::ApplyRotationTo, ImageSetRequestEvent::Next},
        {ID_ROTATION_APPLY_REST, &CImageCorrectDlg::ApplyRotationTo, ImageSetRequestEvent::Rest},
        {ID_ROTATION_APPLY_ALL, &CImageCorrectDlg::ApplyRotationTo, ImageSetRequestEvent::All},
        {ID_COLOR_APPLY_NEXT, &CImageCorrectDlg::ApplyColorTo, ImageSetRequestEvent::Next},
        {ID_COLOR_APPLY_REST, &CImageCorrectDlg::ApplyColorTo, ImageSetRequestEvent::Rest},
        {ID_COLOR_APPLY_ALL, &CImageCorrectDlg::ApplyColorTo, ImageSetRequestEvent::All},
    };
    for (const auto& apply : applies) {
        if (apply.id != id)
            continue;
        if (ui)
            ui->Enable(m_editsEnabled);
        else
            (this->*apply.apply)(apply.setType);
        return true;
    }
    // These are the buttons that open the menus. There is nothing to run, as the button pops up
    // its menu itself, but their ids are claimed so that their state can be reported.
    if (id == IDC_CROP_MENU || id == IDC_ROTATION_MENU || id == IDC_COLOR_MENU || id == IDC_VIEW_MENU) {
        if (ui)
            ui->Enable(id == IDC_VIEW_MENU ? m_jobOpen : m_editsEnabled);
        return true;
    }
    return false;
}
