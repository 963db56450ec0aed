/*
 * Builds the grid page from two groups of controls made by one lambda and fills them from the
 * global designer settings. From then on the controls hold the user's edits: UpdateEnabling
 * follows the two check boxes, Validate tests the four edits, and OnOK writes the values back. The
 * spacings are written, checked and parsed in the C locale, so their text means the same number at
 * each step.
 */
#include "design/designoptionsgridppg.h"

#include "foundation/graphics/designersettings.h"
#include "shell/controls/dialogitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

namespace {

struct GroupIds {
    const char* title;
    int automatic;
    int spacing;
    int units;
    int subdivisions;
    QStringList unitNames;
};

// QLineEdit does not own its validator; making the edit its parent has it deleted along with the
// edit.
QLineEdit* NumberEdit(QWidget* parent, int id, QValidator* validator)
{
    auto* edit = new QLineEdit(parent);
    SetDialogItemId(edit, id);
    validator->setParent(edit);
    edit->setValidator(validator);
    return edit;
}

// Six significant digits hide the rounding of the float: 2.54 widened to double is about
// 2.53999996 and is still shown as 2.54.
QString SpacingText(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace

CDesignOptionsGridPpg::CDesignOptionsGridPpg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(IDD));
    setWindowTitle(QStringLiteral("Grid"));
    const DesignerSettings& settings = TheDesignerSettings();
    auto* row = new QHBoxLayout(this);

    const auto build = [this, row](const GroupIds& ids, Group& group) {
        auto* box = new QGroupBox(QString::fromLatin1(ids.title), this);
        auto* form = new QFormLayout(box);
        group.automatic = new QCheckBox(QStringLiteral("Automatic spacing"), box);
        SetDialogItemId(group.automatic, ids.automatic);
        form->addRow(group.automatic);
        auto* floats = new QDoubleValidator;
        // SpacingText writes a decimal point and OnOK parses one; under a locale with a decimal
        // comma the validator could refuse 0.25.
        floats->setLocale(QLocale::c());
        floats->setNotation(QDoubleValidator::StandardNotation);
        group.spacing = NumberEdit(box, ids.spacing, floats);
        group.units = new QComboBox(box);
        SetDialogItemId(group.units, ids.units);
        group.units->addItems(ids.unitNames);
        auto* spacingRow = new QHBoxLayout;
        spacingRow->addWidget(group.spacing);
        spacingRow->addWidget(group.units);
        form->addRow(QStringLiteral("Gridline every:"), spacingRow);
        group.subdivisions = NumberEdit(box, ids.subdivisions, new QIntValidator);
        form->addRow(QStringLiteral("Subdivisions:"), group.subdivisions);
        // The signal clicked comes from the user's clicks and not from setChecked, so the
        // constructor calls UpdateEnabling itself after filling the boxes.
        connect(group.automatic, &QCheckBox::clicked, this, &CDesignOptionsGridPpg::UpdateEnabling);
        row->addWidget(box);
    };
    // The position in the unit list is what the settings store, so the order of the names matters:
    // 1 is Cm in this group but Percent in the other.
    build({"Layouts", IDC_ABSOLUTE_AUTO, IDC_ABSOLUTE_SPACING, IDC_ABSOLUTE_UNITS, IDC_ABSOLUTE_SUBDIVISIONS,
           {QStringLiteral("Inche(s)"), QStringLiteral("Cm"), QStringLiteral("Percent")}},
          m_absolute);
    build({"Designs/Items", IDC_ABSTRACT_AUTO, IDC_ABSTRACT_SPACING, IDC_ABSTRACT_UNITS, IDC_ABSTRACT_SUBDIVISIONS,
           {QStringLiteral("Units"), QStringLiteral("Percent")}},
          m_abstract);

    m_absolute.automatic->setChecked(settings.GridAbsoluteAuto);
    m_absolute.spacing->setText(SpacingText(settings.GridAbsoluteSpacing));
    m_absolute.units->setCurrentIndex(settings.GridAbsoluteUnits);
    m_absolute.subdivisions->setText(QString::number(settings.GridAbsoluteSubdivisions));
    m_abstract.automatic->setChecked(settings.GridAbstractAuto);
    m_abstract.spacing->setText(SpacingText(settings.GridAbstractSpacing));
    m_abstract.units->setCurrentIndex(settings.GridAbstractUnits);
    m_abstract.subdivisions->setText(QString::number(settings.GridAbstractSubdivisions));
    UpdateEnabling();
}

void CDesignOptionsGridPpg::UpdateEnabling()
{
    for (Group* group : {&m_absolute, &m_abstract}) {
        const bool manual = !group->automatic->isChecked();
        group->spacing->setEnabled(manual);
        group->units->setEnabled(manual);
        group->subdivisions->setEnabled(manual);
    }
}

bool CDesignOptionsGridPpg::Validate()
{
    // An empty edit stops the check as well. The text is selected so that typing replaces it.
    for (QLineEdit* edit : {m_absolute.spacing, m_absolute.subdivisions, m_abstract.spacing, m_abstract.subdivisions}) {
        if (!edit->hasAcceptableInput()) {
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

// The values switched off by automatic spacing are stored too, so they are there again when the
// box is cleared later.
void CDesignOptionsGridPpg::OnOK()
{
    DesignerSettings& settings = TheDesignerSettings();
    const QLocale c = QLocale::c();
    settings.GridAbsoluteAuto = m_absolute.automatic->isChecked();
    settings.GridAbsoluteSpacing = c.toFloat(m_absolute.spacing->text());
    settings.GridAbsoluteUnits = m_absolute.units->currentIndex();
    settings.GridAbsoluteSubdivisions = c.toInt(m_absolute.subdivisions->text());
    settings.GridAbstractAuto = m_abstract.automatic->isChecked();
    settings.GridAbstractSpacing = c.toFloat(m_abstract.spacing->text());
    settings.GridAbstractUnits = m_abstract.units->currentIndex();
    settings.GridAbstractSubdivisions = c.toInt(m_abstract.subdivisions->text());
}
