/*
 * Edits a fill element's type, opacity, angle, two colours and the two data field names.
 * OnInitDialog copies the element into the controls, UpdateControls greys those that matter for a
 * fountain alone, and Save writes everything back on OK. The values come from two interfaces of
 * the same object: the fill settings from IFillElement, and the field names as text properties of
 * IDesignElement. SetElement must come first, since opening fails without an element.
 */
#include "design/editors/designeditfilldlg.h"

#include "design/editors/elementcalls.h"

#include "foundation/text/ddxtextint.h"
#include "shell/controls/colourpicker.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two limits span 360 whole degrees, so each direction has one number: 180 is left out because
// it is the same direction as -180.
constexpr int kAngleMinimum = -180;
constexpr int kAngleMaximum = 179;

// A caption; with a buddy its mnemonic moves the focus there.
QLabel* NewLabel(const QString& text, QWidget* buddy = nullptr, int id = 0)
{
    auto* label = new QLabel(text);
    if (buddy)
        label->setBuddy(buddy);
    // An id of 0 means the label needs none. Labels with an id can be found again by
    // UpdateControls, which greys them together with their controls.
    if (id)
        SetDialogItemId(label, id);
    return label;
}

} // namespace

CDesignEditFillDlg::CDesignEditFillDlg(QWidget* parent)
    : CDesignElementDlg(parent)
{
    setWindowTitle(tr("Fill"));
    auto* grid = new QGridLayout;
    m_type = WithDialogItemId(new CMenuList, kFillTypeListId);
    m_opacity = WithDialogItemId(new wcSliderButton_Percent, kFillOpacityId);
    m_angle = WithDialogItemId(new wcSliderButton_Degrees, kFillAngleId);
    m_from = WithDialogItemId(new CColourPicker, kFromColourId);
    m_to = WithDialogItemId(new CColourPicker, kToColourId);
    m_fromField = WithDialogItemId(new QLineEdit, kFromFieldEditId);
    m_toField = WithDialogItemId(new QLineEdit, kToFieldEditId);

    grid->addWidget(NewLabel(tr("T&ype:"), m_type), 0, 0);
    grid->addWidget(m_type, 0, 1, 1, 4);
    grid->addWidget(NewLabel(tr("&Opacity:"), m_opacity), 1, 0);
    grid->addWidget(m_opacity, 1, 1);
    grid->addWidget(NewLabel(tr("&Angle:"), m_angle, kFillAngleLabelId), 2, 0);
    grid->addWidget(m_angle, 2, 1);
    grid->addWidget(NewLabel(tr("&Color (from):"), m_from), 3, 0);
    grid->addWidget(m_from, 3, 1);
    grid->addWidget(NewLabel(tr("or  ^")), 3, 2);
    grid->addWidget(m_fromField, 3, 3);
    grid->addWidget(NewLabel(tr("^")), 3, 4);
    grid->addWidget(NewLabel(tr("Color &to:"), m_to, kToColourLabelId), 4, 0);
    grid->addWidget(m_to, 4, 1);
    grid->addWidget(NewLabel(tr("or  ^"), nullptr, kToFieldLabelId), 4, 2);
    grid->addWidget(m_toField, 4, 3);
    grid->addWidget(NewLabel(tr("^"), nullptr, kToFieldMarkId), 4, 4);
    grid->setColumnStretch(3, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch();
    AddOkCancelRow(*this, *column);
    // Choosing another type regreys the fountain controls at once; the element does not change
    // until OK.
    connect(m_type, &CMenuList::notify, this, [this](const NMHDR& header) {
        if (header.code == CMenuList::NotifyChoice)
            UpdateControls();
    });
    OpenAtTemplateSize(*this, QSize(169, 125));
}

void CDesignEditFillDlg::SetElement(IFillElement* element)
{
    m_element = element;
}

bool CDesignEditFillDlg::OnInitDialog()
{
    if (!m_element)
        return false;
    m_opacity->SetRange(0, 100, true);
    m_angle->SetRange(kAngleMinimum, kAngleMaximum, true);
    // The ends of the range are neighbours on the circle, one degree apart, hence the wrap.
    m_angle->SetWrap(true);
    // A return inside the lambda leaves just the lambda, so this flag carries the missing
    // IDesignElement out to the function, which then refuses to open.
    bool named = true;
    LoadUnderStandardHandler("The fill dialog", [this, &named] {
        std::int32_t type = kFillNormal;
        CheckCall(m_element->GetType(&type));
        m_type->RemoveAll();
        m_type->AddItem(kFillNormal, tr("normal"), type == kFillNormal);
        m_type->AddItem(kFillFountain, tr("fountain"), type == kFillFountain);
        float opacity = 1.0f;
        CheckCall(m_element->GetOpacity(&opacity));
        // The element keeps opacity as a fraction and the control shows a percentage: 0.25 shows
        // as 25. A float such as 0.4 comes out slightly above 40, hence the step to a whole
        // number.
        m_opacity->SetValue(ShownWhole(double(opacity) * 100.0));
        float angle = 0.0f;
        CheckCall(m_element->GetAngle(&angle));
        // A quarter turn, 0.25, shows as 90 degrees.
        m_angle->SetValue(DegreesOfTurn(angle));
        std::uint32_t colour = 0;
        CheckCall(m_element->GetFromColour(&colour));
        m_from->SetColour(colour);
        CheckCall(m_element->GetToColour(&colour));
        m_to->SetColour(colour);
        const auto properties = QueryElement<IDesignElement>(m_element.Get(), IID_IDesignElement);
        if (!properties) {
            named = false;
            return;
        }
        m_fromField->setText(ReadTextProperty(properties.Get(), QStringLiteral("color1field")));
        m_toField->setText(ReadTextProperty(properties.Get(), QStringLiteral("color2field")));
    });
    if (!named)
        return false;
    // Has to follow the loading, because it reads the type chosen in the list.
    UpdateControls();
    return true;
}

void CDesignEditFillDlg::UpdateControls()
{
    // The list is asked for its value only when it has a current item; with none, the fountain
    // controls are greyed.
    const bool fountain = m_type->HasCurrent() && m_type->GetValueInt() == kFillFountain;
    // The controls are reached by id so that their captions are greyed along with them. An id
    // added here must also be given to a widget in the constructor, as the result is used without
    // a test. The type, the opacity and the first colour with its field stay enabled for both
    // types.
    for (int id : {kFillAngleLabelId, kFillAngleId, kToColourId, kToColourLabelId, kToFieldEditId, kToFieldLabelId,
                   kToFieldMarkId})
        FindDialogItem(this, id)->setEnabled(fountain);
}

void CDesignEditFillDlg::accept()
{
    if (!m_element)
        return QDialog::reject();
    if (SaveUnderStandardHandler("The fill dialog", [this] { Save(); }))
        QDialog::accept();
}

void CDesignEditFillDlg::Save()
{
    int type = kFillNormal;
    DDX_MenuList(true, *m_type, type);
    // Typed text can lie outside the slider's range, so both numbers are clamped again here. An
    // angle of 200 becomes 179; it is not wrapped to -160.
    const int opacity = std::clamp(TextIntFromText(m_opacity->text(), 100), 0, 100);
    const int angle = std::clamp(TextIntFromText(m_angle->text(), -45), kAngleMinimum, kAngleMaximum);
    // The greyed controls are saved as well, so a normal fill still keeps the angle and second
    // colour shown in the dialog.
    CheckCall(m_element->PutType(type));
    // Back to a fraction: 25 is stored as 0.25.
    CheckCall(m_element->PutOpacity(float(opacity) / 100.0f));
    CheckCall(m_element->PutAngle(TurnOfDegrees(angle)));
    CheckCall(m_element->PutColours(ChosenColour(m_from->GetColour()), ChosenColour(m_to->GetColour())));
    const auto properties = QueryElement<IDesignElement>(m_element.Get(), IID_IDesignElement);
    // Thrown so that accept sees a failed save and does not close the dialog.
    if (!properties)
        throw ComError(E_POINTER);
    WriteOrRemoveText(properties.Get(), QStringLiteral("color1field"), m_fromField->text());
    WriteOrRemoveText(properties.Get(), QStringLiteral("color2field"), m_toField->text());
}
