/*
 * Builds the dialogs that ask how a QZH file is to be imported. A shared base lays out three
 * answer buttons, the merge setup, the remembered check boxes and the offer setup; two derived
 * dialogs supply the question and answers for a file with or without an associated job. An answer
 * closes the dialog with its id as the result, while the check boxes write to the shared import
 * choices at once. The offer setup dialog fills its three lists from the database and stores the
 * chosen keys on OK.
 */
#include "document/merge/importqzhdlgs.h"

#include "document/merge/importchoices.h"
#include "document/sql/sqlserver.h"
#include "document/sql/sqlvalue.h"
#include "shell/controls/dialogopeningsize.h"
#include "shell/filemergesetupdlg.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ties a check box to the remembered choice it shows and changes; the member pointer lets one loop
// serve all of them.
struct Choice {
    int id;
    const char* text;
    bool JobFileImportChoices::*value;
};

// The boxes appear in the dialog in this order.
constexpr Choice kChoices[] = {
    {CImportQZHQuestionDlg::IDC_IMPORT_OFFER, "Import the &offer from the QZH file", &JobFileImportChoices::ImportOffer},
    {CImportQZHQuestionDlg::IDC_IMPORT_ASPECT_RATIOS, "Import the &aspect ratios from the QZH file",
     &JobFileImportChoices::ImportAspectRatios},
    {CImportQZHQuestionDlg::IDC_MATCH_IMAGE_KEYS, "Match &image keys", &JobFileImportChoices::MatchImageKeys},
};

// The id as decimal text becomes the object name, by which a button can be found. Auto-default is
// off so that Enter does not press whichever of these buttons has the focus; in the question
// dialog it goes to Cancel.
QPushButton* AddButton(QWidget* dialog, int id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The connection may be null, in which case the offer setup stays disabled. The answers are needed
// just during construction.
CImportQZHQuestionDlg::CImportQZHQuestionDlg(const char* question, const Answer (&answers)[3],
                                             const char* setupText, bool setupAllowed, bool offerAllowed,
                                             std::shared_ptr<sql::Server> connection, QWidget* parent)
    : QDialog(parent)
    , m_connection(std::move(connection))
{
    setWindowTitle(QStringLiteral("Import QZH File"));
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    auto* questionText = new QLabel(QString::fromUtf8(question), this);
    questionText->setWordWrap(true);
    column->addWidget(questionText);

    auto* grid = new QGridLayout;
    for (int row = 0; row < 3; ++row) {
        const Answer& answer = answers[row];
        QPushButton* button = AddButton(this, answer.id, answer.text);
        button->setEnabled(answer.enabled);
        // The id is captured by value because the answers array is gone once the constructor ends.
        // It becomes the dialog's result, so it must differ from 0, which Qt uses for Cancel.
        connect(button, &QPushButton::clicked, this, [this, id = answer.id] { done(id); });
        grid->addWidget(button, row, 0);
        auto* note = new QLabel(QString::fromUtf8(answer.note), this);
        note->setWordWrap(true);
        grid->addWidget(note, row, 1);
    }
    column->addLayout(grid);

    QPushButton* mergeSetup = AddButton(this, IDC_MERGE_SETUP, setupText);
    mergeSetup->setEnabled(setupAllowed);
    // Opens on top of the question, which stays open and still waits for an answer.
    connect(mergeSetup, &QPushButton::clicked, this, [this] { CFileMergeSetupDlg(this).DoModal(); });
    column->addWidget(mergeSetup);

    for (const Choice& choice : kChoices) {
        auto* box = new QCheckBox(QString::fromUtf8(choice.text), this);
        box->setObjectName(QString::number(choice.id));
        box->setChecked(TheJobFileImportChoices().*choice.value);
        // A toggle is written to the remembered choices right away, so cancelling the dialog does
        // not undo it.
        connect(box, &QCheckBox::toggled, this,
                [value = choice.value](bool checked) { TheJobFileImportChoices().*value = checked; });
        column->addWidget(box);
        // Disabling the box leaves its tick and the remembered ImportOffer as they were; a true
        // value there does not show that an offer may be imported.
        if (choice.id == IDC_IMPORT_OFFER)
            box->setEnabled(offerAllowed);
    }
    QPushButton* offerSetup = AddButton(this, IDC_OFFER_SETUP, "Setup");
    // The setup dialog queries the database as it is built, so it must not be opened without a
    // connection.
    offerSetup->setEnabled(m_connection != nullptr);
    connect(offerSetup, &QPushButton::clicked, this, [this] { CImportQZHOfferSetupDlg(m_connection, this).DoModal(); });
    column->addWidget(offerSetup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

int CImportQZHQuestionDlg::DoModal()
{
    return RunModal(*this);
}

namespace {

constexpr const char* kExistsQuestion =
    "This QZH file is associated with an existing SQL job in the database.\n\nWhat would you like to do?";
constexpr const char* kNotExistsQuestion =
    "What would you like to do with the QZH and incoming keys (for subjects, folders etc.) from this QZH file?";

} // namespace

// Used when the file belongs to a job in the database. The merge setup is enabled regardless of
// mergeCurrentAllowed, because answer 900 merges into the associated job even when 901 is not
// allowed.
CImportQZHExistsDlg::CImportQZHExistsDlg(bool mergeCurrentAllowed, bool offerAllowed,
                                         std::shared_ptr<sql::Server> connection, QWidget* parent)
    : CImportQZHQuestionDlg(kExistsQuestion,
                            {{900, "&Merge - associated job", "Merge data into the existing associated job.", true},
                             {901, "Merge - &current job",
                              "Merge data into the currently open job. (Note that this will allocate new keys to "
                              "subjects, folders etc.)",
                              mergeCurrentAllowed},
                             {902, "&New Job",
                              "Create a new independent job. (Note that this will allocate new keys to subjects, "
                              "folders etc.)",
                              true}},
                            "Merge &Setup", true, offerAllowed, std::move(connection), parent)
{
}

// Here 901 is the one answer that merges, so the merge setup is enabled under the same condition.
// The id 901 stands for the current job in both dialogs, and the new-job answers have ids of their
// own.
CImportQZHNotExistsDlg::CImportQZHNotExistsDlg(bool mergeCurrentAllowed, bool offerAllowed,
                                               std::shared_ptr<sql::Server> connection, QWidget* parent)
    : CImportQZHQuestionDlg(kNotExistsQuestion,
                            {{901, "&Merge", "Merge data into the current job.", mergeCurrentAllowed},
                             {903, "New Job - &Preserve keys",
                              "Create an independent job and preserve the keys from the incoming job.", true},
                             {904, "New Job - &Reallocate keys", "Create an independent job and allocate all new keys.",
                              true}},
                            "&Setup", mergeCurrentAllowed, offerAllowed, std::move(connection), parent)
{
}

// Needs a connection that is not null. The combo boxes are created first, because Fill adds its
// rows to them.
CImportQZHOfferSetupDlg::CImportQZHOfferSetupDlg(std::shared_ptr<sql::Server> connection, QWidget* parent)
    : QDialog(parent)
    , m_connection(std::move(connection))
{
    setWindowTitle(QStringLiteral("Import offer setup"));
    OpenAtLayoutSize(*this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Create new offer in the following:"), this));
    auto* form = new QFormLayout;
    // Each entry pairs a list with its id and label; their order is the order of the rows on the
    // form.
    for (auto [list, id, label] : {std::tuple{&m_seasons, IDC_SEASON, "&Season"},
                                   std::tuple{&m_workspaces, IDC_WORKSPACE, "&Workspace"},
                                   std::tuple{&m_accounts, IDC_ACCOUNT, "&Account"}}) {
        list->list = new QComboBox(this);
        list->list->setObjectName(QString::number(id));
        form->addRow(QString::fromUtf8(label), list->list);
    }
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    const OfferTargetKeys& keys = TheOfferTargetKeys();
    // Fill reads the columns by position, so each of the three queries must give id, key,
    // description and default mark in this order. Inactive rows are left out, so a remembered key
    // that has become inactive no longer matches.
    Fill(m_seasons,
         "SELECT SeasonID,SeasonKey,Description,IsDefault FROM Seasons WHERE IsActive=TRUE ORDER BY "
         "Description,SeasonID",
         keys.SeasonKey);
    Fill(m_workspaces,
         "SELECT WorkspaceID,WorkspaceKey,Description,IsDefault FROM Workspaces WHERE IsActive=TRUE ORDER BY "
         "Description,WorkspaceID",
         keys.WorkspaceKey);
    Fill(m_accounts,
         "SELECT AccountID,AccountKey,Description,IsDefault FROM Accounts WHERE IsActive=TRUE ORDER BY "
         "Description,AccountID",
         keys.AccountKey);
}

int CImportQZHOfferSetupDlg::DoModal()
{
    return RunModal(*this);
}

// Finds a combo box by its id; an unknown id gives null, which the caller has to expect.
QComboBox* CImportQZHOfferSetupDlg::List(int id) const
{
    switch (id) {
    case IDC_SEASON: return m_seasons.list;
    case IDC_WORKSPACE: return m_workspaces.list;
    case IDC_ACCOUNT: return m_accounts.list;
    default: return nullptr;
    }
}

// Loads one list and preselects a row: the one with the remembered key, otherwise the first
// default row, otherwise "*". With rows A, B (default) and C (remembered), selected goes to 1 at B
// and to 2 at C; the "*" put in front afterwards moves C to index 3.
void CImportQZHOfferSetupDlg::Fill(KeyList& list, const char* statement, const QString& remembered)
{
    // Kept in the query's order, which is the list's sort order.
    int selected = -1;
    // Lets the remembered key replace a default row found earlier, while a second row with the
    // same key cannot replace the first.
    bool selectedByKey = false;
    const auto result = m_connection->Query(statement);
    while (result->Next()) {
        sql::Value id;
        sql::Value key;
        sql::Value description;
        sql::Value isDefault;
        result->GetColumn(0, &id);
        result->GetColumn(1, &key);
        result->GetColumn(2, &description);
        result->GetColumn(3, &isDefault);
        list.list->addItem(description.ToString(), id.ToInt());
        // The item carries just the id; this map leads from it back to the key that ChosenKey
        // returns.
        list.keys[id.ToInt()] = key.ToString();
        const int index = list.list->count() - 1;
        if (!selectedByKey && key.ToString() == remembered) {
            selected = index;
            selectedByKey = true;
        } else if (selected < 0 && isDefault.ToBool()) {
            selected = index;
        }
    }
    // Added after the loop, so the indexes counted there are one too low, which the next line
    // corrects. Its id 0 stands for no particular entry.
    list.list->insertItem(0, QStringLiteral("*"), 0);
    list.list->setCurrentIndex(selected < 0 ? 0 : selected + 1);
    // With "*" as the sole entry there is nothing to choose.
    list.list->setEnabled(list.list->count() > 1);
}

// Turns the selection into a key. The id 0 of "*" is not among the keys unless a row has that id,
// so "*" gives an empty text, meaning no particular one.
QString CImportQZHOfferSetupDlg::ChosenKey(const KeyList& list)
{
    if (list.list->currentIndex() < 0)
        return QString();
    const auto it = list.keys.find(list.list->currentData().toInt());
    return it == list.keys.end() ? QString() : it->second;
}

void CImportQZHOfferSetupDlg::accept()
{
    // Runs on OK alone, so Cancel keeps the earlier keys. The values are matched by position to
    // the season, workspace and account members of OfferTargetKeys.
    TheOfferTargetKeys() = {ChosenKey(m_seasons), ChosenKey(m_workspaces), ChosenKey(m_accounts)};
    QDialog::accept();
}
