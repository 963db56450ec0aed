// The Names mode's names view on a job file: its commands' enabling and effects on the loaded
// page, and the naming of the selected place by scanned codes and keys.
#include "../manager/namesjobs.h"

#include "platform/registry/temporarysettings.h"
#include "support/capturedmessages.h"
#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/documentevents.h"
#include "document/settings/options.h"
#include "groupnames/editor/groupnamesfacesdatawidget.h"
#include "groupnames/editor/groupnamesfacesimagewidget.h"
#include "groupnames/editor/groupnamesfaceswidget.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groupnames/mode/groupnamesframe.h"
#include "groupnames/mode/groupnamesgroupview.h"
#include "oleauto/variantvalue.h"
#include "shell/barcodeevents.h"
#include "shell/commandtarget.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTableView>

namespace {

using namespace namesjob;

// False covers two cases: no handler took the id, or a handler took it and left it disabled.
bool Enabled(CCmdTarget& target, unsigned int id)
{
    CCmdUI ui(id);
    return target.OnCmdMsg(id, &ui) && ui.IsEnabled();
}

constexpr unsigned int kNameCommands[] = {
    ID_NAMES_ADD_ROW,       ID_NAMES_REMOVE_ROW,    ID_NAMES_INSERT_NAME,    ID_NAMES_DELETE_NAMES,
    ID_NAMES_DELETE_ALL_NAMES, ID_NAMES_EMPTY_NAMES, ID_NAMES_REVERT_NAMES,  ID_NAMES_MOVE_NAME_UP,
    ID_NAMES_MOVE_NAME_DOWN, ID_NAMES_MOVE_ROW_UP,  ID_NAMES_MOVE_ROW_DOWN,  ID_NAMES_FILL_ROW,
};

TEST(NamesViewWithoutJob, OnlyTheReferencesSettingIsOffered)
{
    const TemporarySettingsFolder settings;
    CGroupNamesFrame frame(nullptr);
    ASSERT_TRUE(frame.Create());
    CGroupNamesGroupView& view = *frame.GetGroupView();
    for (const unsigned int id : kNameCommands)
        EXPECT_FALSE(Enabled(view, id)) << id;
    EXPECT_TRUE(Enabled(view, ID_NAMES_AUTO_REFERENCE));
    EXPECT_FALSE(view.GetEditor()->isEnabled());
}

// Hears the subjects the other views are asked to select.
class Selections : public EventSink {
public:
    // Only ItemSelectEvent is recorded, as "id value" in order of arrival. The cast yields null
    // for other events, and the result is false either way.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (auto* select = dynamic_cast<ItemSelectEvent*>(&event))
            selected << QStringLiteral("%1 %2").arg(select->ID).arg(select->Value);
        return false;
    }
    QStringList selected;
};

// Prepares folder 3A with the subjects ANN, BOB and CAT, a page, and a frame on the document. The
// beeper and the pause are replaced by recorders, so a test reads sounds and waits from beeps. The
// page becomes the current one only when a test calls Store or SetCurrentGroup itself.
class NamesViewTest : public JobFileNamesJob {
protected:
    void SetUp() override
    {
        JobFileNamesJob::SetUp();
        autoReference = GetOptions().GroupAutoReference;
        DetailFields fields = document.GetSubjectDetailFields();
        // The unique field is added only if the job has none. Its id is read back from the
        // document below, because no id is set on the local definition here.
        if (!fields.ContainsSpecial(DetailSpecialUnique)) {
            DetailFieldDef unique;
            unique.Name = QStringLiteral("Student id");
            unique.Special = DetailSpecialUnique;
            unique.Type = DetailFieldText;
            unique.Scope = DetailScopeJob;
            fields.Add(unique);
            document.SetSubjectDetailFields(fields);
        }
        folder = Folder(document, "3A");
        for (const char* key : {"ANN", "BOB", "CAT"})
            subjects.push_back(Subject(document, folder, key));
        const CObjectID field = document.GetSubjectDetailFields().GetBySpecial(DetailSpecialUnique).Id;
        // BOB and CAT share the id S2, so a scan of S2 fits two subjects, while S1 fits ANN alone.
        for (const auto& [subject, id] : {std::pair{0, "S1"}, std::pair{1, "S2"}, std::pair{2, "S2"}})
            document.SetSubjectDetailValue(subjects[subject], field, oleauto::Variant(QString::fromLatin1(id)));
        page = Page(document, folder);
        frame = std::make_unique<CGroupNamesFrame>(&document);
        ASSERT_TRUE(frame->Create());
        View().SetBeeper([this] { beeps << QStringLiteral("beep"); });
        // The delay is noted and the action runs at once, so a beep after a pause reads as "200",
        // "beep", and a beep without one as "beep" alone.
        View().SetPauseRunner([this](int milliseconds, std::function<void()> action) {
            beeps << QString::number(milliseconds);
            action();
        });
        // Connected last, so selections asked for during the setup do not get into the list.
        document.Connect(&selections);
    }
    void TearDown() override
    {
        // The sink is unhooked and the frame destroyed before the base class's teardown, while the
        // document both were tied to is still there.
        document.Disconnect(&selections);
        frame.reset();
        GetOptions().GroupAutoReference = autoReference;
        JobFileNamesJob::TearDown();
    }

    CGroupNamesGroupView& View() { return *frame->GetGroupView(); }
    GroupNamesFacesWidget& Editor() { return *View().GetEditor(); }
    GroupNamesManager& Manager() { return *frame->GetManager(); }

    // The page holds rows of places, with a face on every place or on none.
    void Store(const std::vector<int>& rows, bool withFaces)
    {
        CGroupNames names;
        int faceNumber = 0;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            names.AddRow(QStringLiteral("Row %1").arg(row + 1), 0);
            for (int place = 0; place < rows[row]; ++place) {
                CGroupNames::NAME name;
                name.Type = 1;
                // The number runs on over all rows, and the face id and box below use the value
                // raised here. {2, 1} gives Guest 1 and Guest 2 in the first row and Guest 3 in
                // the second, with faces 0:1, 0:2 and 0:3.
                name.Text = QStringLiteral("Guest %1").arg(++faceNumber);
                if (withFaces) {
                    name.FaceData.FaceID = QStringLiteral("0:%1").arg(faceNumber);
                    name.FaceData.FaceRecord = FaceAt(0.1 * faceNumber, 0.3 + 0.4 * row, 0.1);
                }
                names.AddName(static_cast<std::int32_t>(row), name);
            }
        }
        // The names must be in the document before the frame turns to the page, as the tests read
        // the loaded models right after this.
        document.SetGroupNames(page, names);
        frame->SetCurrentGroup(page);
    }
    // Selects the table's rows, as a drag over them does.
    static void Select(QTableView& table, const QList<int>& rows)
    {
        // The ranges are gathered and applied in one call, since ClearAndSelect row by row would
        // leave only the last row selected. A range spans all columns, so its row counts as
        // selected whole.
        QItemSelection selection;
        for (const int row : rows)
            selection.select(table.model()->index(row, 0), table.model()->index(row, table.model()->columnCount() - 1));
        table.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    int PlacedCount() const
    {
        int placed = 0;
        for (const GroupNameFace& face : frame->GetManager()->facesModel()->faces())
            placed += face.row >= 0 ? 1 : 0;
        return placed;
    }

    bool autoReference = false;
    CObjectID folder;
    std::vector<CObjectID> subjects;
    CObjectID page;
    std::unique_ptr<CGroupNamesFrame> frame;
    QStringList beeps;
    Selections selections;
    testsupport::CapturedMessages messages;
};

struct DeleteAllCase {
    const char* name;
    bool withFaces;
    int facesLeft;
    bool removeRowEnabled;
};

class NamesViewDeleteAll : public NamesViewTest, public testing::WithParamInterface<DeleteAllCase> {};

// Faces found in the photo stay to be named again; a list of names typed without faces goes
// whole. A row of names can be removed only where no face holds them.
TEST_P(NamesViewDeleteAll, KeepsDetectedFacesOnlyAndRemovesRowsOnlyOfNames)
{
    // Three places in two rows. The manager's mode follows from the stored names: ModeFaces if
    // they carry faces, ModeNames if not.
    Store({2, 1}, GetParam().withFaces);
    ASSERT_EQ(Manager().mode(), GetParam().withFaces ? GroupNamesManager::ModeFaces : GroupNamesManager::ModeNames);
    Editor().data()->selectRow(0);
    EXPECT_EQ(Enabled(View(), ID_NAMES_REMOVE_ROW), GetParam().removeRowEnabled);
    ASSERT_TRUE(DispatchCommand(View(), ID_NAMES_DELETE_ALL_NAMES));
    EXPECT_EQ(Manager().rowsModel()->count(), 0);
    EXPECT_EQ(Manager().facesModel()->faces().size(), GetParam().facesLeft);
    // Zero for two reasons: detected faces remain but lie in no row, while typed names have left
    // no faces to count.
    EXPECT_EQ(PlacedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, NamesViewDeleteAll,
                         testing::Values(DeleteAllCase{"DetectedFaces", true, 3, false},
                                         DeleteAllCase{"TypedNames", false, 0, true}),
                         [](const testing::TestParamInfo<DeleteAllCase>& info) { return std::string(info.param.name); });

TEST_F(NamesViewTest, InsertingNeedsOnePlaceOrOneRow)
{
    Store({2, 1}, false);
    Editor().data()->selectRow(0);
    EXPECT_TRUE(Enabled(View(), ID_NAMES_INSERT_NAME));
    Select(*Editor().data()->facesTable(), {0, 1});
    EXPECT_FALSE(Enabled(View(), ID_NAMES_INSERT_NAME)) << "two places";
    Select(*Editor().data()->rowsTable(), {0, 1});
    EXPECT_FALSE(Enabled(View(), ID_NAMES_INSERT_NAME)) << "two rows and no place";
}

TEST_F(NamesViewTest, TheReferencesSettingTogglesWithOrWithoutAPage)
{
    // Starting from off, three toggles must give on, off, on.
    GetOptions().GroupAutoReference = false;
    for (const bool expected : {true, false, true}) {
        ASSERT_TRUE(DispatchCommand(View(), ID_NAMES_AUTO_REFERENCE));
        CCmdUI ui(ID_NAMES_AUTO_REFERENCE);
        ASSERT_TRUE(View().OnCmdMsg(ID_NAMES_AUTO_REFERENCE, &ui));
        EXPECT_EQ(ui.IsChecked(), expected);
        EXPECT_EQ(GetOptions().GroupAutoReference, expected);
        // The first round ran without a current page; from here on the toggle is tried with one.
        frame->SetCurrentGroup(page);
    }
}

struct ScanCase {
    const char* name;
    bool shown;
    // -1 selects the rows' "+"; otherwise the real row.
    int row;
    bool byKey;
    const char* text;
    QStringList beeps;
    QStringList placedKeys;
    bool selects;
};

class NamesViewScans : public NamesViewTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(NamesViewScans, NameThePlaceOrBeep)
{
    const ScanCase& scan = GetParam();
    // Two rows with one typed place each, so choosing a row leaves no doubt which place a scan
    // names.
    Store({1, 1}, false);
    if (scan.shown)
        frame->ShowFrame();
    // The index after the last real row is the "+" row, which is 2 here.
    Editor().data()->selectRow(scan.row == -1 ? Manager().rowsModel()->count() : scan.row);
    // The two events carry different texts: a subject's key such as CAT, or a value of the unique
    // field such as S1, which stands for ANN.
    if (scan.byKey) {
        BCKeyEvent event(QString::fromLatin1(scan.text));
        document.Fire(event);
    } else {
        BCSubjectEvent event(QString::fromLatin1(scan.text));
        document.Fire(event);
    }
    EXPECT_EQ(beeps, scan.beeps);
    QStringList keys;
    for (const GroupNameFace& face : Manager().facesModel()->faces()) {
        if (!face.matchedKey.isEmpty())
            keys << face.matchedKey;
    }
    EXPECT_EQ(keys, scan.placedKeys);
    // The subject is looked up only where a selection is expected. In the other cases placedKeys
    // is empty, and no select event may have been heard.
    EXPECT_EQ(selections.selected,
              scan.selects ? QStringList{QStringLiteral("%1 3").arg(document.FindSubjectByKey(scan.placedKeys.value(0)))}
                           : QStringList{});
}

// S2 fits two subjects and ZED none, so both end in the delayed beep and leave the place unnamed.
// On the "+" row even the valid key CAT beeps, and without the pause. While the frame is not shown
// the same key has no effect, not even a beep.
INSTANTIATE_TEST_SUITE_P(
    Scans, NamesViewScans,
    testing::Values(ScanCase{"CodeOfTwoSubjectsBeepsAfterThePause", true, 0, false, "S2", {"200", "beep"}, {}, false},
                    ScanCase{"CodeOfOneSubjectPlacesIt", true, 0, false, "S1", {}, {"ANN"}, true},
                    ScanCase{"KeyOfOneSubjectPlacesIt", true, 1, true, "CAT", {}, {"CAT"}, true},
                    ScanCase{"UnknownKeyBeepsAfterThePause", true, 0, true, "ZED", {"200", "beep"}, {}, false},
                    ScanCase{"KeyWhileTheModeIsHiddenIsIgnored", false, 0, true, "CAT", {}, {}, false},
                    ScanCase{"KeyOnThePlusRowBeepsAtOnce", true, -1, true, "CAT", {"beep"}, {}, false}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

} // namespace
