/*
 * Shows the frame of the one selected element, or the extent of the selected page, in editable
 * fields and writes the edited values back. Design events arrive in OnEvent, which fills or clears
 * the bar; edits mark the geometry as pending until OnApply sends it to the element or page,
 * depending on m_mode. Filling a field raises the same signals as typing in it, so m_showing is
 * set around every fill and the edit handlers ignore what happens meanwhile. The nudge fields take
 * a separate path: they have their own unit, and typing in them goes straight to the designer
 * settings.
 */
#include "design/geometrybar.h"

#include "design/designeditevents.h"
#include "design/designlog.h"
#include "design/editors/elementcalls.h"
#include "document/templates/designevents.h"
#include "document/templates/designsizepresets.h"
#include "document/templates/designtemplate.h"
#include "foundation/errors/errorbox.h"
#include "foundation/graphics/designersettings.h"
#include "imaging/units.h"
#include "oleauto/variantvalue.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// The same range that DegreesOfTurn returns, so every stored rotation can be shown.
constexpr int kAngleMinimum = -180;
constexpr int kAngleMaximum = 179;
// Field widths in dialog units.
constexpr int kUnitsWidthUnits = 40;
constexpr int kLengthWidthUnits = 36;
constexpr int kAngleWidthUnits = 40;
constexpr int kNudgeWidthUnits = 28;

// StepToInches and StepToMillimetres round to these same two and one decimals, so a change here
// has to be made there as well.
int Decimals(std::int32_t unit)
{
    switch (unit) {
    case qyvImage::kUnitAbstract:
    case qyvImage::kUnitInches: return 2;
    case qyvImage::kUnitRelative:
    case qyvImage::kUnitMillimetres: return 1;
    default: return 0;
    }
}

// A field's number; a text that is no number counts as 0, as an empty field does.
double FieldNumber(const QLineEdit& field)
{
    return field.text().trimmed().toDouble();
}

QString StepText(double step)
{
    // Drops trailing zeros, so a step of 0.50 shows as 0.5; at most six significant digits are
    // shown.
    return QString::asprintf("%g", step);
}

// A step turned into the other physical unit, rounded to what that unit shows.
double StepToInches(double millimetres)
{
    // Adding a half and cutting off rounds steps that are not negative: 10 mm is about 0.3937
    // inch, 39.37 becomes 39.87, and the result is 0.39.
    return std::trunc(static_cast<float>(qyvImage::ConvertUnits(millimetres, qyvImage::kUnitMillimetres, qyvImage::kUnitInches)) * 100.0 + 0.5)
           / 100.0;
}

double StepToMillimetres(double inches)
{
    // Going back does not restore the exact step: 0.39 inch is 9.906 mm, which gives 9.9 and not
    // 10.
    return std::trunc(static_cast<float>(qyvImage::ConvertUnits(inches, qyvImage::kUnitInches, qyvImage::kUnitMillimetres)) * 10.0 + 0.5)
           / 10.0;
}

// The values NudgeAbsoluteUnits is compared with and set to; they are separate from the kUnit
// constants of the frames.
constexpr int kNudgeInInches = 0;
constexpr int kNudgeInMillimetres = 1;

// The keyboard's nudge step as the unit kind measures it; none for units without one.
std::pair<double, double> NudgeForUnit(std::int32_t unit)
{
    // Inches and millimetres share one stored step together with the unit it was entered in, and
    // the conversion happens here on reading. An unknown stored unit gives a step of 0.
    const DesignerSettings& settings = TheDesignerSettings();
    switch (unit) {
    case qyvImage::kUnitAbstract: return {settings.NudgeAbstractX, settings.NudgeAbstractY};
    case qyvImage::kUnitInches:
        if (settings.NudgeAbsoluteUnits == kNudgeInInches)
            return {settings.NudgeAbsoluteX, settings.NudgeAbsoluteY};
        if (settings.NudgeAbsoluteUnits == kNudgeInMillimetres)
            return {StepToInches(settings.NudgeAbsoluteX), StepToInches(settings.NudgeAbsoluteY)};
        return {0.0, 0.0};
    case qyvImage::kUnitMillimetres:
        if (settings.NudgeAbsoluteUnits == kNudgeInMillimetres)
            return {settings.NudgeAbsoluteX, settings.NudgeAbsoluteY};
        if (settings.NudgeAbsoluteUnits == kNudgeInInches)
            return {StepToMillimetres(settings.NudgeAbsoluteX), StepToMillimetres(settings.NudgeAbsoluteY)};
        return {0.0, 0.0};
    default: return {0.0, 0.0};
    }
}

PageExtent ExtentOf(IDesignElement* element)
{
    PageExtent extent;
    CheckCall(element->GetExtent(&extent));
    return extent;
}

template <class Widget> Widget* Sized(Widget* widget, int id, int widthUnits)
{
    SetDialogItemId(widget, id);
    // A horizontal dialog unit is a quarter of the base width: with a base width of 8 pixels, 36
    // units make 72 pixels.
    widget->setFixedWidth(widthUnits * DialogBaseUnits().width() / 4);
    return widget;
}

} // namespace

QString FormatLength(double value, std::int32_t unit)
{
    const int decimals = Decimals(unit);
    const QString text = QString::asprintf("%.*f", decimals, value);
    // "-0.00" reads back as zero; it is shown as the zero it is.
    return text.toDouble() == 0.0 ? QString::asprintf("%.*f", decimals, 0.0) : text;
}

CDesignToolsDlg::CDesignToolsDlg(QWidget* parent)
    : QWidget(parent)
    , CDesignUser(nullptr)
    , m_units(Sized(new CMenuList(this), IDC_UNITS, kUnitsWidthUnits))
    , m_left(Sized(new QLineEdit(this), IDC_LEFT, kLengthWidthUnits))
    , m_top(Sized(new QLineEdit(this), IDC_TOP, kLengthWidthUnits))
    , m_width(Sized(new QLineEdit(this), IDC_WIDTH, kLengthWidthUnits))
    , m_height(Sized(new QLineEdit(this), IDC_HEIGHT, kLengthWidthUnits))
    , m_angle(Sized(new wcSliderButton_Degrees(this), IDC_ANGLE, kAngleWidthUnits))
    , m_apply(new QPushButton(QStringLiteral("Apply"), this))
    , m_nudgeX(Sized(new QLineEdit(this), IDC_NUDGE_X, kNudgeWidthUnits))
    , m_nudgeY(Sized(new QLineEdit(this), IDC_NUDGE_Y, kNudgeWidthUnits))
{
    setObjectName(QStringLiteral("designToolsBar"));
    SetDialogItemId(m_apply, IDC_APPLY);
    m_units->setAccessibleName(QStringLiteral("units"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(m_units);
    row->addWidget(new QLabel(QStringLiteral("Offset"), this));
    row->addWidget(m_left);
    row->addWidget(m_top);
    row->addWidget(new QLabel(QStringLiteral("Size"), this));
    row->addWidget(m_width);
    row->addWidget(m_height);
    row->addWidget(new QLabel(QStringLiteral("Angle"), this));
    row->addWidget(m_angle);
    row->addWidget(m_apply);
    row->addWidget(new QLabel(QStringLiteral("Nudge"), this));
    row->addWidget(m_nudgeX);
    row->addWidget(m_nudgeY);
    row->addStretch();

    m_angle->SetRange(kAngleMinimum, kAngleMaximum, true);
    m_angle->SetWrap(true);
    ShowAngle(0);

    // These signals also fire when the program sets the text; OnGeometryEdited tests m_showing
    // itself, while the nudge fields are tested in the lambda below.
    for (QLineEdit* field : {m_left, m_top, m_width, m_height}) {
        connect(field, &QLineEdit::textChanged, this, &CDesignToolsDlg::OnGeometryEdited);
    }
    for (QLineEdit* field : {m_nudgeX, m_nudgeY}) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!m_showing)
                OnNudgeEdited();
        });
    }
    // Every angle the user sets is applied at once, with the other fields as they stand.
    connect(m_angle, &wcSliderButton::sliderChanged, this, [this] {
        if (m_showing)
            return;
        // Set before applying, so that a failed call leaves the change marked as pending; only a
        // successful one clears it.
        m_pending = true;
        OnApply();
    });
    connect(m_apply, &QPushButton::clicked, this, &CDesignToolsDlg::OnApply);
    connect(m_units, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            OnUnitChange();
    });
    UpdateControls();
}

CDesignToolsDlg::~CDesignToolsDlg()
{
    // The base would disconnect too late for this class's OnDisconnect.
    SetProxy(nullptr);
}

// Covers the six text fields only; the angle, the unit list and any other id give null.
QLineEdit* CDesignToolsDlg::Field(int id) const
{
    switch (id) {
    case IDC_LEFT: return m_left;
    case IDC_TOP: return m_top;
    case IDC_WIDTH: return m_width;
    case IDC_HEIGHT: return m_height;
    case IDC_NUDGE_X: return m_nudgeX;
    case IDC_NUDGE_Y: return m_nudgeY;
    default: return nullptr;
    }
}

bool CDesignToolsDlg::OnEvent(EventSource*, Event& event)
{
    if (auto* selection = dynamic_cast<ImageCtlSelectionChange*>(&event))
        OnSelectionChange(selection->items);
    else if (auto* shown = dynamic_cast<ImageCtlSet*>(&event))
        OnPageShown(shown->page.Get());
    else if (dynamic_cast<DesignFileCloseEvent*>(&event))
        Clear();
    // Returned for every event, whether the bar used it or not.
    return false;
}

void CDesignToolsDlg::OnDisconnect(EventSource* source)
{
    // The elements belong to the template that goes; the bar must not keep them alive.
    Clear();
    CDesignUser::OnDisconnect(source);
}

void CDesignToolsDlg::Clear()
{
    m_element.Reset();
    m_parent.Reset();
    m_page.Reset();
    m_mode = kModeNone;
    // Matches no unit, so a unit change after this converts nothing.
    m_unit = -1;
    m_showing = true;
    // ShowAngle puts back the flag it found, so m_showing is still set for the loop below. The
    // nudge fields keep their text.
    ShowAngle(0);
    for (QLineEdit* field : {m_left, m_top, m_width, m_height})
        field->clear();
    m_showing = false;
    m_pending = false;
    UpdateControls();
}

void CDesignToolsDlg::OnSelectionChange(const std::vector<ComPtr<IImageParseItem>>& selection)
{
    // Geometry is shown for exactly one item; an empty selection, several items or a single null
    // item leave the bar blank.
    if (selection.size() != 1 || !selection.front()) {
        Clear();
        return;
    }
    IImageParseItem* item = selection.front().Get();
    ComPtr<IUnknown> object;
    CheckCall(item->GetObject(object.ReleaseAndGetAddressOf()));
    const ComPtr<IDesignElement> element = QueryElement<IDesignElement>(object.Get(), IID_IDesignElement);
    if (!element)
        ThrowComError(E_POINTER);
    // The parent decides the mode: an item with one is an element placed on a page, an item
    // without one is treated as the page itself.
    ComPtr<IImageParseItem> parentItem;
    CheckCall(item->GetParent(parentItem.ReleaseAndGetAddressOf()));
    if (parentItem) {
        ComPtr<IUnknown> parentObject;
        CheckCall(parentItem->GetObject(parentObject.ReleaseAndGetAddressOf()));
        const ComPtr<IDesignPage> parent = QueryElement<IDesignPage>(parentObject.Get(), IID_IDesignPage);
        if (!parent)
            ThrowComError(E_POINTER);
        SelectElement(element.Get(), parent.Get());
    } else {
        SelectPage(element.Get());
    }
    UpdateControls();
}

void CDesignToolsDlg::FillUnits(bool abstract, std::int32_t current)
{
    // Abstract units stand alone in the list because OnUnitChange converts only between inches and
    // millimetres.
    m_units->RemoveAll();
    if (abstract) {
        m_units->AddItem(qyvImage::kUnitAbstract, LoadStringResource(IDS_UNIT_ABSTRACT));
    } else {
        m_units->AddItem(qyvImage::kUnitInches, QStringLiteral("inch"));
        m_units->AddItem(qyvImage::kUnitMillimetres, QStringLiteral("mm"));
    }
    m_units->SetValue(current);
    m_units->update();
}

void CDesignToolsDlg::SelectElement(IDesignElement* element, IDesignPage* parent)
{
    m_page.Reset();
    m_element = ComPtr<IDesignElement>(element);
    m_parent = ComPtr<IDesignPage>(parent);
    m_mode = kModeElement;
    const ComPtr<IDesignElement> parentElement = QueryElement<IDesignElement>(parent, IID_IDesignElement);
    if (!parentElement)
        ThrowComError(E_POINTER);
    qyvImage::TQyvFrame frame;
    CheckCall(parent->GetChildFrame(oleauto::Variant::FromUnknown(element).get(), &frame));
    // The parent's extent decides which units are offered, while the frame's own unit decides
    // which of them is current.
    FillUnits(ExtentOf(parentElement.Get()).unit == qyvImage::kUnitAbstract, frame.unit);
    ShowFrame(frame);
}

void CDesignToolsDlg::ShowFrame(const qyvImage::TQyvFrame& frame)
{
    m_showing = true;
    m_unit = frame.unit;
    // The frame stores its centre and the bar shows the low edge: x 5 with width 4 shows as 3. The
    // rotation is left out, so this is the edge of the unturned frame.
    m_left->setText(FormatLength(frame.x - frame.width / 2.0, m_unit));
    m_top->setText(FormatLength(frame.y - frame.height / 2.0, m_unit));
    m_width->setText(FormatLength(frame.width, m_unit));
    m_height->setText(FormatLength(frame.height, m_unit));
    ShowAngle(DegreesOfTurn(static_cast<float>(frame.rotation)));
    m_nudgeUnit = frame.unit;
    ShowNudge(NudgeForUnit(m_nudgeUnit));
    m_showing = false;
    m_pending = false;
}

void CDesignToolsDlg::ShowAngle(int degrees)
{
    // The previous value is restored rather than set to false, so the function can be called from
    // a fill that is already under way without ending its protection.
    const bool showing = std::exchange(m_showing, true);
    m_angle->SetValue(degrees);
    m_showing = showing;
}

void CDesignToolsDlg::ShowNudge(std::pair<double, double> step)
{
    const bool showing = std::exchange(m_showing, true);
    m_nudgeX->setText(StepText(step.first));
    m_nudgeY->setText(StepText(step.second));
    m_showing = showing;
}

void CDesignToolsDlg::SelectPage(IDesignElement* page)
{
    m_element.Reset();
    m_parent.Reset();
    m_page = ComPtr<IDesignElement>(page);
    m_mode = kModePage;
    const PageExtent extent = ExtentOf(page);
    const CDesign* design = GetDesign();
    // A page has no parent to ask, so the design's coordinate space decides. Without a design the
    // physical units are offered.
    FillUnits(design && design->GetCoordinateSpace() == kCoordinatesAbstract, extent.unit);
    m_showing = true;
    m_unit = extent.unit;
    // A page has no offset; OnUnitChange relies on these fields being empty and skips them.
    m_left->clear();
    m_top->clear();
    m_width->setText(FormatLength(extent.width, m_unit));
    m_height->setText(FormatLength(extent.height, m_unit));
    ShowAngle(0);
    m_nudgeUnit = extent.unit;
    ShowNudge(NudgeForUnit(m_nudgeUnit));
    m_showing = false;
    m_pending = false;
    UpdateControls();
}

void CDesignToolsDlg::OnPageShown(IDesignPage* page)
{
    const ComPtr<IDesignElement> element = QueryElement<IDesignElement>(page, IID_IDesignElement);
    // A null page arrives here too, since QueryElement answers null for it. Only the nudge fields
    // are emptied; the geometry fields follow the selection instead.
    if (!element) {
        m_showing = true;
        m_nudgeX->clear();
        m_nudgeY->clear();
        m_showing = false;
        return;
    }
    const PageExtent extent = ExtentOf(element.Get());
    m_nudgeUnit = extent.unit;
    auto [x, y] = NudgeForUnit(m_nudgeUnit);
    // A step the page cannot hold would push every nudged element off it.
    if (x < 0.0 || x > extent.width)
        x = extent.width;
    // Each axis is limited by itself: a step of 2 on a page 1.5 high shows 1.5 here and leaves the
    // horizontal step alone.
    if (y < 0.0 || y > extent.height)
        y = extent.height;
    // The limited step is only shown. ShowNudge sets m_showing, so OnNudgeEdited does not run and
    // the stored settings keep the full step.
    ShowNudge({x, y});
}

void CDesignToolsDlg::OnGeometryEdited()
{
    if (m_showing)
        return;
    m_pending = true;
    UpdateControls();
}

void CDesignToolsDlg::OnNudgeEdited()
{
    // Steps are stored without a sign, so a typed -0.5 is kept as 0.5, and an emptied field is
    // stored as 0.
    const double x = std::fabs(FieldNumber(*m_nudgeX));
    const double y = std::fabs(FieldNumber(*m_nudgeY));
    DesignerSettings& settings = TheDesignerSettings();
    switch (m_nudgeUnit) {
    case qyvImage::kUnitAbstract:
        settings.NudgeAbstractX = x;
        settings.NudgeAbstractY = y;
        break;
    case qyvImage::kUnitInches:
    case qyvImage::kUnitMillimetres:
        settings.NudgeAbsoluteX = x;
        settings.NudgeAbsoluteY = y;
        // Stored along with the step, because NudgeForUnit could not otherwise tell half an inch
        // from half a millimetre.
        settings.NudgeAbsoluteUnits = m_nudgeUnit == qyvImage::kUnitInches ? kNudgeInInches : kNudgeInMillimetres;
        break;
    default: break;
    }
}

void CDesignToolsDlg::OnUnitChange()
{
    const std::int32_t unit = m_units->GetValueInt();
    // Any other change, such as choosing the same unit again, leaves the numbers as they are.
    const bool toInches = m_unit == qyvImage::kUnitMillimetres && unit == qyvImage::kUnitInches;
    const bool toMillimetres = m_unit == qyvImage::kUnitInches && unit == qyvImage::kUnitMillimetres;
    if (toInches || toMillimetres) {
        m_showing = true;
        // Works on the shown text and not on the stored frame, so the value is rounded to the new
        // unit's decimals: 0.33 inch is 8.382 mm and becomes 8.4.
        const auto convert = [&](QLineEdit* field) {
            const double value = FieldNumber(*field);
            const auto converted = static_cast<float>(qyvImage::ConvertUnits(value, m_unit, unit));
            field->setText(FormatLength(converted, unit));
        };
        // An empty offset would be read as 0 and then appear as a real position, so it stays
        // empty.
        for (QLineEdit* field : {m_left, m_top}) {
            if (!field->text().isEmpty())
                convert(field);
        }
        convert(m_width);
        convert(m_height);
        const auto step = [&](QLineEdit* field) {
            const double value = FieldNumber(*field);
            return toInches ? StepToInches(value) : StepToMillimetres(value);
        };
        // Shown in the new unit without touching the settings, which keep the old step and unit
        // until the user types a new one.
        ShowNudge({step(m_nudgeX), step(m_nudgeY)});
        m_nudgeUnit = unit;
        m_showing = false;
    }
    // Updated last, because the conversion above still reads the old unit from m_unit. Nothing is
    // marked as pending by a unit change alone.
    m_unit = unit;
}

void CDesignToolsDlg::OnApply()
{
    // Reached from the button, from every angle change and from Return. m_pending is not tested,
    // so Return also applies fields nobody has edited, and without a selection nothing happens.
    if (m_mode == kModeElement)
        RunUnderStandardHandler([this] { ApplyElement(); });
    else if (m_mode == kModePage)
        RunUnderStandardHandler([this] { ApplyPage(); });
}

void CDesignToolsDlg::ApplyElement()
{
    qyvImage::TQyvFrame frame;
    frame.unit = m_units->GetValueInt();
    frame.width = FieldNumber(*m_width);
    frame.height = FieldNumber(*m_height);
    // The reverse of ShowFrame, and the reason the size is read first: left 3 with width 4 puts
    // the centre at 5.
    frame.x = FieldNumber(*m_left) + frame.width / 2.0;
    frame.y = FieldNumber(*m_top) + frame.height / 2.0;
    frame.rotation = TurnOfDegrees(m_angle->ReadValue());
    EventSource* events = GetProxy() ? GetProxy()->GetEventSource() : nullptr;
    if (events)
        events->Fire<DesignMultipleBegin>();
    // The view holds every change between the two events for one undo step: an end that
    // never came would leave it recording nothing any more.
    struct EndBatch {
        EventSource* events;
        // Also runs when one of the calls below throws, so a begin that was fired gets its end.
        ~EndBatch()
        {
            if (events)
                events->Fire<DesignMultipleEnd>();
        }
    } end{events};
    const oleauto::Variant key = oleauto::Variant::FromUnknown(m_element.Get());
    CheckCall(m_parent->SetChildFrame(key.get(), frame));
    // Passes the same frame again as the child's mapping; it is reached only when the frame itself
    // was accepted.
    CheckCall(m_parent->SetChildMapping(key.get(), MakeMappingRecord(kMappingByFrame, frame)));
    // A failing call above skips this, so the edit stays pending and can be applied again.
    m_pending = false;
    UpdateControls();
}

void CDesignToolsDlg::ApplyPage()
{
    // Without a design, or with one that is not resizable, the typed size is dropped silently.
    auto* design = dynamic_cast<CDesignInstance*>(GetDesign());
    if (!design || !design->IsResizable())
        return;
    // Holding its own reference keeps the page alive even if a call below leads to Clear, which
    // resets m_page.
    const ComPtr<IDesignElement> page = m_page;
    PageExtent extent;
    extent.unit = m_units->GetValueInt();
    extent.width = FieldNumber(*m_width);
    extent.height = FieldNumber(*m_height);
    const int version = GetVersion();
    // Pages that keep one size for both orientations are resized together, so that turning the
    // design does not bring back the old size.
    if (version == kVersionPrintable && design->HasOrientationPages(version) && design->OrientationPagesKeepSize()) {
        for (const ComPtr<IDesignPage>& side : {design->GetHorizontalPage(version, true), design->GetVerticalPage(version, true)}) {
            // A missing orientation page also ends up null here and is raised, before the shown
            // page has been changed.
            const ComPtr<IDesignElement> sideElement = QueryElement<IDesignElement>(side.Get(), IID_IDesignElement);
            if (!sideElement)
                ThrowComError(E_POINTER);
            CheckCall(sideElement->SetExtent(extent));
        }
    }
    CheckCall(page->SetExtent(extent));
    // Only a new design passes its size on as the preset for its kind; resizing an existing one
    // leaves the preset alone.
    if (version == kVersionPrintable && design->IsNew())
        SetDesignSizePreset(design->GetKind(), extent);
    m_pending = false;
    UpdateControls();
}

void CDesignToolsDlg::UpdateControls()
{
    const bool any = m_mode != kModeNone;
    const bool element = m_mode == kModeElement;
    const auto* design = dynamic_cast<const CDesignInstance*>(GetDesign());
    // Width and height can be edited for an element in any design, but for a page only in a
    // resizable one. The cast also gives null when there is no design.
    const bool resizable = m_mode == kModePage && design && design->IsResizable();
    m_units->setEnabled(any);
    m_nudgeX->setEnabled(any);
    m_nudgeY->setEnabled(any);
    m_left->setEnabled(element);
    m_top->setEnabled(element);
    m_angle->setEnabled(element);
    m_width->setEnabled(element || resizable);
    m_height->setEnabled(element || resizable);
    // Needs both a selection and an unapplied edit, so whoever changes m_mode or m_pending has to
    // call this afterwards.
    m_apply->setEnabled(any && m_pending);
}

// The edits leave Return to their parent, so every field of the bar ends up here.
void CDesignToolsDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnApply();
    // The base class ignores the key event, so Return also travels on to the bar's parent after it
    // has been applied.
    QWidget::keyPressEvent(event);
}
