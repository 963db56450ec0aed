// Every dialog the program opens without a server behind it, opened offscreen: it is at least
// as large as its layout asks for and as its design size in dialog units of its own font, so
// that a dialog that opens cramped again fails here.

#include "../shell/imageeditingsupport.h"
#include "support/dialogroom.h"

#include "details/detailsfieldsdlg.h"
#include "details/detailstagsdlg.h"
#include "document/details/bugdialog.h"
#include "document/images/aspectratiosdlg.h"
#include "document/images/bitmapmaskdlg.h"
#include "document/merge/importqzhdlgs.h"
#include "document/settings/options.h"
#include "document/sql/sqliteserver.h"
#include "document/sqldialogs/sqlconnectdlg.h"
#include "document/sqldialogs/sqljobselectdlg.h"
#include "document/workspaces/workspace.h"
#include "document/workspaces/workspaceselectdlg.h"
#include "platform/imaging/engine.h"
#include "shell/editimagewait.h"
#include "shell/filemergesetupdlg.h"
#include "shell/folderonlinedlg.h"
#include "shell/folderselectdlg.h"
#include "mainframe/optionsdlg.h"
#include "mainframe/workspacesdlg.h"
#include "shell/graphicdlg.h"
#include "shell/imagemaskdlg.h"
#include "shell/indexlinesetupdlg.h"
#include "shell/notesdlg.h"
#include "shell/propertiesdlg.h"
#include "shell/selectfielddlg.h"
#include "shell/templatepathsdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

namespace {

// What the dialogs are opened on; it outlives each dialog.
struct Fixtures {
    // The engine answers for the bitmap below.
    bool engine = (qyvImage::RegisterImagingEngine(), true);
    AspectRatioSet ratios;
    CWorkspaceList workspaces;
    QString workspaceCode;
    // Two folders in one string, parted by a tab.
    QString templatePaths = QStringLiteral("/templates/one\t/templates/two");
    DetailTagCodes tagCodes;
    // Members are initialised in the order they are declared, so the engine is registered by the
    // time this bitmap is made. Moving either line breaks that.
    ComPtr<qyvImage::IImage> bitmap = editingtest::ImageOf(QImage(40, 30, QImage::Format_RGB32));
    // Has to stay above the database, whose file lies in it. On destruction the order turns round:
    // the fixture lets go of the database before the folder is removed.
    QTemporaryDir folder;
    // The offer set-up lists the three tables of an offer's place; a database of its own holds them.
    std::shared_ptr<sql::Sqlite> offerPlaces = [this] {
        auto database = sql::Sqlite::Create(folder.filePath(QStringLiteral("offer.db")));
        // Each name gives a table and its first two columns: "Season" makes the table Seasons with
        // SeasonID and SeasonKey. The other three columns are the same in each table.
        for (const std::string singular : {"Season", "Workspace", "Account"})
            database->Query("CREATE TABLE " + singular + "s (" + singular + "ID INTEGER, " + singular
                            + "Key TEXT, Description TEXT, IsDefault INTEGER, IsActive INTEGER)");
        // One season, both default and active, gives the dialog a row with a longer text to show.
        // The tables of workspaces and accounts stay empty.
        database->Query("INSERT INTO Seasons VALUES (1,'S1','Autumn term, all schools',1,1)");
        return database;
    }();
};

// One dialog to open. The case holds a function and not a dialog, so that each test builds a new
// one on its own fixtures.
struct DialogCase {
    const char* name;
    // The design size in dialog units; empty where the dialog has none and its layout decides.
    QSize templateUnits;
    std::function<std::unique_ptr<QDialog>(Fixtures&)> make;
};

// This array is filled before main runs, when there is no application yet and a widget must not be
// created. That is why it holds only functions. A size given as {} is the default QSize of -1 by
// -1, which counts as empty.
const DialogCase kDialogs[] = {
    {"Notes", {264, 183}, [](Fixtures&) { return std::make_unique<CNotesDlg>(QStringLiteral("notes"), true, nullptr); }},
    {"InternalError", {320, 177},
     [](Fixtures&) {
         return std::make_unique<CBugDialog>(QStringLiteral("Brevanto"), QStringLiteral("Sorry! An internal error."),
                                             QStringLiteral("jobfile.cpp(12): text"));
     }},
    {"SqlConnect", {171, 143}, [](Fixtures&) { return std::make_unique<CSqlConnectDlg>(nullptr); }},
    {"SqlJobNew", {459, 326},
     [](Fixtures&) {
         // The null pointers and zeros stand for no server and nothing chosen beforehand. The new
         // and open forms share this class and differ in the mode passed, and the open form's
         // design is 9 units lower.
         return std::make_unique<CSqlJobSelectDlg>(nullptr, QStringLiteral("New job"), QString(), nullptr,
                                                   SqlJobDialogNew, 0, 0, 0, 0, 0, 0, QString(), QString());
     }},
    {"SqlJobOpen", {459, 317},
     [](Fixtures&) {
         return std::make_unique<CSqlJobSelectDlg>(nullptr, QStringLiteral("Open job"), QString(), nullptr,
                                                   SqlJobDialogOpen, 0, 0, 0, 0, 0, 0, QString(), QString());
     }},
    {"AspectRatios", {236, 172},
     [](Fixtures& with) { return std::make_unique<CAspectRatiosDlg>(with.ratios, false, nullptr); }},
    {"BitmapMask", {248, 174},
     [](Fixtures& with) { return std::make_unique<CBitmapMaskDlg>(with.bitmap.Get(), nullptr); }},
    {"DetailFields", {}, [](Fixtures&) { return std::make_unique<CDetailsFieldsDlg>(nullptr); }},
    {"DetailTags", {},
     [](Fixtures& with) { return std::make_unique<CDetailsTagsDlg>(&with.tagCodes, DetailFields(), nullptr); }},
    {"Options", {}, [](Fixtures&) { return std::make_unique<COptionsDlg>(GetOptions(), COptionsDlg::kAllPages); }},
    {"Workspaces", {}, [](Fixtures& with) { return std::make_unique<CWorkspacesDlg>(with.workspaces, nullptr); }},
    {"WorkspaceSelect", {},
     [](Fixtures& with) { return std::make_unique<CWorkspaceSelectDlg>(with.workspaces, with.workspaceCode, nullptr); }},
    {"TemplatePaths", {}, [](Fixtures& with) { return std::make_unique<CTemplatePathsDlg>(with.templatePaths); }},
    {"FolderOnline", {}, [](Fixtures&) { return std::make_unique<CFolderOnlineDlg>(0u, 0u, nullptr); }},
    {"FolderSelect", {},
     [](Fixtures&) {
         // The tree asks the first function for the children of a folder and the second for its
         // name. The empty ID, the root, has the one child "1", and "1" has none, so a walk
         // through the tree ends after one level.
         FolderTree classes{[](const CObjectID& parent) {
                                return parent.isEmpty() ? std::vector<CObjectID>{CObjectID(QStringLiteral("1"))}
                                                        : std::vector<CObjectID>{};
                            },
                            [](const CObjectID&) { return QStringLiteral("Class 4B"); }};
         return std::make_unique<CFolderSelectDlg>(classes, CObjectID(), nullptr, true);
     }},
    {"SelectField", {},
     [](Fixtures&) {
         // A single choice is enough to fill the list; the strings left empty preselect nothing.
         return std::make_unique<CSelectFieldDlg>(std::vector<SelectFieldChoice>{{QStringLiteral("Last name"), 0}},
                                                  QString(), QString(), QString());
     }},
    {"IndexLine", {}, [](Fixtures&) { return std::make_unique<CIndexLineSetupDlg>(nullptr); }},
    {"ImageMask", {}, [](Fixtures&) { return std::make_unique<CImageMaskDlg>(nullptr, nullptr); }},
    {"Graphic", {}, [](Fixtures&) { return std::make_unique<CGraphicDlg>(CGraphicEntry(CGraphic()), nullptr); }},
    {"Properties", {}, [](Fixtures&) { return std::make_unique<CPropertiesDlg>(0, nullptr); }},
    {"MergeSetup", {}, [](Fixtures&) { return std::make_unique<CFileMergeSetupDlg>(nullptr); }},
    {"ImportExists", {},
     [](Fixtures&) { return std::make_unique<CImportQZHExistsDlg>(true, true, nullptr, nullptr); }},
    {"ImportNotExists", {},
     [](Fixtures&) { return std::make_unique<CImportQZHNotExistsDlg>(true, true, nullptr, nullptr); }},
    {"ImportOfferSetup", {},
     [](Fixtures& with) { return std::make_unique<CImportQZHOfferSetupDlg>(with.offerPlaces, nullptr); }},
    {"EditWait", {}, [](Fixtures&) { return std::make_unique<CWaitDlg>(nullptr); }},
};

// Runs each test once for each dialog of the table. The dialog belongs to the test body, so it is
// gone before the fixtures it was opened on.
class DialogOpeningSize : public testing::TestWithParam<DialogCase> {
protected:
    // The dialog as it opens, in the font given (none: the program's).
    std::unique_ptr<QDialog> Open(const QFont* font = nullptr)
    {
        auto dialog = GetParam().make(m_with);
        // Set before the first show, since the size taken on opening is what the tests measure. A
        // font set afterwards would test a resize instead.
        if (font)
            dialog->setFont(*font);
        dialog->show();
        return dialog;
    }

private:
    // Made anew for each test, with its own folder and database, so nothing one dialog changes
    // reaches the next.
    Fixtures m_with;
};

TEST_P(DialogOpeningSize, OpensAtLeastAtItsDesignAndItsLayoutsSize)
{
    const auto dialog = Open();
    // With an empty design size only the demands of the layout are left to check.
    dialogtest::ExpectRoomy(*dialog, GetParam().templateUnits);
    dialogtest::ExpectHeadingsWhole(*dialog);
}

// The design size follows the dialog's own font. (Grids size their columns from the program's
// font as they are built, so their headings are checked in that font above.)
TEST_P(DialogOpeningSize, InALargerFontItStillHasRoom)
{
    QFont large = QApplication::font();
    // Fractions are kept, so 9 points become 13.5. Dialog units grow with the font, and the same
    // design size therefore asks for more pixels here than in the test above.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    const auto dialog = Open(&large);
    dialogtest::ExpectRoomy(*dialog, GetParam().templateUnits);
}

TEST_P(DialogOpeningSize, ShownAgainItKeepsTheSizeTheUserGaveIt)
{
    const auto dialog = Open();
    // Larger than the opening size in both directions, so no minimum size can interfere. A dialog
    // that opened at 400 by 300 is given 440 by 330.
    const QSize larger = dialog->size() + QSize(40, 30);
    // Hiding and showing the same dialog sends it a second show event. If the opening size were
    // applied on each show and not just the first, the dialog would fall back to it and the
    // comparison would fail.
    dialog->hide();
    dialog->resize(larger);
    dialog->show();
    EXPECT_EQ(dialog->size(), larger);
}

// Lets GoogleTest print the name of a failing case. It has to be in the namespace of DialogCase to
// be found, and without it the raw bytes of the struct would be printed.
void PrintTo(const DialogCase& dialog, std::ostream* out)
{
    *out << dialog.name;
}

// The generated names end in the dialog's name, such as Notes, so one dialog can be picked with a
// test filter. They must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOpeningSize, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

} // namespace
