/*
 * Edits one hole element in place and writes it back on OK. SetElement has to come first;
 * OnInitDialog then reads the element's properties into member values and shows them, and Save
 * collects them from the controls and stores them. DoDataExchange carries values between members
 * and controls in both directions, and UpdateControls uses it to enable what suits the checked
 * fill mode. Lists of poses and views are separated by tabs in the element and by semicolons in
 * the fields.
 */
#include "design/editors/designeditholderdlg.h"

#include "design/editors/elementcalls.h"

#include "designengine/holderelements.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogitembuilding.h"
#include "shell/controls/dialogopeningsize.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The radio buttons stand in the order item design, explicit item design, image.
int PositionOfMode(int mode)
{
    // Modes 1 and 2 trade places, so the same swap serves in ModeOfPosition. Other values pass
    // through: mode 3 becomes position 3, which no radio button has.
    return mode == 1 ? 2 : mode == 2 ? 1 : mode;
}

int ModeOfPosition(int position)
{
    return position == 1 ? 2 : position == 2 ? 1 : position;
}

QString ShownList(QString stored)
{
    return stored.replace(u'\t', u';');
}

QString StoredList(QString shown)
{
    return shown.replace(u';', u'\t');
}

} // namespace

CDesignEditHolderDlg::CDesignEditHolderDlg(QWidget* parent)
    : CDesignElementDlg(parent)
{
    setWindowTitle(tr("Hole"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("Fill hole with:")));
    const QString radioTexts[3] = {tr("Selected item &design (or image if no design is selected)"),
                                   tr("&Explicit item design"), tr("&Image (without item design)")};
    const int radioIds[3] = {kFillItemRadioId, kFillExplicitRadioId, kFillImageRadioId};
    for (int i = 0; i < 3; ++i) {
        // The opener decides the fill mode: the choice is kept but not offered.
        m_fillRadios[i] = new QRadioButton(radioTexts[i]);
        SetDialogItemId(m_fillRadios[i], radioIds[i]);
        // Qt does not let the checked button of an auto-exclusive group be unchecked. Without the
        // group, DoDataExchange can leave all three unchecked for a mode that has no button, and
        // the click handler below keeps the choice single.
        m_fillRadios[i]->setAutoExclusive(false);
        m_fillRadios[i]->hide();
        column->addWidget(m_fillRadios[i]);
        connect(m_fillRadios[i], &QRadioButton::clicked, this, [this, i] {
            for (int other = 0; other < 3; ++other)
                m_fillRadios[other]->setChecked(other == i);
            UpdateControls();
        });
    }
    auto* nameRow = new QHBoxLayout;
    m_itemNameLabel = WithDialogItemId(new QLabel(tr("- &name")), kItemNameLabelId);
    m_itemName = WithDialogItemId(new QLineEdit, kItemNameEditId);
    m_itemNameLabel->setBuddy(m_itemName);
    m_itemNameLabel->hide();
    m_itemName->hide();
    nameRow->addWidget(m_itemNameLabel);
    nameRow->addWidget(m_itemName);
    column->addLayout(nameRow);

    m_tone = new CDesignToneControls;
    column->addWidget(m_tone);
    connect(m_tone, &CDesignToneControls::processChanged, this, &CDesignEditHolderDlg::UpdateControls);

    m_noBackground = WithDialogItemId(new QCheckBox(tr("No image back&ground")), kNoBackgroundBoxId);
    column->addWidget(m_noBackground);

    auto* matches = new QFormLayout;
    m_poses = WithDialogItemId(new QLineEdit, kPosesEditId);
    m_views = WithDialogItemId(new QLineEdit, kViewsEditId);
    matches->addRow(tr("&Pose"), m_poses);
    matches->addRow(tr("&View"), m_views);
    column->addLayout(matches);
    auto* hint = new QLabel(tr("Specify multiple poses or views to match on by separating each with a semicolon ; "
                               "(leave a trailing semicolon to use the default image if no pose or matches)"));
    hint->setWordWrap(true);
    column->addWidget(hint);
    AddOkCancelRow(*this, *column);
    OpenAtTemplateSize(*this, QSize(221, 215));
}

// Keeps the element and the restriction for OnInitDialog, which is where the restriction takes
// effect; nothing is read here.
void CDesignEditHolderDlg::SetElement(IDesignElement* element, int fillRestriction)
{
    m_element = element;
    m_fillRestriction = fillRestriction;
}

bool CDesignEditHolderDlg::OnInitDialog()
{
    if (!m_element)
        return false;
    ComPtr<IProcessHolder> holder;
    if (FAILED(m_element->QueryInterface(IID_IProcessHolder, reinterpret_cast<void**>(holder.ReleaseAndGetAddressOf()))))
        return false;
    LoadUnderStandardHandler("The hole dialog", [this, &holder] {
        m_fillMode = ReadShortProperty(m_element.Get(), QStringLiteral("fill"));
        ReadDesignTone(holder.Get(), m_toneValues);
        // A restriction replaces the mode just read and disables the buttons that would contradict
        // it; -1 matches neither branch and leaves the stored mode standing.
        if (m_fillRestriction == 0) {
            m_fillMode = 0;
            m_fillRadios[2]->setEnabled(false);
        } else if (m_fillRestriction == 1) {
            m_fillMode = 1;
            m_fillRadios[0]->setEnabled(false);
            m_fillRadios[1]->setEnabled(false);
        }
        m_itemValue = ReadTextProperty(m_element.Get(), QStringLiteral("item"));
        m_posesValue = ShownList(ReadTextProperty(m_element.Get(), QStringLiteral("poses")));
        m_viewsValue = ShownList(ReadTextProperty(m_element.Get(), QStringLiteral("views")));
        m_indexValue = ShownList(ReadTextProperty(m_element.Get(), QStringLiteral("index")));
        m_noBackgroundValue = ReadShortProperty(m_element.Get(), QStringLiteral("no-background")) != 0;
        DoDataExchange(false);
    });
    // This exchange stands outside the guarded block, so the controls show the member values even
    // when a read ended that block early.
    DoDataExchange(false);
    // Set only after the controls are filled. UpdateControls copies the controls back into the
    // members, so a signal arriving earlier would replace the values read with those of
    // half-filled controls.
    m_initialised = true;
    m_tone->SetInitialised();
    UpdateControls();
    return true;
}

void CDesignEditHolderDlg::DoDataExchange(bool save)
{
    if (save) {
        // Stays -1 when no button is checked. A stored mode 3, for example, checks none of the
        // three, reads back as -1 here and so reaches the default case in Save, which writes no
        // fill mode.
        m_fillMode = -1;
        for (int position = 0; position < 3; ++position) {
            if (m_fillRadios[position]->isChecked())
                m_fillMode = ModeOfPosition(position);
        }
        m_toneValues = m_tone->Save();
        m_noBackgroundValue = m_noBackground->isChecked();
        m_itemValue = m_itemName->text();
        m_posesValue = m_poses->text();
        m_viewsValue = m_views->text();
    } else {
        const int position = PositionOfMode(m_fillMode);
        for (int i = 0; i < 3; ++i)
            m_fillRadios[i]->setChecked(i == position);
        m_tone->Load(m_toneValues);
        m_noBackground->setChecked(m_noBackgroundValue);
        m_itemName->setText(m_itemValue);
        m_poses->setText(m_posesValue);
        m_views->setText(m_viewsValue);
    }
}

void CDesignEditHolderDlg::UpdateControls()
{
    if (!m_initialised)
        return;
    // Reads the controls first, so that the mode tested below is the one now checked and not the
    // one loaded.
    DoDataExchange(true);
    const bool image = m_fillMode == 1;
    m_tone->UpdateControls(image, true);
    m_noBackground->setEnabled(image);
    m_itemNameLabel->setEnabled(m_fillMode == 2);
    m_itemName->setEnabled(m_fillMode == 2);
}

void CDesignEditHolderDlg::accept()
{
    // With no element there is nothing to write, so OK closes the dialog as Cancel would.
    if (!m_element)
        return QDialog::reject();
    if (SaveUnderStandardHandler("The hole dialog", [this] { Save(); }))
        QDialog::accept();
}

// Takes the values from the controls, writes the fill mode with what belongs to it, then the
// settings common to the modes, and last the label, which is put together on the way. A failing
// call throws, which ends the writing and is handled in accept.
void CDesignEditHolderDlg::Save()
{
    const auto holder = QueryElement<IProcessHolder>(m_element.Get(), IID_IProcessHolder);
    if (!holder)
        throw ComError(E_POINTER);
    DoDataExchange(true);
    IDesignElement* element = m_element.Get();
    const QString fill = QStringLiteral("fill");
    QString label;
    switch (m_fillMode) {
    case 0:
        WriteProperty(element, fill, oleauto::Variant(std::int16_t(0)));
        // The tone process belongs to an image fill, so this mode and mode 2 clear it, while mode
        // 1 writes the tone values instead.
        CheckCall(holder->PutProcess(nullptr));
        label = LoadStringResource(IDS_ITEM_LABEL);
        break;
    case 1:
        WriteProperty(element, fill, oleauto::Variant(std::int16_t(1)));
        WriteDesignTone(holder.Get(), m_toneValues);
        break;
    case 2:
        WriteProperty(element, fill, oleauto::Variant(std::int16_t(2)));
        CheckCall(holder->PutProcess(nullptr));
        // The item name is written in this mode alone; the others leave the stored name untouched.
        WriteOrRemoveText(element, QStringLiteral("item"), m_itemValue);
        label = m_itemValue;
        break;
    default:
        // A folder or family design (3, 4) has no choice here: the stored mode and process
        // stay as they are.
        break;
    }
    // An unticked box is stored as a missing property, not as 0.
    if (m_noBackgroundValue)
        WriteProperty(element, QStringLiteral("no-background"), oleauto::Variant(std::int16_t(1)));
    else
        RemoveElementProperty(element, QStringLiteral("no-background"));
    const std::pair<const char*, const QString*> lists[] = {
        {"poses", &m_posesValue}, {"views", &m_viewsValue}, {"index", &m_indexValue}};
    // The label takes the lists as shown, with semicolons, while the element gets them with tabs.
    // In mode 2 with item "Card", poses "Front;Back" and no views or index, the label becomes
    // "Card · Front;Back"; in image mode it starts empty, so the first list goes in without a
    // separator.
    for (const auto& [name, text] : lists) {
        if (!text->isEmpty()) {
            if (!label.isEmpty())
                label += QStringLiteral(" \u00B7 ");
            label += *text;
        }
        WriteOrRemoveText(element, QLatin1String(name), StoredList(*text));
    }
    WriteOrRemoveText(element, QStringLiteral("^label"), label);
}
