/*
 * Builds a dialog that picks a field of one level, a way to fill it and the objects to fill, and
 * keeps these choices in a PopulateSettings record. The constructor creates the controls, fills
 * the field list, loads the level's remembered record and ends in UpdateControls. From then on a
 * choice in the list or a click on a method leads back to UpdateControls, which works out the
 * enabled states from the entry's type, the method, the random kind and the leading zeros box.
 * accept checks the two numbers against limits that rest on the same choices, then stores the
 * record; it changes no object's details itself.
 */
#include "details/detailspopulatedlg.h"

#include "details/detailslevel.h"
#include "document/details/detailsfields.h"
#include "document/details/detailspagekind.h"
#include "document/details/populatesettings.h"
#include "document/documentfoldertree.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogbuttons.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/controls/menulist.h"
#include "shell/fieldchoicegroup.h"
#include "shell/fieldtypetext.h"
#include "shell/folderselectdlg.h"
#include "shell/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Held as signed 64-bit values because they are compared with Entry::type, where -1 marks the
// undefined entry and must not equal a type code.
constexpr std::int64_t kText = DetailFieldText;
constexpr std::int64_t kInteger = DetailFieldInteger;
// These numbers are button ids and also the values stored in the Method and RandomKind settings,
// so renumbering them would change what an already remembered record means.
constexpr int kSequential = 0;
constexpr int kRandom = 1;
constexpr int kFixed = 2;
constexpr int kMixture = 0;
constexpr int kLetters = 1;
constexpr int kNumbers = 2;

// The edit's whole number; none for any other text.
std::optional<int> IntegerOf(const QLineEdit* edit)
{
    bool isNumber = false;
    // toInt also refuses empty text and numbers beyond the range of int: " 12 " gives 12, while
    // "", "1.5" and "3000000000" give none.
    const int value = edit->text().trimmed().toInt(&isNumber);
    return isNumber ? std::optional<int>(value) : std::nullopt;
}

// The standard refusal of an edit's number: the message, and the edit ready for a new one.
void Refuse(QLineEdit* edit, const QString& text)
{
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, edit->window());
    edit->setFocus();
    edit->selectAll();
}

} // namespace

// The document is dereferenced in the initialiser list, so it must not be null. The object count
// is taken once, here, and MinimumLength bases its limit on it for as long as the dialog lives.
CDetailsPopulateDlg::CDetailsPopulateDlg(CTheDocument* document, int level, const CObjectID& folder, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_level(LevelKind(level))
    , m_folderId(folder)
    , m_objectCount(LevelObjectCount(*document, level))
{
    setWindowTitle(QStringLiteral("Populate %1 field").arg(LevelWord(level)));
    auto* column = new QVBoxLayout(this);

    const FieldChoiceGroup field = MakeFieldChoiceGroup(QStringLiteral("Populate this field"), IDC_FIELD, IDC_TYPE, this);
    m_fieldList = field.list;
    m_typeLabel = field.type;
    column->addWidget(field.group);

    auto* withGroup = new QGroupBox(QStringLiteral("With"), this);
    auto* with = new QGridLayout(withGroup);
    // Methods and random kinds need a button group each: the six radio buttons end up with the
    // same parent widget, and without the groups Qt would let only one of the six be checked.
    auto* methods = new QButtonGroup(this);
    m_sequential = AddRadio("&Sequential number", IDC_SEQUENTIAL, methods, kSequential);
    m_random = AddRadio("&Random number/text", IDC_RANDOM, methods, kRandom);
    m_fixed = AddRadio("&Fixed text", IDC_FIXED, methods, kFixed);
    m_startLabel = AddLabel("starting at", IDC_START_LABEL);
    m_start = AddEdit(IDC_START, m_startLabel);
    m_leadingZeros = AddCheck("with leading &zeros", IDC_LEADING_ZEROS);
    auto* kinds = new QButtonGroup(this);
    m_mixture = AddRadio("&mixture of letters and numbers", IDC_MIXTURE, kinds, kMixture);
    m_letters = AddRadio("&letters only", IDC_LETTERS, kinds, kLetters);
    m_numbers = AddRadio("&numbers only", IDC_NUMBERS, kinds, kNumbers);
    m_bothCases = AddCheck("use &both uppercase and lowercase letters", IDC_BOTH_CASES);
    m_lengthLabel = AddLabel("L&ength of", IDC_LENGTH_LABEL);
    m_length = AddEdit(IDC_LENGTH, m_lengthLabel);
    m_characters = AddLabel("characters", IDC_CHARACTERS);
    m_prefixLabel = AddLabel("&Prefix with", IDC_PREFIX_LABEL);
    m_prefix = AddEdit(IDC_PREFIX, m_prefixLabel);
    m_fixedText = AddEdit(IDC_FIXED_TEXT, nullptr);
    with->addWidget(m_sequential, 0, 0);
    with->addWidget(m_startLabel, 0, 1);
    with->addWidget(m_start, 0, 2);
    with->addWidget(m_leadingZeros, 1, 1, 1, 3);
    with->addWidget(m_random, 2, 0);
    with->addWidget(m_mixture, 2, 1, 1, 3);
    with->addWidget(m_letters, 3, 1, 1, 3);
    with->addWidget(m_numbers, 4, 1, 1, 3);
    with->addWidget(m_bothCases, 5, 1, 1, 3);
    with->addWidget(m_lengthLabel, 6, 0);
    with->addWidget(m_length, 6, 1);
    with->addWidget(m_characters, 6, 2);
    with->addWidget(m_prefixLabel, 7, 0);
    with->addWidget(m_prefix, 7, 1, 1, 3);
    with->addWidget(m_fixed, 8, 0);
    with->addWidget(m_fixedText, 8, 1, 1, 3);
    column->addWidget(withGroup);

    m_overwrite = AddCheck("&Overwrite all existing values (use this option with care)", IDC_OVERWRITE);
    column->addWidget(m_overwrite);
    auto* folderRow = new QHBoxLayout;
    m_thisFolder = AddCheck("For this folder onl&y", IDC_THIS_FOLDER);
    m_folderName = AddLabel("", IDC_FOLDER_NAME);
    m_select = new QPushButton(QStringLiteral("Select"), this);
    SetDialogItemId(m_select, IDC_SELECT);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then open
    // the folder selection instead of pressing OK.
    m_select->setAutoDefault(false);
    folderRow->addWidget(m_thisFolder);
    folderRow->addWidget(m_folderName, 1);
    folderRow->addWidget(m_select);
    column->addLayout(folderRow);
    m_selectedOnly = AddCheck("Selected only", IDC_SELECTED_ONLY);
    column->addWidget(m_selectedOnly);
    m_ok = AddOkCancelRow(*this, *column);
    OpenAtLayoutSize(*this);

    // The settings go in before the signals are connected, so no handler runs on a half-filled
    // dialog; the UpdateControls call at the end then brings the controls into line in one go.
    const PopulateSettings settings = GetPopulateSettings(static_cast<DetailsPageKind>(m_level));
    FillFieldList(settings.Field);
    LoadSettings(settings);
    ShowFolderName();

    connect(m_fieldList, &CMenuList::notify, this, &CDetailsPopulateDlg::OnFieldNotify);
    // idClicked and clicked report the user's clicks only, not setChecked. Code that checks a
    // button itself must therefore call UpdateControls afterwards, as OnSelectFolder does.
    connect(methods, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(kinds, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(m_leadingZeros, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    connect(m_bothCases, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    // One folder's objects or the selected ones: never both.
    connect(m_thisFolder, &QCheckBox::clicked, this, [this](bool on) {
        // Clearing the other box from here does not set off that box's own handler, so the two
        // handlers cannot call each other in a circle.
        if (on)
            m_selectedOnly->setChecked(false);
        UpdateControls();
    });
    connect(m_selectedOnly, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_thisFolder->setChecked(false);
        UpdateControls();
    });
    connect(m_select, &QPushButton::clicked, this, &CDetailsPopulateDlg::OnSelectFolder);
    UpdateControls();
}

QRadioButton* CDetailsPopulateDlg::AddRadio(const char* text, int id, QButtonGroup* group, int value)
{
    auto* radio = new QRadioButton(QString::fromLatin1(text), this);
    SetDialogItemId(radio, id);
    group->addButton(radio, value);
    return radio;
}

QLabel* CDetailsPopulateDlg::AddLabel(const char* text, int id)
{
    auto* label = new QLabel(QString::fromLatin1(text), this);
    SetDialogItemId(label, id);
    return label;
}

QLineEdit* CDetailsPopulateDlg::AddEdit(int id, QLabel* buddy)
{
    auto* edit = new QLineEdit(this);
    SetDialogItemId(edit, id);
    if (buddy)
        buddy->setBuddy(edit);
    return edit;
}

QCheckBox* CDetailsPopulateDlg::AddCheck(const char* text, int id)
{
    auto* check = new QCheckBox(QString::fromLatin1(text), this);
    SetDialogItemId(check, id);
    return check;
}

int CDetailsPopulateDlg::DoModal()
{
    return RunModal(*this);
}

// Appends to m_entries without clearing it, so it is meant to run once. Fields of every type are
// listed; UpdateControls is what keeps OK disabled for those that are neither text nor integer.
void CDetailsPopulateDlg::FillFieldList(const QString& remembered)
{
    // The undefined entry must stay first: ChosenEntry falls back to the front of the vector and
    // treats position 0 as no choice.
    m_entries.push_back({LoadStringResource(IDS_UNDEFINED), QString(), -1});
    if (m_level == kFolderPage)
        m_entries.push_back({QStringLiteral("[tag]"), QStringLiteral("{tag}"), kText});
    else if (m_level == kSubjectPage)
        m_entries.push_back({QStringLiteral("[label]"), QStringLiteral("{label}"), kText});
    const DetailFields fields = LevelDetailFields(*m_document, m_level);
    for (int index = 0; index < fields.GetCount(); ++index) {
        const DetailFieldDef& field = fields.GetAt(index);
        // Names are upper-cased for the stored setting, so a field "Colour" is remembered as
        // "COLOUR"; the braces of the pseudo-names above set them apart from it.
        m_entries.push_back({field.Name, field.Name.toUpper(), field.Type});
    }
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        // An item's value is its position in m_entries, which ChosenEntry uses to find the entry
        // again. The empty field of the first entry is kept out of the comparison, so an empty
        // remembered name matches no other entry.
        m_fieldList->AddItem(oleauto::Variant(static_cast<std::int32_t>(index)), entry.text,
                             index == 0 || (!entry.field.isEmpty() && entry.field.compare(remembered, Qt::CaseInsensitive) == 0));
    }
}

// A method or random kind outside the known numbers falls back to sequential or mixture, so one
// button of each group is checked whatever the record holds. Enabled states are left to the
// caller's later UpdateControls.
void CDetailsPopulateDlg::LoadSettings(const PopulateSettings& settings)
{
    (settings.Method == kRandom ? m_random : settings.Method == kFixed ? m_fixed : m_sequential)->setChecked(true);
    (settings.RandomKind == kLetters   ? m_letters
     : settings.RandomKind == kNumbers ? m_numbers
                                       : m_mixture)
        ->setChecked(true);
    m_leadingZeros->setChecked(settings.LeadingZeros);
    m_bothCases->setChecked(settings.BothCases);
    m_start->setText(QString::number(settings.Start));
    m_length->setText(QString::number(settings.Length));
    m_prefix->setText(settings.Prefix);
    m_fixedText->setText(settings.FixedText);
    m_overwrite->setChecked(settings.Overwrite);
    m_thisFolder->setChecked(settings.ThisFolderOnly);
    // Should a record have both restrictions set, the folder wins, which keeps the rule that the
    // two boxes are not checked together.
    m_selectedOnly->setChecked(settings.SelectedOnly && !settings.ThisFolderOnly);
}

void CDetailsPopulateDlg::OnFieldNotify(const NMHDR& header)
{
    if (header.code == CMenuList::NotifyChoice)
        UpdateControls();
}

void CDetailsPopulateDlg::OnSelectFolder()
{
    CFolderSelectDlg dialog(DocumentFolderTree(*m_document), m_folderId, this, false);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // The folder is not part of PopulateSettings; it lives only in this member, and GetFolderId
    // hands it out.
    m_folderId = dialog.GetFolderId();
    ShowFolderName();
    // Picking a folder implies wanting it used, so its box is checked and the rival one cleared by
    // hand, since setChecked does not run the click handlers.
    m_thisFolder->setChecked(true);
    m_selectedOnly->setChecked(false);
    UpdateControls();
}

void CDetailsPopulateDlg::ShowFolderName()
{
    m_folderName->setText(m_folderId.isEmpty() ? LoadStringResource(IDS_NONE) : m_document->GetFolderName(m_folderId));
}

const CDetailsPopulateDlg::Entry& CDetailsPopulateDlg::ChosenEntry() const
{
    // The value is tested for being positive before the cast, because a negative number would turn
    // into a huge std::size_t. Zero and positions past the end also give the undefined entry, so
    // callers get a valid reference once FillFieldList has run.
    const int value = m_fieldList->GetValueInt();
    return value > 0 && static_cast<std::size_t>(value) < m_entries.size() ? m_entries[static_cast<std::size_t>(value)]
                                                                             : m_entries.front();
}

int CDetailsPopulateDlg::ChosenMethod() const
{
    return m_random->isChecked() ? kRandom : m_fixed->isChecked() ? kFixed : kSequential;
}

int CDetailsPopulateDlg::ChosenRandomKind() const
{
    return m_letters->isChecked() ? kLetters : m_numbers->isChecked() ? kNumbers : kMixture;
}

// Must run after every change of field, method, kind or leading zeros, as MinimumLength later
// reads the enabled state set here and not just the check marks.
void CDetailsPopulateDlg::UpdateControls()
{
    const std::int64_t t = ChosenEntry().type;
    // Type -1 of the undefined entry is not usable, which disables nearly everything below and OK
    // with it.
    const bool usable = t == kText || t == kInteger;
    const int m = ChosenMethod();
    // Random values of an integer field can only be digits.
    if (t == kInteger && m == kRandom)
        m_numbers->setChecked(true);
    // Read only now, after the integer rule above may have moved the choice to numbers; read
    // earlier, it would leave the both-cases box and OK set for the previous kind.
    const int k = ChosenRandomKind();
    m_typeLabel->setText(t >= 0 ? FieldTypeText(static_cast<std::uint32_t>(t)) : QString());
    m_sequential->setEnabled(usable);
    m_random->setEnabled(usable);
    m_startLabel->setEnabled(usable && m == kSequential);
    m_start->setEnabled(usable && m == kSequential);
    m_leadingZeros->setEnabled(t == kText && m == kSequential);
    m_mixture->setEnabled(t == kText && m == kRandom);
    m_letters->setEnabled(t == kText && m == kRandom);
    m_numbers->setEnabled(usable && m == kRandom);
    m_bothCases->setEnabled(t == kText && m == kRandom && (k == kMixture || k == kLetters));
    // A length matters in two cases: padding sequential numbers of a text field with zeros, and
    // random values. An integer field counted sequentially has no use for it.
    const bool length = (t == kText && m == kSequential && m_leadingZeros->isChecked()) || (usable && m == kRandom);
    m_lengthLabel->setEnabled(length);
    m_length->setEnabled(length);
    m_characters->setEnabled(length);
    m_prefixLabel->setEnabled(usable && (m == kSequential || m == kRandom));
    m_prefix->setEnabled(usable && (m == kSequential || m == kRandom));
    m_fixedText->setEnabled(usable && m == kFixed);
    m_overwrite->setEnabled(usable);
    // A text field accepts each of the three methods. An integer field needs sequential numbers or
    // random digits, so choosing the fixed text for it leaves OK disabled.
    m_ok->setEnabled(t == kText || (t == kInteger && (m == kSequential || (m == kRandom && k == kNumbers))));
}

int CDetailsPopulateDlg::MaximumLength() const
{
    // Any number of nine digits fits a signed 32-bit integer, whereas one of ten digits, such as
    // 9999999999, may not.
    return ChosenEntry().type == kInteger ? 9 : 32;
}

// Finds the shortest random value whose alphabet gives at least a thousand combinations per object
// of the level, which keeps chance duplicates rare. The other methods need no such room and take
// any length from 1.
int CDetailsPopulateDlg::MinimumLength() const
{
    if (ChosenMethod() != kRandom)
        return 1;
    // The both-cases box may still be checked from an earlier choice while disabled, and then must
    // not enlarge the alphabet.
    const bool both = m_bothCases->isChecked() && m_bothCases->isEnabled();
    const int k = ChosenRandomKind();
    // Digits give 10 characters and one case of letters 26; a mixture adds the two to 36, and the
    // second case brings another 26, making 52 or 62.
    const double alphabet = k == kNumbers ? 10 : k == kLetters ? (both ? 52 : 26) : (both ? 62 : 36);
    // With no object of the level the bound would be the logarithm of zero: any length of at
    // least one character gives enough values then.
    if (m_objectCount == 0)
        return 1;
    // Solves alphabet^length >= 1000 * objects for the length. With 500 objects, digits only need
    // log(500000) / log(10) = 5.7, so 6 characters; letters of both cases need 3.3, so 4.
    const double needed = std::ceil(std::log(1000.0 * static_cast<double>(m_objectCount)) / std::log(alphabet));
    return std::max(1, static_cast<int>(needed));
}

// Nothing is stored until both numbers have passed; a refusal returns without calling the base
// class, so the dialog stays open with the offending edit selected.
void CDetailsPopulateDlg::accept()
{
    const std::optional<int> start = IntegerOf(m_start);
    if (!start) {
        Refuse(m_start, QStringLiteral("Please enter an integer."));
        return;
    }
    const std::optional<int> length = IntegerOf(m_length);
    const int minimum = MinimumLength();
    const int maximum = MaximumLength();
    // The test for a missing number comes first because the comparisons dereference the optional.
    if (!length || *length < minimum || *length > maximum) {
        Refuse(m_length, QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum));
        return;
    }
    PopulateSettings settings;
    settings.Field = ChosenEntry().field;
    settings.Method = ChosenMethod();
    settings.RandomKind = ChosenRandomKind();
    settings.LeadingZeros = m_leadingZeros->isChecked();
    settings.BothCases = m_bothCases->isChecked();
    settings.Start = *start;
    settings.Length = *length;
    settings.Prefix = m_prefix->text();
    settings.FixedText = m_fixedText->text();
    settings.Overwrite = m_overwrite->isChecked();
    settings.ThisFolderOnly = m_thisFolder->isChecked();
    settings.SelectedOnly = m_selectedOnly->isChecked();
    // Stored under the same page kind the constructor read from, so each level remembers its own
    // choices.
    SetPopulateSettings(static_cast<DetailsPageKind>(m_level), settings);
    QDialog::accept();
}
