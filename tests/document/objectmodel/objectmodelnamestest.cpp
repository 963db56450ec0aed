/*
 * Checks that the objects of a DatabaseManager take their names and keys from the job's current
 * data. The fixture fills a back end with one entity of each kind, sets it behind a document and
 * builds the manager on that document. The tests then remove entities or rename them through the
 * document and ask the same objects again, so a name remembered from an earlier state would show
 * up as a failure. The subject search is followed along the same path, from the manager to the
 * back end.
 */
#include "document/objectmodel/databasemanager.h"

#include "document/entityevents.h"
#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/lookupsubjectquery.h"
#include "document/thedocument.h"
#include "foundation/events/eventbus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A job file that records the texts it is searched for and answers each search with a query
// of its own.
class SearchedJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    // A new query is made for each search and kept in answer, so a test can tell by address
    // whether the caller received this very query or another empty one.
    std::shared_ptr<LookupSubjectQuery> FindSubjects(const QString& text) override
    {
        searches.push_back(text);
        answer = MakeEmptyLookupSubjectQuery();
        return answer;
    }

    std::vector<QString> searches;
    std::shared_ptr<LookupSubjectQuery> answer;
};

// A job file holding the folder F1 "Class 3A" (key K1), the family M1 "Meyer" (key KM, city
// Bonn), the subject S1 (key KS, first name Ann) and the image I1 (key KI, file
// D:\Photos\A 001.jpg), looked at through the document's object model.
class ObjectModelNames : public ::testing::Test {
protected:
    ObjectModelNames()
    {
        // The member initialisers below have already run when the constructor body starts, so the
        // back end and the manager exist by now.
        document.SetImpl(backEnd);
        JobFileEntities& entities = backEnd->GetEntities();
        DetailFieldDef city;
        // The id "c" links the definition to the family's value set further down; "City" is just
        // its label.
        city.Id = QStringLiteral("c");
        city.Name = QStringLiteral("City");
        entities.FieldSet.FamilyFields.Add(city);
        DetailFieldDef first;
        first.Id = QStringLiteral("f");
        first.Name = QStringLiteral("First");
        entities.FieldSet.ItemFields.Add(first);
        CFolderData folder;
        folder.FolderID = QStringLiteral("F1");
        folder.FolderKey = QStringLiteral("K1");
        folder.Name = QStringLiteral("Class 3A");
        entities.Folders.Add(folder);
        DetailValues familyValues;
        // The city is the one place "Bonn" comes from, and the family's expected name is "Meyer,
        // Bonn".
        familyValues.SetValue(QStringLiteral("c"), oleauto::Variant(QStringLiteral("Bonn")));
        CFamilyData family;
        family.FamilyID = QStringLiteral("M1");
        family.FamilyKey = QStringLiteral("KM");
        family.Name = QStringLiteral("Meyer");
        family.Details = familyValues;
        entities.Families.Add(family);
        CItemRecord subject;
        subject.SubjectID = QStringLiteral("S1");
        subject.SubjectKey = QStringLiteral("KS");
        // No name is set on the subject itself; its expected name "Ann" comes from this detail
        // value, stored under the id of the field "First".
        subject.Details.SetValue(QStringLiteral("f"), oleauto::Variant(QStringLiteral("Ann")));
        entities.Subjects.Add(subject);
        ImageRecord image;
        image.ImageID = QStringLiteral("I1");
        image.ImageKey = QStringLiteral("KI");
        // The expected image name is "A 001", the file name without its folder and extension.
        image.FilePath = QStringLiteral("D:\\Photos\\A 001.jpg");
        image.Flags = ImageRecord::kHasImageFile;
        image.Number = 1;
        backEnd->GetImageList(kGroupImages).Add(image);
    }

    // The order of these three members matters: the back end is built with a reference to the
    // document and the manager with its address, so the document has to come first and is
    // destroyed last.
    CTheDocument document{0};
    std::shared_ptr<SearchedJobFile> backEnd = std::make_shared<SearchedJobFile>(document);
    std::unique_ptr<DatabaseManager> manager = std::make_unique<DatabaseManager>(&document);
};

struct NamedCase {
    const char* test;
    std::function<std::shared_ptr<ObjectWithKey>(DatabaseManager&)> get;
    const char* name;
    const char* key;
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.test; }

class ObjectModelNamed : public ObjectModelNames, public ::testing::WithParamInterface<NamedCase> {};

// The ids used for the look-up (F1, M1, S1, I1) differ from the keys (K1, KM, KS, KI), so a GetKey
// that returned the id would fail.
TEST_P(ObjectModelNamed, AsksTheDocument)
{
    const auto object = GetParam().get(*manager);
    EXPECT_EQ(object->GetName(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(object->GetKey(), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectModelNamed,
    ::testing::Values(
        NamedCase{"Folder", [](DatabaseManager& m) { return m.GetFolder(QStringLiteral("F1")); }, "Class 3A", "K1"},
        NamedCase{"Family", [](DatabaseManager& m) { return m.GetFamily(QStringLiteral("M1")); }, "Meyer, Bonn",
                  "KM"},
        NamedCase{"Subject", [](DatabaseManager& m) { return m.GetSubject(QStringLiteral("S1")); }, "Ann", "KS"},
        NamedCase{"ImageByItsTag", [](DatabaseManager& m) { return m.GetImage(QStringLiteral("I1")); }, "A 001",
                  "KI"}),
    [](const auto& info) { return std::string(info.param.test); });

// A widget may still hold the object of an entity the job no longer has; asking it must not
// raise the back end's refusal of the id into the caller (a property read or a slot).
TEST_P(ObjectModelNamed, AnswersEmptyOnceItsEntityIsRemoved)
{
    // The object has to be fetched while its entity is still there, to stand for one that a widget
    // has held since before the removal.
    const auto object = GetParam().get(*manager);
    // Images are kept in lists of their own beside the entities, so it takes both calls to remove
    // what the four cases refer to.
    backEnd->GetEntities().Clear();
    backEnd->ResetImages();
    // Starting from "unset" shows that the assignment really took place; an empty start would look
    // the same as an empty answer.
    QString name = QStringLiteral("unset");
    QString key = QStringLiteral("unset");
    EXPECT_NO_THROW(name = object->GetName());
    EXPECT_NO_THROW(key = object->GetKey());
    EXPECT_EQ(name, QString());
    EXPECT_EQ(key, QString());
}

// Unlike the removed entities above, these ids were never in the job, but the answer is the same
// empty name.
TEST_F(ObjectModelNames, AnUnknownFolderHasNoName)
{
    EXPECT_EQ(manager->GetFolder(QStringLiteral("F9"))->GetName(), QString());
    EXPECT_EQ(manager->GetSubject(QStringLiteral("S9"))->GetName(), QString());
}

// Reads the name through the object while each rename event is delivered.
class NameWatcher : public EventSink {
public:
    // Shares ownership of the object, so it stays valid for as long as the watcher lives.
    explicit NameWatcher(std::shared_ptr<ObjectWithKey> object) : m_object(std::move(object)) {}

    bool OnEvent(EventSource*, Event& event) override
    {
        // The name is read during delivery, so an event sent before the data had changed would
        // record the old name, "Class 3A" in place of "Class 3B".
        if (dynamic_cast<RenameFolderEvent*>(&event) || dynamic_cast<RenameFamilyEvent*>(&event))
            names.push_back(m_object->GetName());
        return false;
    }

    std::vector<QString> names;

private:
    std::shared_ptr<ObjectWithKey> m_object;
};

// A watcher reacts to both kinds of rename, so each is connected just for its own. Were the
// family's watcher connected during the folder's rename, it would first record "Meyer, Bonn". The
// watchers are locals that go away before the fixture's document, hence the Disconnect calls.
TEST_F(ObjectModelNames, SeesARenameWhenItIsAnnounced)
{
    const auto folder = manager->GetFolder(QStringLiteral("F1"));
    NameWatcher folderWatcher(folder);
    NameWatcher familyWatcher(manager->GetFamily(QStringLiteral("M1")));
    document.Connect(&folderWatcher);
    document.RenameFolder(QStringLiteral("F1"), QStringLiteral("Class 3B"));
    document.Disconnect(&folderWatcher);
    document.Connect(&familyWatcher);
    document.RenameFamily(QStringLiteral("M1"), QStringLiteral("Meyer-Lee"));
    document.Disconnect(&familyWatcher);

    EXPECT_EQ(folderWatcher.names, std::vector<QString>{QStringLiteral("Class 3B")});
    // RenameFamily is given "Meyer-Lee" alone; the city is added when the object is asked for its
    // name.
    EXPECT_EQ(familyWatcher.names, std::vector<QString>{QStringLiteral("Meyer-Lee, Bonn")});
    // A rename changes the answer, not the object: the id still leads to the same pointer.
    EXPECT_EQ(manager->GetFolder(QStringLiteral("F1")), folder);
}

TEST_F(ObjectModelNames, PassesTheSubjectSearchThrough)
{
    // The text holds a space and must arrive as one search, neither split nor trimmed, and the
    // back end's own query must come back.
    const auto query = manager->FindSubjects(QStringLiteral("Ann Le"));
    EXPECT_EQ(backEnd->searches, std::vector<QString>{QStringLiteral("Ann Le")});
    EXPECT_EQ(query, backEnd->answer);
}

} // namespace
