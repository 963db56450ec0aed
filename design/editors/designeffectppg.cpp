/*
 * Edits one effect of a CDesignEffects on a form page and writes each edit straight back through
 * the pointers in its Binding. The four functions at the end describe drop shadow, outer glow,
 * inner glow and outline to the same class, so the effects object must outlive the page. Loading
 * fills the controls from the bound values; after that a change to a control ends in OnChange,
 * which stores the whole page and then calls the caller's callback. Lengths are edited as integers
 * in hundredths or tenths of the current unit, so the unit, its scale and the field ranges have to
 * change together. While m_loading is set, control signals store nothing.
 */
#include "design/editors/designeffectppg.h"

#include "design/editors/elementcalls.h"

#include "foundation/text/ddxtextint.h"
#include "imaging/units.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using qyvImage::kUnitAbstract;
using qyvImage::kUnitInches;
using qyvImage::kUnitMillimetres;
using qyvImage::kUnitRelative;

// The 360 whole degrees of one turn, each once: 180 is left out because it is the same direction
// as -180.
constexpr int kAngleMinimum = -180;
constexpr int kAngleMaximum = 179;

} // namespace

// Field steps per unit: 0.25 inch is edited as 25 and 2.5 mm also as 25. Loading multiplies by
// this and OnChange divides by it, so both must use the same unit.
int CDesignEffectPpg::ScaleOf(std::int32_t unit)
{
    switch (unit) {
    case kUnitAbstract:
    case kUnitRelative:
    case kUnitInches:
        return 100;
    case kUnitMillimetres:
        return 10;
    default:
        return 1;
    }
}

CDesignEffectPpg::CDesignEffectPpg(CDesignEffects& effects, Binding binding, std::function<void()> changed,
                                   QWidget* parent)
    : QWidget(parent)
    , m_effects(effects)
    , m_binding(std::move(binding))
    , m_changed(std::move(changed))
{
    auto* column = new QVBoxLayout(this);
    m_on = WithDialogItemId(new QCheckBox(tr("&On")), kEffectOnBoxId);
    column->addWidget(m_on);
    auto* form = new QFormLayout;
    m_opacity = WithDialogItemId(new wcSliderButton_Percent, kEffectOpacityId);
    form->addRow(tr("O&pacity:"), m_opacity);
    if (m_binding.angle) {
        m_angle = WithDialogItemId(new wcSliderButton_Degrees, kEffectAngleId);
        form->addRow(tr("&Angle:"), m_angle);
    }
    m_colour = WithDialogItemId(new CColourPicker, kEffectColourId);
    form->addRow(tr("&Color:"), m_colour);
    m_unitList = WithDialogItemId(new CMenuList, kEffectUnitListId);
    form->addRow(tr("&Unit:"), m_unitList);
    for (const LengthBinding& length : m_binding.lengths) {
        auto* edit = new wcSliderButton_Dimension;
        SetDialogItemId(edit, length.id);
        form->addRow(length.caption, edit);
        // The fallback integer is 0 only until OnInitDialog puts the loaded value there.
        m_lengths.push_back(Length{length, edit, 0});
        connect(edit, &QLineEdit::textChanged, this, &CDesignEffectPpg::OnChange);
    }
    // Joining the page's layout makes the form's widgets children of the page, which the
    // findChildren call in EnableControls depends on.
    column->addLayout(form);
    column->addStretch();
    // Numbers of a few digits: the controls need not run the page's width.
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("-00000\u00B0")) + 40;
    // The angle entry is null on pages whose binding has no angle.
    for (QWidget* control : std::initializer_list<QWidget*>{m_opacity, m_angle, m_colour, m_unitList}) {
        if (control)
            control->setMaximumWidth(2 * narrow);
    }
    for (const Length& length : m_lengths)
        length.edit->setMaximumWidth(2 * narrow);

    // clicked, unlike toggled, is not emitted by setChecked, so loading the box does not run this;
    // OnInitDialog calls EnableControls itself.
    connect(m_on, &QCheckBox::clicked, this, [this] {
        EnableControls();
        OnChange();
    });
    connect(m_opacity, &QLineEdit::textChanged, this, &CDesignEffectPpg::OnChange);
    if (m_angle)
        connect(m_angle, &QLineEdit::textChanged, this, &CDesignEffectPpg::OnChange);
    connect(m_colour, &CColourPicker::notify, this, [this](const NMHDR& header) {
        if (header.code == CColourPicker::NotifyChoice)
            OnChange();
    });
    connect(m_unitList, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            OnUnitChosen();
    });
    OnInitDialog();
}

// The id must be that of a length on this page, since the result is dereferenced directly; an
// outline page, for one, has only the size.
wcSliderButton_Dimension& CDesignEffectPpg::LengthEdit(int id) const
{
    return *qobject_cast<wcSliderButton_Dimension*>(FindDialogItem(this, id));
}

void CDesignEffectPpg::OnInitDialog()
{
    // Filling the controls changes their text, and an OnChange in the middle would write
    // half-loaded fields back over the bound values.
    m_loading = true;
    // Abstract units mean nothing to the user: they are shown, and kept, as relative ones.
    if (*m_binding.unit == kUnitAbstract)
        *m_binding.unit = kUnitRelative;
    // The page's own copy of the unit, so that OnUnitChosen still knows the old one when the list
    // already holds the new.
    m_unit = *m_binding.unit;
    m_unitList->RemoveAll();
    if (m_unit == kUnitRelative) {
        m_unitList->AddItem(kUnitRelative, tr("relative"), true);
        m_unitList->setEnabled(false);
    } else {
        m_unitList->AddItem(kUnitInches, tr("inch/100"), m_unit == kUnitInches);
        m_unitList->AddItem(kUnitMillimetres, tr("mm/10"), m_unit == kUnitMillimetres);
    }
    m_opacity->SetRange(0, 100, true);
    if (m_angle) {
        m_angle->SetRange(kAngleMinimum, kAngleMaximum, true);
        m_angle->SetWrap(true);
    }
    SetLengthRanges();

    m_on->setChecked(m_binding.effect->on);
    // Opacity is stored as a fraction and shown in percent: 0.5 becomes 50.
    m_opacity->SetValue(ShownWhole(double(*m_binding.opacity) * 100.0));
    if (m_angle)
        m_angle->SetValue(DegreesOfTurn(*m_binding.angle));
    m_colour->SetColour(*m_binding.colour);
    const int scale = ScaleOf(m_unit);
    for (Length& length : m_lengths) {
        // Kept as the value an emptied field stands for.
        length.emptyInteger = ShownWhole(double(*length.binding.value) * scale);
        length.edit->ShowValue(length.emptyInteger);
    }
    EnableControls();
    m_loading = false;
}

void CDesignEffectPpg::SetLengthRanges()
{
    const PageExtent& extent = m_effects.Extent();
    const double largest = m_unit == kUnitRelative
                               ? 1.0
                               : std::max(qyvImage::ConvertUnits(extent.width, extent.unit, m_unit),
                                          qyvImage::ConvertUnits(extent.height, extent.unit, m_unit));
    const int scale = ScaleOf(m_unit);
    for (Length& length : m_lengths)
        length.edit->SetRange(0, ShownWhole(scale * largest * length.binding.factor), false);
}

// Works on all descendants, labels included, and leaves out the On box so that the effect can be
// switched on again.
void CDesignEffectPpg::EnableControls()
{
    const bool on = m_on->isChecked();
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child != m_on)
            child->setEnabled(on);
    }
    // The single "relative" entry is never a choice.
    if (on && m_unit == kUnitRelative)
        m_unitList->setEnabled(false);
}

// An empty edit gives the integer from loading or from the last unit conversion; typing does not
// update that fallback.
int CDesignEffectPpg::LengthInteger(const Length& length) const
{
    return TextIntFromText(length.edit->text(), length.emptyInteger);
}

// Stores every field, whichever one changed, so each control must hold a valid state by the time
// this runs.
void CDesignEffectPpg::OnChange()
{
    if (m_loading)
        return;
    CDesignEffects::Effect& effect = *m_binding.effect;
    effect.on = m_on->isChecked();
    // An edit emptied while typing keeps the value it showed.
    const int shownOpacity = ShownWhole(double(*m_binding.opacity) * 100.0);
    // Only the stored value is limited, the typed text stays: 250 is stored as 1.0.
    const int opacity = std::clamp(TextIntFromText(m_opacity->text(), shownOpacity), 0, 100);
    *m_binding.opacity = float(opacity) / 100.0f;
    if (m_angle) {
        // Typed angles are clamped, not wrapped: 200 becomes 179.
        const int degrees = std::clamp(TextIntFromText(m_angle->text(), DegreesOfTurn(*m_binding.angle)), kAngleMinimum,
                                       kAngleMaximum);
        *m_binding.angle = TurnOfDegrees(degrees);
    }
    // With no current entry the stored unit stays as it is.
    if (m_unitList->HasCurrent())
        *m_binding.unit = m_unitList->GetValueInt();
    *m_binding.colour = ChosenColour(m_colour->GetColour());
    const int scale = ScaleOf(m_unit);
    for (const Length& length : m_lengths)
        *length.binding.value = float(double(LengthInteger(length)) / scale);
    // Comes last so that the callback sees the complete new effect.
    if (m_changed)
        m_changed();
}

void CDesignEffectPpg::OnUnitChosen()
{
    const std::int32_t chosen = m_unitList->GetValueInt();
    if (chosen == m_unit)
        return;
    // From any other unit the integers stay as shown and are simply read at the new scale.
    const bool converts = (m_unit == kUnitInches && chosen == kUnitMillimetres) ||
                          (m_unit == kUnitMillimetres && chosen == kUnitInches);
    if (converts) {
        const double oldScale = ScaleOf(m_unit);
        const double newScale = ScaleOf(chosen);
        const auto convert = [&](int integer) {
            return ShownWhole(qyvImage::ConvertUnits(integer / oldScale, m_unit, chosen) * newScale);
        };
        // At 1 inch the field goes from 100 to 254. An OnChange now would still divide by the inch
        // scale and store 2.54 instead of 25.4.
        m_loading = true;
        for (Length& length : m_lengths) {
            // Read before the fallback is converted, because an empty edit returns that fallback
            // and it must still be in the old unit here.
            const int shown = convert(LengthInteger(length));
            length.emptyInteger = convert(length.emptyInteger);
            length.edit->ShowValue(shown);
        }
        m_loading = false;
    }
    // Both following calls read m_unit, so it changes first.
    m_unit = chosen;
    SetLengthRanges();
    OnChange();
}

// The distance may reach the full longer side of the extent, size and spread a tenth of it. No
// parent is passed, so the caller has to give the page one or delete it.
CDesignEffectPpg* NewDropShadowPage(CDesignEffects& effects, std::function<void()> changed)
{
    auto& e = effects.dropShadow;
    return new CDesignEffectPpg(effects,
                                {CDesignEffectPpg::tr("Drop shadow"), &e, &e.opacity, &e.angle, &e.colour, &e.unit,
                                 {{kEffectDistanceId, CDesignEffectPpg::tr("&Distance:"), &e.distance, 1.0},
                                  {kEffectSizeId, CDesignEffectPpg::tr("&Size:"), &e.size, 0.1},
                                  {kEffectSpreadId, CDesignEffectPpg::tr("Sp&read:"), &e.spread, 0.1}}},
                                std::move(changed));
}

// The null angle leaves out the angle field; loading and storing then skip it.
CDesignEffectPpg* NewOuterGlowPage(CDesignEffects& effects, std::function<void()> changed)
{
    auto& e = effects.outerGlow;
    return new CDesignEffectPpg(effects,
                                {CDesignEffectPpg::tr("Outer glow"), &e, &e.opacity, nullptr, &e.colour, &e.unit,
                                 {{kEffectSizeId, CDesignEffectPpg::tr("&Size:"), &e.size, 0.1},
                                  {kEffectSpreadId, CDesignEffectPpg::tr("Sp&read:"), &e.spread, 0.1}}},
                                std::move(changed));
}

// Choke has half the range of size: in relative units its field ends at 5, that of size at 10.
CDesignEffectPpg* NewInnerGlowPage(CDesignEffects& effects, std::function<void()> changed)
{
    auto& e = effects.innerGlow;
    return new CDesignEffectPpg(effects,
                                {CDesignEffectPpg::tr("Inner glow"), &e, &e.opacity, nullptr, &e.colour, &e.unit,
                                 {{kEffectSizeId, CDesignEffectPpg::tr("&Size:"), &e.size, 0.1},
                                  {kEffectChokeId, CDesignEffectPpg::tr("C&hoke:"), &e.choke, 0.05}}},
                                std::move(changed));
}

CDesignEffectPpg* NewOutlinePage(CDesignEffects& effects, std::function<void()> changed)
{
    auto& e = effects.outline;
    // The caption keeps the spelling users of the program know.
    return new CDesignEffectPpg(effects,
                                {CDesignEffectPpg::tr("Outine"), &e, &e.opacity, nullptr, &e.colour, &e.unit,
                                 {{kEffectSizeId, CDesignEffectPpg::tr("&Size:"), &e.size, 0.1}}},
                                std::move(changed));
}
