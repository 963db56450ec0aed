// The names manager on both kinds of job: what a save stores, what a later session loads, and
// the subject commands, each read back through a job opened again.
#include "namesjobs.h"

#include "document/groupnames/groupnames.h"
#include "document/images/imagesets.h"
#include "document/settings/options.h"
#include "document/subjects/groupevents.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace {

using namespace namesjob;

// A place with an id also gets a face box worked out from its place: row 0, position 1 lies at
// 0.3, 0.2. An empty id leaves the place without a face, which is what decides the mode on
// loading.
GroupNameFace Place(std::int32_t row, std::int32_t position, std::int32_t status, const char* id = "")
{
    GroupNameFace face(row, position);
    face.status = status;
    face.id = QString::fromLatin1(id);
    if (!face.id.isEmpty())
        face.face = FaceAt(0.1 + 0.2 * position, 0.2 + 0.3 * row, 0.1);
    return face;
}

// Sets only recognizedKey. A load fills matchedKey as well, so a loaded face differs here from the
// one that was stored.
GroupNameFace Recognized(std::int32_t row, std::int32_t position, const char* key, const char* id)
{
    GroupNameFace face = Place(row, position, GroupNameFace::StatusRecognized, id);
    face.recognizedKey = QString::fromLatin1(key);
    return face;
}

// The id may be left out, for a name that was set on a place without a face.
GroupNameFace Matched(std::int32_t row, std::int32_t position, const char* key, const char* id = "")
{
    GroupNameFace face = Place(row, position, GroupNameFace::StatusMatched, id);
    face.matchedKey = QString::fromLatin1(key);
    return face;
}

QList<GroupNameFacesRow> Rows(int count)
{
    QList<GroupNameFacesRow> rows;
    // Titles count from 1 while rows count from 0, so row 0 is "Row 1".
    for (int row = 0; row < count; ++row)
        rows.append({QStringLiteral("Row %1").arg(row + 1), 0});
    return rows;
}

// Calls the function on each names change the document announces.
class NamesChanges : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        if (auto* changed = dynamic_cast<GroupNamesChangedEvent*>(&event)) {
            // Counts before calling the function, so the count is already right if the function
            // looks at it. With no function set, the sink only counts.
            ++count;
            if (onChange)
                onChange(changed->ID);
        }
        return false;
    }
    int count = 0;
    std::function<void(const CObjectID&)> onChange;
};

// Runs the tests on each kind of job. Job has to bring Document() and Reopen(), the latter to read
// the stored data in a fresh session.
template <class Job>
class GroupNamesManagerOnJob : public Job {
protected:
    void SetUp() override
    {
        Job::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        // ANN lives in the folder of the page and BOB in another one, so naming BOB on the page
        // crosses folders.
        folder = Folder(Doc(), "3A");
        other = Folder(Doc(), "3B");
        ann = Subject(Doc(), folder, "ANN");
        bob = Subject(Doc(), other, "BOB");
        page = Page(Doc(), folder);
        Doc().Connect(&changes);
        MakeManager();
    }
    void TearDown() override
    {
        // A skipped SetUp returned before it connected the sink, so there is nothing to
        // disconnect.
        if (!this->IsSkipped())
            Doc().Disconnect(&changes);
        // The manager holds a pointer to the document and has to go before the job closes it.
        manager.reset();
        Job::TearDown();
    }

    CTheDocument& Doc() { return this->Document(); }

    // Replaces the manager by a new one with empty models and an empty log. The signals have to be
    // connected again each time, since the connections die with the old manager.
    void MakeManager()
    {
        manager = std::make_unique<GroupNamesManager>(&Doc());
        log.clear();
        for (const auto& [signal, name] : {std::pair{&GroupNamesManager::loaded, "loaded"},
                                           {&GroupNamesManager::saved, "saved"},
                                           {&GroupNamesManager::cleaned, "cleaned"},
                                           {&GroupNamesManager::cleared, "cleared"}}) {
            // The text is copied into the lambda because a structured binding cannot be captured
            // before C++20. An entry holds the counts at the moment of the signal, as in "saved
            // 4/1" for four faces in one row, so the log also shows whether the models were filled
            // by then.
            QObject::connect(manager.get(), signal, [this, text = QString::fromLatin1(name)] {
                log << QStringLiteral("%1 %2/%3").arg(text).arg(Faces()->faceCount()).arg(Rows()->count());
            });
        }
        // The overload has to be picked, as changed(group) has the same name. Entries in a row are
        // merged into one, so the tests do not depend on how many model changes one step makes.
        QObject::connect(manager.get(), qOverload<>(&GroupNamesManager::changed), [this] {
            if (log.isEmpty() || log.back() != QStringLiteral("changed"))
                log << QStringLiteral("changed");
        });
    }

    GroupNamesFacesModel* Faces() { return manager->facesModel(); }
    GroupNamesRowsModel* Rows() { return manager->rowsModel(); }

    // The page loaded and its names replaced by these, then saved.
    void Store(const QList<GroupNameFacesRow>& rows, const QList<GroupNameFace>& faces)
    {
        // The load tells the manager which page it will save to. Only then are the models
        // replaced, since a load would overwrite them.
        manager->load(page);
        manager->rowsModel()->reset(rows);
        manager->facesModel()->reset(faces);
        // Loading and the two resets have logged entries of their own, and the check below is
        // about the save alone.
        log.clear();
        manager->save();
        EXPECT_EQ(log, QStringList{"saved " + QString::number(faces.size()) + "/" + QString::number(rows.size())});
    }

    // The page as a new session of the job reads it.
    void Reload()
    {
        // The order matters: the new manager is built over the document that Doc() returns after
        // the reopening.
        this->Reopen();
        MakeManager();
        manager->load(page);
    }

    CObjectID folder;
    CObjectID other;
    CObjectID ann;
    CObjectID bob;
    CObjectID page;
    std::unique_ptr<GroupNamesManager> manager;
    QStringList log;
    NamesChanges changes;
};

TYPED_TEST_SUITE(GroupNamesManagerOnJob, NamesJobs, NamesJobNames);

// Stores one place of each kind and reads it twice, first as the document's record and then
// through the manager. The record uses type 2 for the recognised subject, 1 for text and 0 for the
// ignored place.
TYPED_TEST(GroupNamesManagerOnJob, StoresEachStatusAndLoadsItBack)
{
    GroupNameFace text = Place(0, 3, GroupNameFace::StatusText);
    text.text = QStringLiteral("Guest");
    GroupNameFace recognizedAnn = Recognized(0, 0, "ANN", "0:0");
    recognizedAnn.prefix = QStringLiteral("Dr. ");
    recognizedAnn.suffix = QStringLiteral(" Jr.");
    this->Store(Rows(1), {recognizedAnn, Matched(0, 1, "BOB", "0:1"), Place(0, 2, GroupNameFace::StatusIgnored, "0:2"),
                          text});

    this->Reload();
    const CGroupNames stored = this->Doc().GetGroupNames(this->page);
    ASSERT_EQ(stored.GetRowCount(), 1);
    EXPECT_EQ(stored.GetRow(0).Description, "Row 1");
    ASSERT_EQ(stored.GetNameCount(0), 4);
    const CGroupNames::NAME& recognized = stored.GetName(0, 0);
    EXPECT_EQ(recognized.Type, 2);
    EXPECT_EQ(recognized.SubjectID, this->ann);
    // A recognised face carries the subject twice, as the name and in its face data. A matched one
    // has it only as the name, and its face data stays without a subject. This difference lets a
    // load tell the two apart.
    EXPECT_EQ(recognized.FaceData.SubjectID, this->ann);
    EXPECT_EQ(recognized.FaceData.FaceID, "0:0");
    EXPECT_EQ(stored.GetName(0, 1).SubjectID, this->bob);
    EXPECT_TRUE(stored.GetName(0, 1).FaceData.SubjectID.isEmpty());
    EXPECT_EQ(stored.GetName(0, 2).Type, 0);
    EXPECT_EQ(stored.GetName(0, 3).Type, 1);
    EXPECT_TRUE(stored.GetName(0, 3).FaceData.FaceID.isEmpty());

    const QList<GroupNameFace> loaded = this->Faces()->faces();
    ASSERT_EQ(loaded.size(), 4);
    EXPECT_EQ(loaded[0].status, GroupNameFace::StatusRecognized);
    EXPECT_EQ(loaded[0].recognizedKey, "ANN");
    // A recognised place comes back with both keys set, a matched one with matchedKey alone.
    EXPECT_EQ(loaded[0].matchedKey, "ANN");
    EXPECT_EQ(loaded[0].face.captureX, 0.1);
    EXPECT_EQ(loaded[1].status, GroupNameFace::StatusMatched);
    EXPECT_EQ(loaded[1].matchedKey, "BOB");
    EXPECT_TRUE(loaded[1].recognizedKey.isEmpty());
    EXPECT_EQ(loaded[0].prefix, "Dr. ");
    EXPECT_EQ(loaded[0].suffix, " Jr.");
    // Ignored is not kept: type 0 has no mark for it, so the place comes back with its face and
    // without a status.
    EXPECT_EQ(loaded[2].status, GroupNameFace::StatusNone);
    EXPECT_EQ(loaded[2].id, "0:2");
    EXPECT_EQ(loaded[3].status, GroupNameFace::StatusText);
    EXPECT_EQ(loaded[3].text, "Guest");
    EXPECT_EQ(QPair(loaded[3].row, loaded[3].position), QPair(0, 3));
    EXPECT_EQ(this->Rows()->rows().front().title, "Row 1");
    // The text place has no face.
    EXPECT_EQ(this->manager->mode(), GroupNamesManager::ModeNames);
}

// The faces are given out of order and with position 1 left out. The save sorts them by position
// and puts an empty name of type 0 into the gap, so positions 0, 1, 2 hold "a", nothing, "b".
// Faces without a place go to row -1, numbered 0, 1, 2 in the order of the list.
TYPED_TEST(GroupNamesManagerOnJob, FillsPositionGapsAndNumbersUnplacedFacesInOrder)
{
    this->Store(Rows(1), {Place(0, 2, 0, "b"), Place(0, 0, 0, "a"), Place(-1, -1, 0, "u1"), Place(-1, -1, 0, "u2"),
                          Place(-1, -1, 0, "u3")});
    this->Reopen();
    const CGroupNames stored = this->Doc().GetGroupNames(this->page);
    ASSERT_EQ(stored.GetNameCount(0), 3);
    EXPECT_EQ(stored.GetName(0, 0).FaceData.FaceID, "a");
    EXPECT_EQ(stored.GetName(0, 1).Type, 0);
    EXPECT_TRUE(stored.GetName(0, 1).FaceData.FaceID.isEmpty());
    EXPECT_EQ(stored.GetName(0, 2).FaceData.FaceID, "b");
    ASSERT_EQ(stored.GetNameCount(-1), 3);
    for (int position = 0; position < 3; ++position)
        EXPECT_EQ(stored.GetName(-1, position).FaceData.FaceID, QStringLiteral("u%1").arg(position + 1));
}

// Names that exist only in row -1 give no rows and no faces in the models. The page still counts
// as loaded, and the mode is that of a names list.
TYPED_TEST(GroupNamesManagerOnJob, UnplacedNamesAloneLoadAsANamesListWithEmptyModels)
{
    this->Store({}, {Place(-1, -1, 0, "u1"), Place(-1, -1, 0, "u2")});
    this->Reload();
    EXPECT_EQ(this->manager->mode(), GroupNamesManager::ModeNames);
    EXPECT_EQ(this->Faces()->faceCount(), 0);
    EXPECT_EQ(this->Rows()->count(), 0);
    EXPECT_EQ(this->manager->groupId(), this->page);
}

// One place without a face is enough for ModeNames. Unplaced faces do not count against ModeFaces,
// and neither do rows without any place, as they hold nothing that lacks a face.
TYPED_TEST(GroupNamesManagerOnJob, ModeSaysWhetherEveryPlaceHasAFace)
{
    struct Case {
        const char* name;
        QList<GroupNameFace> faces;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"every place with a face, unplaced ones too", {Place(0, 0, 0, "a"), Place(-1, -1, 0, "u")},
         GroupNamesManager::ModeFaces},
        {"one place without", {Place(0, 0, 0, "a"), Place(0, 1, 0)}, GroupNamesManager::ModeNames},
        {"rows without places", {}, GroupNamesManager::ModeFaces},
    };
    // The cases share one page, so each save replaces the names of the case before it.
    for (const Case& c : cases) {
        this->Store(Rows(2), c.faces);
        this->Reload();
        EXPECT_EQ(this->manager->mode(), c.mode) << c.name;
    }
}

TYPED_TEST(GroupNamesManagerOnJob, LoadAnnouncesThePageBeforeFillingTheModelsAndLeavesNothingToSave)
{
    this->Store(Rows(2), {Place(0, 0, 0, "a"), Place(1, 0, 0, "b")});
    // A new manager starts with empty models, so the counts in the log can only come from this
    // load.
    this->MakeManager();
    this->manager->load(this->page);
    // The counts in "loaded 0/0" show that the signal comes before the models are filled. A
    // listener that needs the faces has to wait for the changes of the models.
    EXPECT_EQ(this->log, (QStringList{"cleared 0/0", "loaded 0/0", "changed"}));
    EXPECT_EQ(this->Faces()->faceCount(), 2);
    EXPECT_EQ(this->Rows()->count(), 2);

    this->log.clear();
    this->changes.count = 0;
    // Filling the models during a load does not mark them as edited, so this save is skipped: no
    // signal and no event from the document.
    this->manager->save();
    EXPECT_TRUE(this->log.isEmpty());
    EXPECT_EQ(this->changes.count, 0);

    // After a reset the empty names are stored.
    this->manager->reset();
    this->manager->save();
    EXPECT_TRUE(this->Doc().GetGroupNames(this->page).IsEmpty());
    EXPECT_EQ(this->manager->groupId(), this->page);
}

// The sink passes the document's events on to the manager, as a window would. The event of the
// manager's own save arrives while that save is still running and must not cause a reload, which
// would replace the models in the middle of it.
TYPED_TEST(GroupNamesManagerOnJob, ReloadsOnlyForItsPageAndNotForItsOwnSave)
{
    const CObjectID otherPage = Page(this->Doc(), this->other);
    this->manager->load(this->page);
    this->changes.onChange = [this](const CObjectID& group) { this->manager->changed(group); };
    this->Faces()->reset(QList<GroupNameFace>{Place(0, 0, 0, "a")});
    this->log.clear();
    this->manager->save();
    EXPECT_EQ(this->changes.count, 1);
    EXPECT_EQ(this->log, QStringList{"saved 1/0"});

    this->log.clear();
    // A change of another page is ignored. The one for the loaded page clears the models and loads
    // again, even though nothing differs.
    this->manager->changed(otherPage);
    EXPECT_TRUE(this->log.isEmpty());
    this->manager->changed(this->page);
    EXPECT_EQ(this->log.mid(0, 2), (QStringList{"cleared 0/0", "loaded 0/0"}));
}

// With the option set, a save adds BOB to the folder of the page as a further folder and his home
// folder stays 3B. ANN is in the folder already.
TYPED_TEST(GroupNamesManagerOnJob, NamedSubjectsOfOtherFoldersJoinThePageFolderWhenAsked)
{
    const bool saved = GetOptions().GroupAutoReference;
    // False has to come first: once BOB has joined the folder he stays there, and the check for
    // false would fail after it.
    for (const bool reference : {false, true}) {
        GetOptions().GroupAutoReference = reference;
        this->Store(Rows(1), {Matched(0, 0, "BOB"), Matched(0, 1, "ANN")});
        EXPECT_EQ(this->Doc().IsSubjectInFolder(this->bob, this->folder), reference);
        EXPECT_EQ(this->Doc().GetSubjectHomeFolder(this->bob), this->other);
    }
    // The options are shared by the whole test program, so the old value is put back.
    GetOptions().GroupAutoReference = saved;
}

// The folder holds ANN, CY, AL and BOB. CY is bound by recognition and ANN by a match, which
// leaves AL and BOB. They go to row 1 behind ANN at position 0, so they get positions 1 and 2.
TYPED_TEST(GroupNamesManagerOnJob, AddMissingAppendsTheFolderSubjectsNoFaceNamesInDefaultOrder)
{
    const CObjectID cy = Subject(this->Doc(), this->folder, "CY");
    Subject(this->Doc(), this->folder, "AL");
    this->Doc().AddSubjectFolder(this->bob, this->folder);
    this->manager->load(this->page);
    // Bound: recognised or matched. A text or ignored place binds nothing, whatever its keys.
    GroupNameFace text = Place(0, 1, GroupNameFace::StatusText);
    text.matchedKey = QStringLiteral("AL");
    this->Faces()->reset(QList<GroupNameFace>{Recognized(0, 0, "CY", "a"), text, Matched(1, 0, "ANN")});
    this->manager->addMissing(1);
    QStringList added;
    // The first three faces are the ones set above and keep their places in the list; new ones are
    // appended.
    for (const GroupNameFace& face : this->Faces()->faces().mid(3)) {
        EXPECT_EQ(face.row, 1);
        EXPECT_EQ(face.status, GroupNameFace::StatusMatched);
        added << face.matchedKey;
    }
    EXPECT_EQ(added, (QStringList{"AL", "BOB"}));
    EXPECT_EQ(this->Faces()->faces()[4].position, 2);
    EXPECT_EQ(cy, this->Doc().FindSubjectByKey(QStringLiteral("CY")));

    // By now each subject of the folder is bound somewhere on the page, so a second call adds
    // nothing, although it asks for another row. The count stays at 3 + 2 = 5.
    this->manager->addMissing(0);
    EXPECT_EQ(this->Faces()->faceCount(), 5);
}

// An image with two faces does not say which of them is ANN, so it is left out. The primary image
// comes first although it was made and matched last.
TYPED_TEST(GroupNamesManagerOnJob, ProfilesAreThePortraitsOfOneFacePrimaryFirst)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const CObjectID twoFaces = Image(this->Doc(), kIndividualImages, picture);
    const CObjectID plain = Image(this->Doc(), kIndividualImages, picture);
    const CObjectID primary = Image(this->Doc(), kIndividualImages, picture);
    this->Doc().StoreImageFaces(twoFaces, {FaceAt(0.3, 0.5, 0.2, "T two a"), FaceAt(0.7, 0.5, 0.2, "T two b")});
    this->Doc().StoreImageFaces(plain, {FaceAt(0.5, 0.5, 0.2, "T plain")});
    this->Doc().StoreImageFaces(primary, {FaceAt(0.5, 0.5, 0.2, "T primary")});
    Match(this->Doc(), twoFaces, this->ann, false);
    Match(this->Doc(), plain, this->ann, false);
    Match(this->Doc(), primary, this->ann, true);
    // The faces and matches are read from the stored job, not from what this session may still
    // hold.
    this->Reopen();
    this->MakeManager();

    QStringList templates;
    for (const auto& [faceTemplate, image] : this->Faces()->sourceImages(QStringLiteral("ANN"))) {
        templates << QString::fromLatin1(faceTemplate);
        // The profiles carry the templates only; the picture of each pair is left null.
        EXPECT_TRUE(image.isNull());
    }
    EXPECT_EQ(templates, (QStringList{"T primary", "T plain"}));
    EXPECT_TRUE(this->Faces()->sourceImages(QStringLiteral("BOB")).isEmpty());
}

// A face may stand in a row past the rows the editor shows; the rows between are stored empty
// rather than the save failing at every page change.
TYPED_TEST(GroupNamesManagerOnJob, AFaceRowsBeyondAGapSaveAndComeBackWithTheRowsBetween)
{
    // Two rows are given but a face stands in row 3. The save extends the rows to four, and rows 2
    // and 3 come back with an empty title and type 0.
    this->Store(Rows(2), {Place(0, 0, 0, "a"), Place(1, 0, 0, "b"), Place(3, 0, 0, "d")});
    this->Reload();
    const QList<GroupNameFacesRow> rows = this->Rows()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].title, "Row 2");
    EXPECT_EQ(rows[2].title, QString());
    EXPECT_EQ(rows[2].type, 0);
    EXPECT_EQ(rows[3].title, QString());
    // The row filled in between gets no place of its own, so there are still three faces.
    ASSERT_EQ(this->Faces()->faceCount(), 3);
    EXPECT_EQ(this->Faces()->faces()[2].id, "d");
    EXPECT_EQ(this->Faces()->faces()[2].row, 3);
}

} // namespace

namespace {

// A subject removed after the names were stored leaves its places without a key; the page
// still loads.
TYPED_TEST(GroupNamesManagerOnJob, APlaceOfARemovedSubjectLoadsWithoutItsKey)
{
    // The two places name the subject in different ways, one by recognition and one by a match,
    // and only the recognised one loses its subject.
    this->Store(Rows(1), {Recognized(0, 0, "BOB", "a"), Matched(0, 1, "ANN")});
    this->Doc().RemoveSubject(this->bob);
    this->Reload();
    const QList<GroupNameFace> loaded = this->Faces()->faces();
    // The place itself is kept, so the faces after it do not move up.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_TRUE(loaded[0].recognizedKey.isEmpty());
    EXPECT_EQ(loaded[1].matchedKey, "ANN");
}

} // namespace
