/*
 * Asks for a field and a case rule, starting from the choice remembered for the level, and writes
 * the new choice back on OK. The value of a list item is the index of its row in m_entries, so
 * FillFieldList must fill both in the same order. The type text, the OK button and accept all read
 * the choice through ChosenEntry and let only the name entry or a text field pass.
 */
#include "details/detailschangecasedlg.h"

#include "details/detailslevel.h"
#include "document/details/changecasechoice.h"
#include "document/details/detailsfields.h"
#include "document/thedocument.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/fieldchoicegroup.h"
#include "shell/fieldtypetext.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Negative, so that UpdateControls shows no type text for the name entry, yet different from the
// -1 of the undefined entry, for which OK stays disabled.
constexpr std::int64_t kNameEntry = -2;
// Real fields are stored upper-cased, so this lower-case text cannot equal one of them.
const QString kNameField = QStringLiteral("{name}");

} // namespace

CDetailsChangeCaseDlg::CDetailsChangeCaseDlg(CTheDocument* document, int level, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_level(level)
{
    setWindowTitle(QStringLiteral("Change %1 field case").arg(LevelWord(level)));
    auto* column = new QVBoxLayout(this);
    const FieldChoiceGroup field = MakeFieldChoiceGroup(QStringLiteral("Change case in this field"), IDC_FIELD, IDC_TYPE, this);
    m_fieldList = field.list;
    m_typeLabel = field.type;
    column->addWidget(field.group);

    auto* ruleGroup = new QGroupBox(QStringLiteral("To"), this);
    auto* ruleColumn = new QVBoxLayout(ruleGroup);
    auto* rules = new QButtonGroup(this);
    const char* const texts[] = {"all &uppercase", "all &lowercase", "&name (only first letter uppercase)"};
    const int ids[] = {IDC_UPPER, IDC_LOWER, IDC_NAME_CASE};
    for (std::size_t rule = 0; rule < m_rules.size(); ++rule) {
        m_rules[rule] = new QRadioButton(QString::fromLatin1(texts[rule]), ruleGroup);
        SetDialogItemId(m_rules[rule], ids[rule]);
        // The loop index is the rule number: ChosenRule returns it and the remembered choice holds
        // it, so the order of texts, ids and m_rules must stay the same.
        rules->addButton(m_rules[rule], static_cast<int>(rule));
        ruleColumn->addWidget(m_rules[rule]);
    }
    column->addWidget(ruleGroup);
    m_ok = AddOkCancelRow(*this, *column);
    OpenAtLayoutSize(*this);

    // The list and the rule are set before the signals are connected; the closing UpdateControls
    // then brings the type text and OK in line with the starting choice.
    FillFieldList();
    const ChangeCaseChoice remembered = GetChangeCaseChoice(static_cast<DetailsPageKind>(LevelKind(level)));
    // A remembered rule outside 0 to 2 falls back to 0, upper case; a stored 3 would index past
    // the end of m_rules.
    const int rule = remembered.Rule >= 0 && remembered.Rule < 3 ? remembered.Rule : 0;
    m_rules[static_cast<std::size_t>(rule)]->setChecked(true);
    connect(m_fieldList, &CMenuList::notify, this, &CDetailsChangeCaseDlg::OnFieldNotify);
    connect(rules, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    UpdateControls();
}

int CDetailsChangeCaseDlg::DoModal()
{
    return RunModal(*this);
}

void CDetailsChangeCaseDlg::FillFieldList()
{
    const QString remembered = GetChangeCaseChoice(static_cast<DetailsPageKind>(LevelKind(m_level))).Field;
    // The undefined entry must come first, as ChosenEntry falls back to the front. It starts as
    // the current item and stays so when no remembered field matches.
    m_entries.push_back({});
    m_fieldList->AddItem(oleauto::Variant(std::int32_t(0)), LoadStringResource(IDS_UNDEFINED), true);
    if (LevelHasName(m_level)) {
        m_entries.push_back({kNameField, kNameEntry});
        m_fieldList->AddItem(oleauto::Variant(std::int32_t(1)), LoadStringResource(IDS_NAME_ENTRY),
                             remembered == kNameField);
    }
    const DetailFields fields = LevelDetailFields(*m_document, m_level);
    for (int index = 0; index < fields.GetCount(); ++index) {
        const DetailFieldDef& field = fields.GetAt(index);
        // Taken before the push, so it is the index of the entry about to be added: the first
        // field gets 2 when the level has a name entry, otherwise 1.
        const auto value = static_cast<std::int32_t>(m_entries.size());
        m_entries.push_back({field.Name.toUpper(), field.Type});
        // Every match is made current, so the last field of that name wins.
        m_fieldList->AddItem(oleauto::Variant(value), field.Name,
                             field.Name.compare(remembered, Qt::CaseInsensitive) == 0);
    }
}

void CDetailsChangeCaseDlg::OnFieldNotify(const NMHDR& header)
{
    if (header.code == CMenuList::NotifyChoice)
        UpdateControls();
}

const CDetailsChangeCaseDlg::Entry& CDetailsChangeCaseDlg::ChosenEntry() const
{
    const int value = m_fieldList->GetValueInt();
    // Zero, a negative value and one past the end all give the undefined entry, so the result
    // always refers to an existing row.
    return value > 0 && static_cast<std::size_t>(value) < m_entries.size() ? m_entries[static_cast<std::size_t>(value)]
                                                                             : m_entries.front();
}

int CDetailsChangeCaseDlg::ChosenRule() const
{
    for (std::size_t rule = 0; rule < m_rules.size(); ++rule)
        if (m_rules[rule]->isChecked())
            return static_cast<int>(rule);
    return 0;
}

void CDetailsChangeCaseDlg::UpdateControls()
{
    const Entry& entry = ChosenEntry();
    m_typeLabel->setText(entry.type >= 0 ? FieldTypeText(static_cast<std::uint32_t>(entry.type)) : QString());
    m_ok->setEnabled(entry.type == kNameEntry || entry.type == DetailFieldText);
}

void CDetailsChangeCaseDlg::accept()
{
    const Entry& entry = ChosenEntry();
    // The same test as for the OK button, repeated because accept is public and can be called
    // without that button; the dialog then stays open and nothing is stored.
    if (entry.type != kNameEntry && entry.type != DetailFieldText)
        return;
    SetChangeCaseChoice(static_cast<DetailsPageKind>(LevelKind(m_level)), {entry.field, ChosenRule()});
    QDialog::accept();
}
