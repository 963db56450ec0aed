// The names, sort keys, sort orders and info-source answers of a job, over the document.

#include "namingjob.h"

#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/familiessort.h"
#include "document/details/familyinfosource.h"
#include "document/details/fieldtemplate.h"
#include "document/details/folderinfosource.h"
#include "document/details/objectsorting.h"
#include "document/details/sortkey.h"
#include "document/subjects/iteminfosource.h"
#include "document/subjects/itemssort.h"
#include "foundation/archive/objectidset.h"
#include "foundation/events/eventbus.h"
#include "document/orders/objectref.h"
#include "support/objectidsets.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kFolder = QStringLiteral("folder");
const QString kFile = QStringLiteral("file");

// Keyed by field id, so two sets of values compare equal whatever order they are held in.
std::map<CObjectID, QString> Texts(const DetailValues& values)
{
    std::map<CObjectID, QString> texts;
    for (const auto& [field, value] : values)
        texts[field] = DetailValueToText(value);
    return texts;
}

// Only the first key is set; the others keep their defaults, so subjects that tie on it fall
// through to the standard order.
CItemsSort Order(std::int32_t kind, const char* name, bool ascending = true)
{
    CItemsSort order;
    order.Keys[0] = {kind, QString::fromUtf8(name), ascending};
    return order;
}

// Notes each comparison it is asked for, and puts b first when asked for column 3.
class NotingComparison : public ObjectsComparison {
public:
    int Compare(const CObjectID&, const CObjectID&, std::int32_t column, const QString& name) override
    {
        asked.push_back(std::to_string(column) + ":" + name.toStdString());
        // The answer ignores the two ids, so swapping them does not swap the result. It gives a
        // usable order only where two objects are compared once.
        return column == 3 ? 1 : 0;
    }
    std::vector<std::string> asked;
};

class CountingSink : public EventSink {
public:
    bool OnEvent(EventSource*, Event&) override
    {
        ++count;
        return false;
    }
    // Counts events of every kind, so a case should connect the sink only after its own
    // preparations.
    int count = 0;
};

// A value is looked for on the object itself, then on its home folder, that folder's parents and
// the job. An empty value does not end the search.
void SourcesSearchOutwards(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "School", 0), QStringLiteral("Hill"))
        << "empty on the subject and on its home folder, set on the folder's parent";
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "Venue", 0), QStringLiteral("Hall"));
    // Room is set on folder B itself, while Motto comes from its parent, folder A.
    CFolderInfoSource folderB(&job.document, job.folderB);
    EXPECT_EQ(NamingJob::Answer(folderB, nullptr, "Motto", 0), QStringLiteral("Be kind"));
    EXPECT_EQ(NamingJob::Answer(folderB, nullptr, "Room", 0), QStringLiteral("R1"));
}

void ScopeFileSeesOnlyJobFields(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    // Ann does have grade 4, so "(none)" means that the scope shut her own fields out, not that
    // the value is missing.
    EXPECT_EQ(NamingJob::Answer(ann, &kFile, "Grade", 0), QStringLiteral("(none)"));
    EXPECT_EQ(NamingJob::Answer(ann, &kFile, "Venue", 0), QStringLiteral("Hall"));
    CFolderInfoSource folderB(&job.document, job.folderB);
    // Room is folder B's own field, and still neither scope reaches it from a folder source.
    EXPECT_EQ(NamingJob::Answer(folderB, &kFile, "Room", 0), QStringLiteral("(none)"));
    EXPECT_EQ(NamingJob::Answer(folderB, &kFolder, "Room", 0), QStringLiteral("(none)"))
        << "a folder source knows no folder scope";
}

void ScopeFolderAsksTheHomeFolder(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    // Room is a field in the folder's record and is answered from there; "folder" is no such
    // field, so the folder's source answers with the folder's name.
    EXPECT_EQ(NamingJob::Answer(ann, &kFolder, "Room", 0), QStringLiteral("R1"));
    EXPECT_EQ(NamingJob::Answer(ann, &kFolder, "folder", 0), QStringLiteral("12b"))
        << "a key the home folder's record does not hold goes to the folder's source";
    CItemInfoSource bo(&job.document, job.bo);
    // Bo's own field "folder" holds "own", but the scope does not fall back on the subject when
    // there is no home folder.
    EXPECT_EQ(NamingJob::Answer(bo, &kFolder, "folder", 0), QStringLiteral("(none)"));
}

// The key "folder" has two possible answers for a subject: the name of the home folder and the
// subject's own field of that name. In mode 0 the home folder wins; in mode 1 the field does, and
// its picture path comes back as an object instead of text.
void AFieldNamedFolderIsHiddenByTheHomeFolderInTextMode(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "folder", 0), QStringLiteral("12b"));
    oleauto::Variant value;
    // The assertion ends the case on failure, so the type below is checked only on a value that
    // was really answered.
    ASSERT_TRUE(ann.GetField(nullptr, kFolder, 0, value, 1));
    EXPECT_EQ(value.vt(), VT_UNKNOWN) << "in value mode the subject's field names a picture";
    CItemInfoSource bo(&job.document, job.bo);
    EXPECT_EQ(NamingJob::Answer(bo, nullptr, "folder", 0), QStringLiteral("own")) << "no home folder";
}

void TheFolderSourceAnswersFolderAndKeyAsText(NamingJob& job)
{
    CFolderInfoSource folderB(&job.document, job.folderB);
    for (std::int32_t mode : {0, 1}) {
        oleauto::Variant value;
        ASSERT_TRUE(folderB.GetField(nullptr, kFolder, 0, value, mode));
        // bstrVal is a union member that may be read only when the type is VT_BSTR, so this check
        // has to end the case before the next line reads it.
        ASSERT_EQ(value.vt(), VT_BSTR);
        EXPECT_EQ(QString::fromUtf16(value.get().bstrVal), QStringLiteral("12b"));
        EXPECT_EQ(NamingJob::Answer(folderB, nullptr, "key", mode), job.document.GetFolderKey(job.folderB));
    }
}

void CountsAnswerEvenWhenZero(NamingJob& job)
{
    CFolderInfoSource empty(&job.document, job.folderC);
    // An empty folder answers "0" and not "(none)", so a count of nothing still counts as found.
    EXPECT_EQ(NamingJob::Answer(empty, nullptr, "subjectscount", 0), QStringLiteral("0"));
    EXPECT_EQ(NamingJob::Answer(empty, nullptr, "homesubjectscount", 0), QStringLiteral("0"));
    CFolderInfoSource folderB(&job.document, job.folderB);
    // The source was made before Bo was linked and still answers 2, so it counts when asked. Ann
    // has her home here and Bo is only linked, which leaves the home count at 1.
    job.document.AddSubjectFolder(job.bo, job.folderB);
    EXPECT_EQ(NamingJob::Answer(folderB, nullptr, "subjectscount", 0), QStringLiteral("2")) << "with members";
    EXPECT_EQ(NamingJob::Answer(folderB, nullptr, "homesubjectscount", 0), QStringLiteral("1"));
}

void TheSubjectAnswersItsOwnTexts(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "name", 0), QStringLiteral("Ann Lee"));
    // The capitals show that built-in keys are matched without case.
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "KEY", 0), job.document.GetSubjectKey(job.ann));
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "folderkey", 0), job.document.GetFolderKey(job.folderB));
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "jobkey", 0), job.document.GetJobKey());
    // Ann has no height. Answer() would give "(none)" for a key that was not found, so the empty
    // text means found but empty.
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "height", 0), QString()) << "answered even when empty";
    // The time of creation differs from run to run, so only its presence is checked.
    EXPECT_FALSE(NamingJob::Answer(ann, nullptr, "createdat", 0).isEmpty());
}

void AnUnknownSubjectAnswersOnlyFromTheJob(NamingJob& job)
{
    // No subject has this id. The job's key and fields still answer, but without a subject there
    // is no home folder through which School could be found.
    CItemInfoSource nobody(&job.document, CObjectID(QStringLiteral("987654")));
    EXPECT_EQ(NamingJob::Answer(nobody, nullptr, "jobkey", 0), job.document.GetJobKey());
    EXPECT_EQ(NamingJob::Answer(nobody, nullptr, "Venue", 0), QStringLiteral("Hall"));
    EXPECT_EQ(NamingJob::Answer(nobody, nullptr, "School", 0), QStringLiteral("(none)"));
}

void PictureReferences(NamingJob& job)
{
    const QString graphic = QLatin1Char('@') + job.picture;
    EXPECT_EQ(ResolvePictureReference(job.document, &graphic, false).vt(), VT_UNKNOWN);
    const QString text = QStringLiteral("@Venue");
    // Venue holds "Hall", which is not the path of a graphic, so the reference gives an empty
    // variant.
    EXPECT_EQ(ResolvePictureReference(job.document, &text, false).vt(), VT_EMPTY)
        << "a field whose text names no graphic";
}

// With no name code the name is built from all subject fields in their order. Title is empty and
// comes first, so it leaves nothing behind; the empty Middle keeps its place between two
// separators, which gives "Ann, , Lee".
void WithoutANameCodeTheValuesAreJoined(NamingJob& job)
{
    // Grade and the picture path in "folder" would otherwise be joined into the name as well.
    job.KeepSubjectFields({QStringLiteral("Title"), QStringLiteral("First"), QStringLiteral("Middle"),
                           QStringLiteral("Last")});
    EXPECT_EQ(job.document.GetSubjectName(job.ann), QStringLiteral("Ann, , Lee"));
    EXPECT_EQ(job.document.GetSubjectName(CObjectID(QStringLiteral("987654"))), QString());
}

void TheNameCodeNamesTheSubject(NamingJob& job)
{
    // No field is called lastname or firstname: the fields are Last and First, which the job marks
    // with the special kinds for last and first name.
    job.SetSubjectCodes(QStringLiteral("@lastname, @firstname"), QString());
    EXPECT_EQ(job.document.GetSubjectName(job.ann), QStringLiteral("Lee, Ann"));
    EXPECT_EQ(job.document.GetObjectName(CObjectRef(CObjectRef::kSubject, job.ann)), QStringLiteral("Lee, Ann"));
}

// A sort key has four parts divided by slashes: a number padded to ten places, the sort text, the
// name and the object's key. "12b" gives eight blanks and 12, then "12b". An empty sort text gives
// "_" in the first part.
void FolderSortKeys(NamingJob& job)
{
    EXPECT_EQ(job.document.GetFolderSortKey(job.folderB, false), QStringLiteral("        12/12b//"));
    // With true the folder's name moves from the sort text to the name part and the key is added,
    // so folders with equal names still get different texts.
    EXPECT_EQ(job.document.GetFolderSortKey(job.folderB, true),
              QStringLiteral("_//12b/") + job.document.GetFolderKey(job.folderB));
    const CObjectID unnamed = job.document.CreateFolder(CObjectID(), QString(), DetailValues());
    EXPECT_EQ(job.document.GetFolderSortKey(unnamed, false), QStringLiteral("_///"));
    // An unknown folder gives an empty text, unlike a folder without a name, which gives "_///".
    EXPECT_EQ(job.document.GetFolderSortKey(CObjectID(QStringLiteral("987654")), false), QString());
}

// The padding puts 4 before 10 when the keys are compared as text. Mode 0 fills only the first two
// parts, and 256 adds the name and the key. Without a sorting code the sort text is empty, unless
// mode 1 puts the name in its place.
void TheSortingCodeGivesTheSortKey(NamingJob& job)
{
    job.SetSubjectCodes(QString(), QStringLiteral("@Grade"));
    EXPECT_EQ(job.document.GetSubjectSortKey(job.ann, 0), QStringLiteral("         4/4//"));
    const QString name = job.document.GetSubjectName(job.ann);
    EXPECT_EQ(job.document.GetSubjectSortKey(job.ann, 256),
              MakeSortKey(QStringLiteral("4"), name, job.document.GetSubjectKey(job.ann)));
    job.SetSubjectCodes(QString(), QString());
    EXPECT_EQ(job.document.GetSubjectSortKey(job.ann, 0), QStringLiteral("_///"));
    EXPECT_EQ(job.document.GetSubjectSortKey(job.ann, 1), MakeSortKey(name, QString(), QString()))
        << "mode 1 falls back on the name";
}

// The text has the form field%value, where the field is a number counted from 1, a field name or
// the word height. Title is 1 and First is 2, so "3%Smith" sets Middle.
void SetSubjectFieldValueFromText(NamingJob& job)
{
    job.document.SetSubjectFieldValue(job.ann, QStringLiteral("3%Smith"));
    EXPECT_EQ(DetailValueToText(job.document.GetSubjectDetailValue(job.ann, job.SubjectField("Middle"))),
              QStringLiteral("Smith"));
    const std::map<CObjectID, QString> before = Texts(job.document.GetSubjectDetails(job.ann));
    // The job has eight subject fields, so 0 and 9 lie just outside the range; the other two texts
    // have no field name or an unknown one. None of them may change a value.
    for (const char* text : {"0%x", "9%x", "%x", "Nothing%x"})
        job.document.SetSubjectFieldValue(job.ann, QString::fromUtf8(text));
    EXPECT_EQ(Texts(job.document.GetSubjectDetails(job.ann)), before);
    // No field is named height. The word is matched without case and reaches the field Size, which
    // the job marks as the height field.
    job.document.SetSubjectFieldValue(job.ann, QStringLiteral("hEiGhT%1.62"));
    EXPECT_EQ(job.document.GetSubjectHeight(job.ann), QStringLiteral("1.62"));
    // Parsing only splits the text and finds the field; Ann's last name stays as it was.
    const auto [field, value] = job.document.ParseSubjectFieldValue(QStringLiteral("Last%Ng%x"));
    EXPECT_EQ(field, job.SubjectField("Last"));
    EXPECT_EQ(DetailValueToText(value), QStringLiteral("Ng%x")) << "the value is all after the first %";
}

void SetSubjectHeightWithoutHeightField(NamingJob& job)
{
    job.KeepSubjectFields({QStringLiteral("First"), QStringLiteral("Last")});
    // Made and connected after the fields were changed, so only events from setting the height can
    // be counted.
    CountingSink events;
    job.document.Connect(&events);
    EXPECT_FALSE(job.document.SetSubjectHeight(job.ann, QStringLiteral("1.5")));
    // The sink is a local object and has to leave the document before it goes out of scope.
    job.document.Disconnect(&events);
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(job.document.GetSubjectHeight(job.ann), QString());
}

// Two subjects with the same values tie on every key. CompareSubjects reports the tie as 0 when
// its flag is true; with false it goes on to the sort texts that hold the subjects' keys, so only
// a subject compared with itself gives 0.
void EqualKeysOrderBySortTextWithKey(NamingJob& job)
{
    const CObjectID x = job.AddSubject(job.folderC, {{"First", QStringLiteral("Cy")}});
    const CObjectID y = job.AddSubject(job.folderC, {{"First", QStringLiteral("Cy")}});
    const CItemsSort order;
    const SubjectSortKeys keys{};
    EXPECT_EQ(job.document.CompareSubjects(x, y, order, nullptr, true, keys), 0);
    // Which of the two keys is lower depends on the ids the document gave out, so the expected
    // order is worked out here instead of being written down.
    const bool xFirst = CollateNoCase(job.document.GetSubjectSortKey(x, 256), job.document.GetSubjectSortKey(y, 256)) < 0;
    const std::vector<CObjectID> expected = xFirst ? std::vector<CObjectID>{x, y} : std::vector<CObjectID>{y, x};
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({x, y}), order, nullptr), expected);
    EXPECT_EQ(job.document.CompareSubjects(x, x, order, nullptr, false, keys), 0) << "only equal ids are equal";
    EXPECT_NE(job.document.CompareSubjects(x, y, order, nullptr, false, keys), 0);
}

// Ann and Al both have grade 4 and Bo has 10. Compared as plain text, "10" would put Bo first. Ann
// comes before Al although "Al" sorts before "Ann", so the last name decides ahead of the first.
void KindZeroKeysOrderBySortTextThenName(NamingJob& job)
{
    job.SetSubjectCodes(QString(), QStringLiteral("@Grade"));
    const CObjectID al = job.AddSubject(job.folderC, {{"First", QStringLiteral("Al")},
                                                      {"Last", QStringLiteral("Zed")},
                                                      {"Grade", QStringLiteral("4")}});
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, al, job.ann}), CItemsSort(), nullptr),
              (std::vector<CObjectID>{job.ann, al, job.bo}))
        << "4 before 10 by number, then Lee before Zed";
}

void AFieldKeyAndItsDirection(NamingJob& job)
{
    // Grade is an integer field, so 4 comes before 10; as text the order would be the other way
    // round.
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, job.ann}), Order(kSortKeyOwnField, "Grade"), nullptr),
              (std::vector<CObjectID>{job.ann, job.bo}));
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, job.ann}), Order(kSortKeyOwnField, "Grade", false), nullptr),
              (std::vector<CObjectID>{job.bo, job.ann}));
}

void HeightKeyOrdersByHeight(NamingJob& job)
{
    // Ann is ahead of Bo by name and by grade, so Bo can come first only through the lower height,
    // 120 against 150.
    job.document.SetSubjectHeight(job.ann, QStringLiteral("150"));
    job.document.SetSubjectHeight(job.bo, QStringLiteral("120"));
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, job.ann}), Order(kSortKeyOwnField, "{height}"), nullptr),
              (std::vector<CObjectID>{job.bo, job.ann}));
}

// A missing home folder ranks after every folder when ascending. The rank turns with the
// direction, so Bo comes first when descending and is not held at the end.
void AFolderKeyPutsSubjectsWithoutHomeFolderLast(NamingJob& job)
{
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, job.ann}), Order(kSortKeyFolderField, ""), nullptr),
              (std::vector<CObjectID>{job.ann, job.bo}));
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.bo, job.ann}), Order(kSortKeyFolderField, "", false), nullptr),
              (std::vector<CObjectID>{job.bo, job.ann}));
}

void TheCallersComparisonDecidesItsColumns(NamingJob& job)
{
    NotingComparison comparison;
    // The column handed to the caller is what the kind exceeds kSortKeyCaller by, here 3, and the
    // key's name goes along with it.
    const CItemsSort order = Order(kSortKeyCaller + 3, "Mine");
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.ann, job.bo}), order, &comparison),
              (std::vector<CObjectID>{job.bo, job.ann}));
    // Two subjects need one comparison, and its answer of 1 puts the second one first. A second
    // call would add an entry here.
    EXPECT_EQ(comparison.asked, (std::vector<std::string>{"3:Mine"}));
}

// With nothing to compare, the caller's object is not called at all, although the order names it
// as the key.
void OneSubjectOrNoneIsSortedWithoutAComparison(NamingJob& job)
{
    NotingComparison comparison;
    const CItemsSort order = Order(kSortKeyCaller, "Mine");
    EXPECT_EQ(job.document.SortSubjects(IdSetOf({job.ann}), order, &comparison), (std::vector<CObjectID>{job.ann}));
    EXPECT_TRUE(job.document.SortSubjects(CObjectIDSet(), order, &comparison).empty());
    EXPECT_TRUE(comparison.asked.empty());
}

// "Empty" and "empty" are equal without case and both sort before "Hill School", so folder A comes
// last and the keys of the other two decide between them.
void FoldersSortBySortKeyThenName(NamingJob& job)
{
    const CObjectID other = job.document.CreateFolder(CObjectID(), QStringLiteral("empty"), DetailValues());
    const std::vector<CObjectID> sorted = job.document.SortFolders(IdSetOf({job.folderA, job.folderC, other}));
    // back() and front() are undefined on an empty vector, so a wrong size has to end the case
    // here.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.back(), job.folderA);
    const bool cFirst = CollateNoCase(job.document.GetFolderSortKey(job.folderC, true),
                                      job.document.GetFolderSortKey(other, true)) < 0;
    EXPECT_EQ(sorted.front(), cFirst ? job.folderC : other) << "equal keys and names: the keys with key decide";
}

void TheFamilyNameStopsBeforeTheParenthesis(NamingJob& job)
{
    CFamilyInfoSource smith(&job.document, job.smith);
    // The blank before the parenthesis goes too. A name without a parenthesis is answered whole.
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "familyname", 0), QStringLiteral("Smith"));
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "name", 0), QStringLiteral("Smith (2 children)"));
    const CObjectID plain = job.AddFamily(QStringLiteral("Jones"), {});
    CFamilyInfoSource jones(&job.document, plain);
    EXPECT_EQ(NamingJob::Answer(jones, nullptr, "familyname", 0), QStringLiteral("Jones"));
}

// Without a scope the subject's folders are searched before its family. Motto is set on folder A
// and on the family and comes from the folder; Pets is set on the family alone. The scope "family"
// turns to the family first, so there the family's own Motto answers.
void AFolderValueBeatsTheFamilysValue(NamingJob& job)
{
    CItemInfoSource ann(&job.document, job.ann);
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "Motto", 0), QStringLiteral("Be kind"));
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "Pets", 0), QStringLiteral("Cat")) << "no folder holds it";
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "family", 0), QStringLiteral("Smith (2 children)"));
    EXPECT_EQ(NamingJob::Answer(ann, nullptr, "familykey", 0), job.document.GetFamilyKey(job.smith));
    const QString family = QStringLiteral("family");
    EXPECT_EQ(NamingJob::Answer(ann, &family, "Motto", 0), QStringLiteral("Smiths first"));
    EXPECT_EQ(NamingJob::Answer(ann, &family, "familyname", 0), QStringLiteral("Smith"))
        << "a key the family's record does not hold goes to the family's source";
}

void TheFamilySourceSearchesOutwards(NamingJob& job)
{
    CFamilyInfoSource smith(&job.document, job.smith);
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "Motto", 0), QStringLiteral("Smiths first"));
    // The family's home is folder C, named "Empty". Folder A is only linked to it and does not
    // give the name.
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "folder", 0), QStringLiteral("Empty"));
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "Venue", 0), QStringLiteral("Hall"));
    EXPECT_EQ(NamingJob::Answer(smith, &kFile, "Venue", 0), QStringLiteral("Hall"));
    // Pets is the family's own field, yet the scope "file" leaves only the job's fields.
    EXPECT_EQ(NamingJob::Answer(smith, &kFile, "Pets", 0), QStringLiteral("(none)"));
    EXPECT_EQ(NamingJob::Answer(smith, nullptr, "key", 0), job.document.GetFamilyKey(job.smith));
}

// The family has its home in folder C and a link to folder A, so A counts it among its families
// but not among its home families.
void FamilyCountsOfFolders(NamingJob& job)
{
    CFolderInfoSource linked(&job.document, job.folderA);
    EXPECT_EQ(NamingJob::Answer(linked, nullptr, "familiescount", 0), QStringLiteral("1"));
    EXPECT_EQ(NamingJob::Answer(linked, nullptr, "homefamiliescount", 0), QStringLiteral("0"));
    // Links the family to the folder that is already its home, which must not count it a second
    // time.
    job.document.AddFamilyFolder(job.smith, job.folderC);
    CFolderInfoSource home(&job.document, job.folderC);
    EXPECT_EQ(NamingJob::Answer(home, nullptr, "familiescount", 0), QStringLiteral("1"))
        << "home and linked, counted once";
    EXPECT_EQ(NamingJob::Answer(home, nullptr, "homefamiliescount", 0), QStringLiteral("1"));
}

void AFamilyNameCodeNamesTheFamily(NamingJob& job)
{
    job.SetFamilyCodes(QStringLiteral("@familyname family"), QString());
    EXPECT_EQ(job.document.GetFamilyDisplayName(job.smith), QStringLiteral("Smith family"));
    EXPECT_EQ(job.document.GetObjectName(CObjectRef(CObjectRef::kFamily, job.smith)), QStringLiteral("Smith family"));
    // The sorting code gives "Cat", which has no leading number, so the first part of the sort key
    // is "?" instead of a padded number.
    job.SetFamilyCodes(QString(), QStringLiteral("@Pets"));
    EXPECT_EQ(job.document.GetFamilySortKey(job.smith, false), QStringLiteral("?/Cat//"));
}

// Fills the keys from the front and leaves the rest at their defaults. The index is not checked,
// so the list may hold no more keys than the order has places for.
CFamiliesSort FamilyOrder(std::initializer_list<CObjectsSort::Key> keys)
{
    CFamiliesSort order;
    std::size_t i = 0;
    for (const CObjectsSort::Key& key : keys)
        order.Keys[i++] = key;
    return order;
}

// Families have no height, so the first key ties and the second decides: Pets descending puts Cat
// before Ant. The order by name would put Adams first, so this result can come only from the
// second key.
void AHeightKeyLeavesFamiliesToTheNextKey(NamingJob& job)
{
    const CObjectID adams = job.AddFamily(QStringLiteral("Adams"), {{"Pets", QStringLiteral("Ant")}});
    const CObjectIDSet both = IdSetOf({job.smith, adams});
    EXPECT_EQ(job.document.SortFamilies(both, FamilyOrder({{kSortKeyOwnField, QStringLiteral("{height}"), true},
                                                           {kSortKeyOwnField, QStringLiteral("Pets"), false}}),
                                        nullptr),
              (std::vector<CObjectID>{job.smith, adams}));
    EXPECT_EQ(job.document.SortFamilies(both, CFamiliesSort(), nullptr), (std::vector<CObjectID>{adams, job.smith}))
        << "four empty keys: by sort text, that is the display name";
}

// Same name and no values, so only the families' keys tell them apart, and as with subjects the
// expected order is worked out from the sort texts.
void EqualFamiliesOrderBySortTextWithKey(NamingJob& job)
{
    const CObjectID x = job.AddFamily(QStringLiteral("Cy"), {});
    const CObjectID y = job.AddFamily(QStringLiteral("Cy"), {});
    const bool xFirst = CollateNoCase(job.document.GetFamilySortKey(x, true), job.document.GetFamilySortKey(y, true)) < 0;
    const std::vector<CObjectID> expected = xFirst ? std::vector<CObjectID>{x, y} : std::vector<CObjectID>{y, x};
    EXPECT_EQ(job.document.SortFamilies(IdSetOf({x, y}), CFamiliesSort(), nullptr), expected);
    EXPECT_EQ(job.document.CompareFamilies(x, x, CFamiliesSort(), nullptr, FamilySortKeys{}), 0);
}

void OneFamilyOrNoneIsSortedWithoutAComparison(NamingJob& job)
{
    NotingComparison comparison;
    // The order names the caller's comparison as its key, so any comparison made would leave an
    // entry in asked.
    const CFamiliesSort order = FamilyOrder({{kSortKeyCaller, QStringLiteral("Mine"), true}});
    EXPECT_EQ(job.document.SortFamilies(IdSetOf({job.smith}), order, &comparison), (std::vector<CObjectID>{job.smith}));
    EXPECT_TRUE(job.document.SortFamilies(CObjectIDSet(), order, &comparison).empty());
    EXPECT_TRUE(comparison.asked.empty());
}

} // namespace

// The functions above are local to their file, so a case runs only if it is listed here. The text
// beside it is the label that NamingCaseName() and PrintTo() give out, and it has to be different
// for each case.
std::vector<NamingCase> NamingCases()
{
    return {
        {"SourcesSearchOutwards", SourcesSearchOutwards},
        {"ScopeFileSeesOnlyJobFields", ScopeFileSeesOnlyJobFields},
        {"ScopeFolderAsksTheHomeFolder", ScopeFolderAsksTheHomeFolder},
        {"AFieldNamedFolderIsHiddenByTheHomeFolderInTextMode", AFieldNamedFolderIsHiddenByTheHomeFolderInTextMode},
        {"TheFolderSourceAnswersFolderAndKeyAsText", TheFolderSourceAnswersFolderAndKeyAsText},
        {"CountsAnswerEvenWhenZero", CountsAnswerEvenWhenZero},
        {"TheSubjectAnswersItsOwnTexts", TheSubjectAnswersItsOwnTexts},
        {"AnUnknownSubjectAnswersOnlyFromTheJob", AnUnknownSubjectAnswersOnlyFromTheJob},
        {"PictureReferences", PictureReferences},
        {"WithoutANameCodeTheValuesAreJoined", WithoutANameCodeTheValuesAreJoined},
        {"TheNameCodeNamesTheSubject", TheNameCodeNamesTheSubject},
        {"FolderSortKeys", FolderSortKeys},
        {"TheSortingCodeGivesTheSortKey", TheSortingCodeGivesTheSortKey},
        {"SetSubjectFieldValueFromText", SetSubjectFieldValueFromText},
        {"SetSubjectHeightWithoutHeightField", SetSubjectHeightWithoutHeightField},
        {"EqualKeysOrderBySortTextWithKey", EqualKeysOrderBySortTextWithKey},
        {"KindZeroKeysOrderBySortTextThenName", KindZeroKeysOrderBySortTextThenName},
        {"AFieldKeyAndItsDirection", AFieldKeyAndItsDirection},
        {"HeightKeyOrdersByHeight", HeightKeyOrdersByHeight},
        {"AFolderKeyPutsSubjectsWithoutHomeFolderLast", AFolderKeyPutsSubjectsWithoutHomeFolderLast},
        {"TheCallersComparisonDecidesItsColumns", TheCallersComparisonDecidesItsColumns},
        {"OneSubjectOrNoneIsSortedWithoutAComparison", OneSubjectOrNoneIsSortedWithoutAComparison},
        {"FoldersSortBySortKeyThenName", FoldersSortBySortKeyThenName},
        {"TheFamilyNameStopsBeforeTheParenthesis", TheFamilyNameStopsBeforeTheParenthesis},
        {"AFolderValueBeatsTheFamilysValue", AFolderValueBeatsTheFamilysValue},
        {"TheFamilySourceSearchesOutwards", TheFamilySourceSearchesOutwards},
        {"FamilyCountsOfFolders", FamilyCountsOfFolders},
        {"AFamilyNameCodeNamesTheFamily", AFamilyNameCodeNamesTheFamily},
        {"AHeightKeyLeavesFamiliesToTheNextKey", AHeightKeyLeavesFamiliesToTheNextKey},
        {"EqualFamiliesOrderBySortTextWithKey", EqualFamiliesOrderBySortTextWithKey},
        {"OneFamilyOrNoneIsSortedWithoutAComparison", OneFamilyOrNoneIsSortedWithoutAComparison},
    };
}
