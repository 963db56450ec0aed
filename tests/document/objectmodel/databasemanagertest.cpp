/*
 * Checks the identity and lifetime of the objects a DatabaseManager hands out by id. The typed
 * getters are reached through one function type, so the same tests run for folders, subjects,
 * families and images, while the job and the look-up by type number have tests of their own.
 * Asking twice for one kind and id must give one object, which the manager owns together with
 * whoever asked for it.
 */
#include "document/objectmodel/databasemanager.h"

#include "document/backendkinds.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

class ObjectModelTest : public ::testing::Test {
protected:
    // Declared before the manager, which takes its address: members are built in this order and
    // destroyed in reverse, so the document outlives the manager.
    CTheDocument document{kNoBackEnd};
    // Held by pointer so that a test can destroy the manager early with reset().
    std::unique_ptr<DatabaseManager> manager = std::make_unique<DatabaseManager>(&document);
};

struct KindCase {
    const char* test;
    // The typed getters return pointers to different classes; converting them to the common base
    // keeps the shared ownership and lets one test body serve them.
    std::function<std::shared_ptr<ObjectWithKey>(DatabaseManager&, const CObjectID&)> get;
    std::int32_t type;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.test; }

class ObjectModelKind : public ObjectModelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ObjectModelKind, GivesOneObjectPerId)
{
    // Comparing shared pointers compares addresses, so the checks below prove that it is the same
    // object and not merely an equal one.
    const auto first = GetParam().get(*manager, QStringLiteral("17"));
    ASSERT_TRUE(first);
    EXPECT_EQ(GetParam().get(*manager, QStringLiteral("17")), first);
    EXPECT_NE(GetParam().get(*manager, QStringLiteral("18")), first);

    EXPECT_EQ(first->GetType(), GetParam().type);
    EXPECT_EQ(first->GetId(), QStringLiteral("17"));
    EXPECT_EQ(first->GetDatabaseManager(), manager.get());
    EXPECT_EQ(manager->GetDocument(), &document);
}

// An id is not checked when the object is made: an unknown one still gives an object of the right
// type, whose name and key are empty.
TEST_P(ObjectModelKind, MakesAnObjectForAnIdTheJobDoesNotHold)
{
    const auto object = GetParam().get(*manager, QStringLiteral("AbsentAbsentAbsent0001"));
    EXPECT_EQ(object->GetType(), GetParam().type);
    EXPECT_TRUE(object->GetName().isEmpty());
    EXPECT_TRUE(object->GetKey().isEmpty());
}

TEST_P(ObjectModelKind, KeepsTheObjectUntilTheManagerAndTheLastHolderLetGo)
{
    std::shared_ptr<ObjectWithKey> held = GetParam().get(*manager, QStringLiteral("5"));
    const std::weak_ptr<ObjectWithKey> watch = held;
    // The temporary pointer is gone at the end of this statement, which leaves the manager as the
    // sole owner of object 6, while object 5 is also owned by held.
    const std::weak_ptr<ObjectWithKey> unheld = GetParam().get(*manager, QStringLiteral("6"));

    held.reset();
    EXPECT_FALSE(watch.expired()) << "the manager keeps what it made";
    held = GetParam().get(*manager, QStringLiteral("5"));
    EXPECT_EQ(held, watch.lock());

    // From here on the manager pointer is null and must not be used; object 6 goes with the
    // manager, object 5 stays until held is reset.
    manager.reset();
    EXPECT_TRUE(unheld.expired()) << "released with the manager";
    EXPECT_FALSE(watch.expired()) << "still held by a widget";
    held.reset();
    EXPECT_TRUE(watch.expired()) << "released when the last holder lets go";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectModelKind,
    ::testing::Values(
        KindCase{"Folder", [](DatabaseManager& m, const CObjectID& id) { return m.GetFolder(id); }, 2},
        KindCase{"Subject", [](DatabaseManager& m, const CObjectID& id) { return m.GetSubject(id); }, 3},
        KindCase{"Family", [](DatabaseManager& m, const CObjectID& id) { return m.GetFamily(id); }, 4},
        KindCase{"Image", [](DatabaseManager& m, const CObjectID& id) { return m.GetImage(id); }, 5}),
    [](const auto& info) { return std::string(info.param.test); });

TEST_F(ObjectModelTest, KeepsTheKindsApart)
{
    const CObjectID id = QStringLiteral("3");
    // Raw addresses can be compared here because the manager keeps the folder alive, so its memory
    // cannot be reused for the next object. QObject is the common base that makes the kinds
    // comparable.
    const QObject* folder = manager->GetFolder(id).get();
    EXPECT_NE(static_cast<const QObject*>(manager->GetSubject(id).get()), folder);
    EXPECT_NE(static_cast<const QObject*>(manager->GetFamily(id).get()), folder);
    EXPECT_NE(static_cast<const QObject*>(manager->GetImage(id).get()), folder);
}

// The id passed to GetJob plays no part: "first", "second" and no id give the same object, and its
// own id stays empty.
TEST_F(ObjectModelTest, HasOneJobWhateverTheId)
{
    const auto job = manager->GetJob(QStringLiteral("first"));
    EXPECT_EQ(manager->GetJob(QStringLiteral("second")), job);
    EXPECT_EQ(manager->GetJob(), job);
    EXPECT_EQ(job->GetType(), 1);
    EXPECT_TRUE(job->GetId().isEmpty());
    EXPECT_TRUE(job->GetName().isEmpty());
    EXPECT_TRUE(job->GetKey().isEmpty());

    const std::weak_ptr<Halvendrix::Job> watch = job;
    manager.reset();
    // The local job pointer is still an owner, so the job outlives its manager just as the other
    // kinds do.
    EXPECT_FALSE(watch.expired());
}

struct ObjectCase {
    const char* test;
    std::int32_t type;
    // Left empty for a type number that GetObject must answer with null.
    std::function<std::shared_ptr<ObjectWithMatches>(DatabaseManager&, const CObjectID&)> same;
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.test; }

class ObjectByType : public ObjectModelTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectByType, IsTheFolderSubjectOrFamilyOfThatType)
{
    const CObjectID id = QStringLiteral("9");
    const auto object = manager->GetObject(GetParam().type, id);
    if (!GetParam().same) {
        EXPECT_EQ(object, nullptr);
        return;
    }
    EXPECT_EQ(object, GetParam().same(*manager, id));
    EXPECT_EQ(object->GetType(), GetParam().type);
}

// Types 2, 3 and 4 must give the very object the typed getter gives. 1 and 5 are the types of the
// job and of images, yet GetObject returns null for them, as it does for 0 and 6.
INSTANTIATE_TEST_SUITE_P(
    Types, ObjectByType,
    ::testing::Values(
        ObjectCase{"Folder", 2, [](DatabaseManager& m, const CObjectID& id) { return m.GetFolder(id); }},
        ObjectCase{"Subject", 3, [](DatabaseManager& m, const CObjectID& id) { return m.GetSubject(id); }},
        ObjectCase{"Family", 4, [](DatabaseManager& m, const CObjectID& id) { return m.GetFamily(id); }},
        ObjectCase{"Job", 1, nullptr}, ObjectCase{"Image", 5, nullptr}, ObjectCase{"None", 0, nullptr},
        ObjectCase{"ImageReferenceKind", 6, nullptr}),
    [](const auto& info) { return std::string(info.param.test); });

} // namespace
