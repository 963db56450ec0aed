// Populate field and change field case through the document, one table for every back end.

#include "fieldjob.h"

#include "document/details/changecasechoice.h"
#include "document/details/detailvalue.h"
#include "document/details/populatesettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Events = std::vector<std::string>;

// Gives subjects without a value, and serves as the expected texts too, since a null QString
// equals an empty one.
QStringList Blanks(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString();
    return texts;
}

// The events and stores of the operation alone, not of building the job.
void Ready(FieldJob& job)
{
    // Has to run after the test data and settings are in place and right before the operation; a
    // store made in between would be counted as the operation's own.
    job.events.clear();
    job.stores.stores = 0;
}

// Method keeps its default, which numbers the objects. Length counts the digits without the
// prefix: start 7, length 4 and prefix A give A0007.
PopulateSettings Sequential(const char* field, std::int32_t start, std::int32_t length, const char* prefix)
{
    PopulateSettings settings;
    settings.Field = QString::fromUtf8(field);
    settings.Start = start;
    settings.Length = length;
    settings.Prefix = QString::fromUtf8(prefix);
    return settings;
}

// The kinds used here are 0 for a mixture of letters and digits, 1 for letters and 2 for digits.
// Without bothCases the letters are capitals only.
PopulateSettings Random(const char* field, std::int32_t kind, std::int32_t length, bool bothCases = false)
{
    PopulateSettings settings;
    settings.Field = QString::fromUtf8(field);
    settings.Method = 1;
    settings.RandomKind = kind;
    settings.Length = length;
    settings.BothCases = bothCases;
    return settings;
}

// Unless overwrite is set, objects that already have a value keep it.
PopulateSettings Fixed(const char* field, const char* text, bool overwrite = false)
{
    PopulateSettings settings;
    settings.Field = QString::fromUtf8(field);
    settings.Method = 2;
    settings.FixedText = QString::fromUtf8(text);
    settings.Overwrite = overwrite;
    return settings;
}

void PopulateSubjects(FieldJob& job, const PopulateSettings& settings, const std::vector<CObjectID>& subjects)
{
    // The populate call takes nothing but the ids; field and method reach it through the settings
    // kept for the subject page, so these must be set first.
    SetPopulateSettings(kSubjectPage, settings);
    Ready(job);
    job.document.PopulateItemFields(subjects);
}

// Rule 0 makes capitals, 1 small letters and 2 name case. As with populating, the choice is stored
// for the page before the call.
void ChangeSubjects(FieldJob& job, const char* field, std::int32_t rule, const std::vector<CObjectID>& subjects)
{
    SetChangeCaseChoice(kSubjectPage, {QString::fromUtf8(field), rule});
    Ready(job);
    job.document.ChangeItemFieldsCase(subjects);
}

// Every value unique, of the length, and of the characters the check allows.
template <class Allowed>
void ExpectDrawn(const QStringList& values, int length, Allowed allowed)
{
    // A set drops duplicates, so the two sizes agree only if no value was drawn twice.
    EXPECT_EQ(std::set<QString>(values.begin(), values.end()).size(), static_cast<std::size_t>(values.size()));
    // The check gets the position along with the character, so a rule can treat the first one
    // differently.
    for (const QString& value : values) {
        EXPECT_EQ(value.size(), length) << value.toStdString();
        for (int i = 0; i < value.size(); ++i)
            EXPECT_TRUE(allowed(value[i], i)) << value.toStdString();
    }
}

// Covers both cases, so it serves for values in capitals and for mixed ones. Y counts as a
// consonant.
bool IsVowel(QChar c)
{
    return QStringLiteral("AEIOUaeiou").contains(c);
}

// The case where the values run out: a message, no events and nothing stored.
void ExpectRanOut(FieldJob& job, const QStringList& before, const std::vector<CObjectID>& subjects, const char* field)
{
    EXPECT_EQ(job.SubjectTexts(subjects, field), before);
    EXPECT_EQ(job.stores.stores, 0);
    EXPECT_TRUE(job.events.empty());
    // ASSERT leaves this function when the count is wrong, so the next line never indexes an empty
    // list. The test body that called it carries on.
    ASSERT_EQ(job.messages.size(), 1);
    EXPECT_TRUE(job.messages[0].contains(QStringLiteral("unique"))) << job.messages[0].toStdString();
}

// Each entry pairs a test name with a body that works on the job it is given. Subjects receive
// their starting Code texts from the list passed to Subjects.
std::vector<FieldCase> PopulateCases()
{
    return {
        {"SequentialTextsArePaddedAndPrefixedInListOrder",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", "", ""});
             // Numbers follow the order of the ids passed in, not the order of creation: the third
             // subject gets 7, the first 8 and the second 9.
             PopulateSubjects(job, Sequential("CODE", 7, 4, "A"), {subjects[2], subjects[0], subjects[1]});
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"A0008", "A0009", "A0007"}));
             // One pair of events encloses the whole batch, however many objects are stored in it.
             EXPECT_EQ(job.events, Events({"items{", "}items"}));
         }},
        {"AnExistingValueIsKeptAndSkipped",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", "A0008", "", "B"});
             // The first subject takes A0007. The next number, A0008, is already in use by the
             // second, so the third gets A0009; B is kept as well. That leaves two stores.
             PopulateSubjects(job, Sequential("Code", 7, 4, "A"), subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"A0007", "A0008", "A0009", "B"}));
             EXPECT_EQ(job.stores.stores, 2);
         }},
        {"SequentialIntegersIgnorePrefixAndZeros",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", ""});
             PopulateSubjects(job, Sequential("Number", 98, 6, "X"), subjects);
             // The value must be stored as an integer, not as text that looks like one; this is
             // why the prefix X and the padding to six digits have no effect.
             EXPECT_EQ(job.document.GetSubjectDetailValue(subjects[0], job.SubjectField("Number")).vt(), VT_I4);
             EXPECT_EQ(job.SubjectTexts(subjects, "Number"), QStringList({"98", "99"}));
         }},
        {"OverwriteNumbersEveryObject",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"x", "y"});
             PopulateSettings settings = Sequential("Code", 0, 3, "");
             // With overwriting on, the old texts are replaced instead of skipped. Starting at 0
             // is valid and gives 000 first.
             settings.Overwrite = true;
             PopulateSubjects(job, settings, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"000", "001"}));
         }},
        {"RandomNumbersNeverStartWithZero",
         [](FieldJob& job) {
             const auto subjects = job.Subjects(Blanks(40));
             // Three digits without a leading zero leave 900 values, plenty for 40 different ones.
             PopulateSubjects(job, Random("Code", 2, 3), subjects);
             ExpectDrawn(job.SubjectTexts(subjects, "Code"), 3,
                         [](QChar c, int i) { return c.isDigit() && !(i == 0 && c == u'0'); });
         }},
        {"RandomLettersHaveNoVowels",
         [](FieldJob& job) {
             const auto subjects = job.Subjects(Blanks(20));
             PopulateSubjects(job, Random("Code", 1, 5, true), subjects);
             // isLetter also accepts letters beyond ASCII, hence the limit of 128. A small l must
             // not appear either, though it is no vowel.
             ExpectDrawn(job.SubjectTexts(subjects, "Code"), 5,
                         [](QChar c, int) { return c.isLetter() && c.unicode() < 128 && !IsVowel(c) && c != u'l'; });
         }},
        {"RandomMixturesLeaveOutZeroAndVowels",
         [](FieldJob& job) {
             const auto subjects = job.Subjects(Blanks(20));
             // Both cases are not asked for, so the letters here must be capitals, and 0 must not
             // appear at any position.
             PopulateSubjects(job, Random("Code", 0, 6), subjects);
             ExpectDrawn(job.SubjectTexts(subjects, "Code"), 6, [](QChar c, int) {
                 return (c.isDigit() || c.isUpper()) && c.unicode() < 128 && !IsVowel(c) && c != u'0';
             });
         }},
        {"LettersForAnIntegerFieldRunOutChangingNothing",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", ""});
             // Drawn letters can never be an integer, so no draw is usable and the operation has
             // to give up with a message instead of trying forever.
             PopulateSubjects(job, Random("Number", 1, 4), subjects);
             ExpectRanOut(job, {"", ""}, subjects, "Number");
         }},
        {"TooShortRandomNumbersRunOutChangingNothing",
         [](FieldJob& job) {
             const auto subjects = job.Subjects(Blanks(10));
             // One digit that is not zero leaves 1 to 9, nine values for ten subjects. The nine
             // that could be filled stay empty too, so all values have to be found before the
             // first store.
             PopulateSubjects(job, Random("Code", 2, 1), subjects);
             ExpectRanOut(job, Blanks(10), subjects, "Code");
         }},
        {"AFixedTextIsTheSameForEveryone",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", "", "Iron"});
             // A fixed text need not be unique, unlike numbered and random values. Iron stays
             // because overwriting is off.
             PopulateSubjects(job, Fixed("Code", "Gold"), subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"Gold", "Gold", "Iron"}));
         }},
        {"AFixedTextWithCodesIsFilledInForEachObject",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", ""});
             job.document.SetSubjectDetailValue(subjects[0], job.SubjectField("Name"), oleauto::Variant(QStringLiteral("Ann")));
             job.document.SetSubjectDetailValue(subjects[1], job.SubjectField("Name"), oleauto::Variant(QStringLiteral("Bo")));
             // The code @Name is replaced by each subject's own Name value, so one text gives
             // ID-Ann and ID-Bo. The names must be stored before this call.
             PopulateSubjects(job, Fixed("Code", "ID-@Name"), subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"ID-Ann", "ID-Bo"}));
         }},
        {"EqualValuesAreNotWritten",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"Gold", "Iron", "Gold"});
             // Overwriting is on, but two subjects already hold Gold; just the one with Iron is
             // stored.
             PopulateSubjects(job, Fixed("Code", "Gold", true), subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"Gold", "Gold", "Gold"}));
             EXPECT_EQ(job.stores.stores, 1);
         }},
        {"TheLabelOfSubjectsIsFilled",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", ""});
             // A name in braces stands for a built-in property instead of a detail field. The
             // number 1 padded to two digits behind L gives L01.
             PopulateSubjects(job, Sequential("{label}", 1, 2, "L"), subjects);
             EXPECT_EQ(job.document.GetSubjectLabel(subjects[0]), QStringLiteral("L01"));
             EXPECT_EQ(job.document.GetSubjectLabel(subjects[1]), QStringLiteral("L02"));
         }},
        {"AFolderWithTagsKeepsOneTag",
         [](FieldJob& job) {
             const auto folders = job.Folders({"Class 1", "Class 2"});
             // One folder starts with two tags and the other is given none, to show that
             // populating replaces the set and does not add to it.
             job.document.SetFolderTags(folders[0], {QStringLiteral("red"), QStringLiteral("blue")});
             SetPopulateSettings(kFolderPage, Fixed("{tag}", "green", true));
             // Comes after the tags are set, so the events checked below belong to populating
             // alone.
             Ready(job);
             job.document.PopulateFolderFields(folders);
             EXPECT_EQ(job.document.GetFolderTags(folders[0]), std::set<QString>({QStringLiteral("green")}));
             EXPECT_EQ(job.document.GetFolderTags(folders[1]), std::set<QString>({QStringLiteral("green")}));
             EXPECT_EQ(job.events, Events({"folders{", "}folders"}));
         }},
        {"FolderAndFamilyFieldsAreFilled",
         [](FieldJob& job) {
             const auto folders = job.Folders({"Class 1", "Class 2"});
             const auto families = job.Families({"Lee", "Park"});
             // Each page keeps its own settings, so both can be prepared before either operation
             // runs. The field name is matched in any case: code and CODE both find Code.
             SetPopulateSettings(kFolderPage, Sequential("code", 1, 1, "F"));
             SetPopulateSettings(kFamilyPage, Sequential("CODE", 5, 2, ""));
             Ready(job);
             job.document.PopulateFolderFields(folders);
             job.document.PopulateFamilyFields(families);
             EXPECT_EQ(job.FolderCodes(folders), QStringList({"F1", "F2"}));
             EXPECT_EQ(job.FamilyCodes(families), QStringList({"05", "06"}));
             // The two batches are closed one after the other, each with the events of its own
             // level.
             EXPECT_EQ(job.events, Events({"folders{", "}folders", "families{", "}families"}));
         }},
        {"AFieldTheLevelLacksOrADateFieldChangesNothing",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", ""});
             // None of these can take the text on a subject: no field is called Nope, Born is a
             // date field, and tags belong to folders. Such a field is passed over quietly,
             // without even an opening event.
             for (const char* field : {"Nope", "Born", "{tag}"})
                 PopulateSubjects(job, Fixed(field, "5"), subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"", ""}));
             EXPECT_TRUE(job.events.empty());
             EXPECT_EQ(job.stores.stores, 0);
         }},
        {"AFailingStoreStillEndsThePopulateBatch",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"", "", ""});
             SetPopulateSettings(kSubjectPage, Fixed("Code", "Gold"));
             Ready(job);
             // Makes the second store throw, in the middle of the batch.
             job.stores.failAt = 2;
             EXPECT_THROW(job.document.PopulateItemFields(subjects), std::runtime_error);
             job.stores.failAt = 0;
             // The closing event must come although the error passes on to the caller; without it
             // a listener would wait for the end of a batch that is already over.
             EXPECT_EQ(job.events, Events({"items{", "}items"}));
             // What was stored before the error stays; the batch is not rolled back.
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"Gold", "", ""}));
         }},
    };
}

std::vector<FieldCase> ChangeCaseCases()
{
    return {
        {"NameCaseStartsEveryRunOfLetters",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"o'NEIL-smith", "MCDONALD", "mc", "3rd street"});
             // A capital follows anything that is not a letter: the apostrophe, the hyphen and
             // also the digit, so 3rd becomes 3Rd. After a leading Mc the next letter is a capital
             // too, giving McDonald, while mc alone has no such letter and becomes Mc.
             ChangeSubjects(job, "CODE", 2, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"),
                       QStringList({"O'Neil-Smith", "McDonald", "Mc", "3Rd Street"}));
             EXPECT_EQ(job.events, Events({"items{", "}items"}));
         }},
        {"UpperAndLowerCaseChangeLettersBeyondAscii",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({QString::fromUtf8("émile straße")});
             // The capital form of ß is SS, so the text grows by one character; changing letters
             // one for one in place would not do.
             ChangeSubjects(job, "Code", 0, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({QString::fromUtf8("ÉMILE STRASSE")}));
             ChangeSubjects(job, "Code", 1, subjects);
             // Going back to small letters gives ss, as nothing records that it was once ß.
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({QString::fromUtf8("émile strasse")}));
         }},
        {"EqualValuesAreNeverWritten",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"ANN", "bo", "CY"});
             // ANN and CY are in capitals already, so bo is the one value stored.
             ChangeSubjects(job, "Code", 0, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"ANN", "BO", "CY"}));
             EXPECT_EQ(job.stores.stores, 1);
         }},
        {"ASubjectWithoutAValueKeepsNone",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"ann", ""});
             ChangeSubjects(job, "Code", 0, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"ANN", ""}));
             // The texts alone cannot tell a missing value from an empty one, so the type is
             // checked: storing an empty text would leave something other than VT_EMPTY.
             EXPECT_EQ(job.document.GetSubjectDetailValue(subjects[1], job.SubjectField("Code")).vt(), VT_EMPTY);
             EXPECT_EQ(job.stores.stores, 1);
         }},
        {"TheNameRenamesFoldersAndFamilies",
         [](FieldJob& job) {
             const auto folders = job.Folders({"class ONE"});
             const auto families = job.Families({"LEE family"});
             // For folders and families the built-in {name} stands for the object's own name, and
             // it is matched in any case like a field name.
             SetChangeCaseChoice(kFolderPage, {QStringLiteral("{name}"), 2});
             SetChangeCaseChoice(kFamilyPage, {QStringLiteral("{NAME}"), 1});
             Ready(job);
             job.document.ChangeFolderFieldsCase(folders);
             job.document.ChangeFamilyFieldsCase(families);
             EXPECT_EQ(job.document.GetFolderName(folders[0]), QStringLiteral("Class One"));
             EXPECT_EQ(job.document.GetFamilyName(families[0]), QStringLiteral("lee family"));
             EXPECT_EQ(job.events, Events({"folders{", "}folders", "families{", "}families"}));
         }},
        {"FolderAndFamilyFieldsAreRecased",
         [](FieldJob& job) {
             const auto folders = job.Folders({"Class 1"});
             const auto families = job.Families({"Lee"});
             // Folders and families each have a Code field of their own, so the id must be taken
             // from the field list of the right level.
             const CObjectID folderCode = job.document.GetFolderDetailFields().GetByName(QStringLiteral("Code")).Id;
             const CObjectID familyCode = job.document.GetFamilyDetailFields().GetByName(QStringLiteral("Code")).Id;
             job.document.SetFolderDetailValue(folders[0], folderCode, oleauto::Variant(QStringLiteral("room b")));
             job.document.SetFamilyDetailValue(families[0], familyCode, oleauto::Variant(QStringLiteral("Gold")));
             // CODE finds the field on both levels, and each page applies its own rule: capitals
             // for the folder, small letters for the family.
             SetChangeCaseChoice(kFolderPage, {QStringLiteral("CODE"), 0});
             SetChangeCaseChoice(kFamilyPage, {QStringLiteral("CODE"), 1});
             job.document.ChangeFolderFieldsCase(folders);
             job.document.ChangeFamilyFieldsCase(families);
             EXPECT_EQ(job.FolderCodes(folders), QStringList({"ROOM B"}));
             EXPECT_EQ(job.FamilyCodes(families), QStringList({"gold"}));
         }},
        {"SubjectsHaveNoNameAndOnlyTextFieldsChange",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"ann"});
             // This store does not disturb the count below, because ChangeSubjects resets the
             // counters before it runs.
             job.document.SetSubjectDetailValue(subjects[0], job.SubjectField("Number"), oleauto::Variant(std::int32_t{5}));
             // Subjects have no name to change, Number holds an integer and not text, and Nope is
             // no field.
             for (const char* field : {"{name}", "Number", "Nope"})
                 ChangeSubjects(job, field, 0, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"ann"}));
             EXPECT_TRUE(job.events.empty());
             EXPECT_EQ(job.stores.stores, 0);
         }},
        {"AnUnknownRuleChangesNothing",
         [](FieldJob& job) {
             const auto subjects = job.Subjects({"ann"});
             // Rules run from 0 to 2, so 3 is the first unknown one; it leaves values alone and
             // raises no error.
             ChangeSubjects(job, "Code", 3, subjects);
             EXPECT_EQ(job.SubjectTexts(subjects, "Code"), QStringList({"ann"}));
             EXPECT_EQ(job.stores.stores, 0);
         }},
        {"AFailingStoreStillEndsTheChangeCaseBatch",
         [](FieldJob& job) {
             const auto folders = job.Folders({"one", "two"});
             SetChangeCaseChoice(kFolderPage, {QStringLiteral("{name}"), 0});
             Ready(job);
             // The very first store throws, so not even the first folder is renamed.
             job.stores.failAt = 1;
             EXPECT_THROW(job.document.ChangeFolderFieldsCase(folders), std::runtime_error);
             job.stores.failAt = 0;
             // The batch must be closed even when nothing in it succeeded.
             EXPECT_EQ(job.events, Events({"folders{", "}folders"}));
             EXPECT_EQ(job.document.GetFolderName(folders[0]), QStringLiteral("one"));
         }},
    };
}

// A details barcode's "field%value" on a folder or family: the field by name in any case or by
// position; a text naming no field of the level stores nothing.
std::vector<FieldCase> ValueTextCases()
{
    return {
        {"BarcodeTextsSetFolderAndFamilyFields",
         [](FieldJob& job) {
             const auto folders = job.Folders({"Class 1"});
             const auto families = job.Families({"Lee"});
             // The text before the first percent sign names the field and the rest is the value.
             job.document.SetFolderFieldValue(folders[0], QStringLiteral("code%Room 4"));
             // Here the field is given by position, counted from 1. Only the first percent sign
             // splits the text, so the value is Gold%1.
             job.document.SetFamilyFieldValue(families[0], QStringLiteral("1%Gold%1"));
             EXPECT_EQ(job.FolderCodes(folders), QStringList({"Room 4"}));
             EXPECT_EQ(job.FamilyCodes(families), QStringList({"Gold%1"}));
             // Clears the count of the two successful stores, so the zero below covers all the
             // refused texts together.
             Ready(job);
             // An unknown name, a position past the last field, a position below the first, and no
             // name at all.
             for (const char* text : {"Nope%x", "2%x", "0%x", "%x"}) {
                 job.document.SetFolderFieldValue(folders[0], QString::fromUtf8(text));
                 job.document.SetFamilyFieldValue(families[0], QString::fromUtf8(text));
             }
             EXPECT_EQ(job.stores.stores, 0);
             EXPECT_EQ(job.FolderCodes(folders), QStringList({"Room 4"}));
             EXPECT_EQ(job.FamilyCodes(families), QStringList({"Gold%1"}));
         }},
    };
}

} // namespace

// Joins the tables into one list, populate cases first. The other functions here are local to the
// file, so a new table reaches the tests only by being added to this loop.
std::vector<FieldCase> FieldCases()
{
    std::vector<FieldCase> cases = PopulateCases();
    // The elements of a braced list are const, so each table is taken by value; that copy is what
    // allows its cases to be moved out.
    for (auto more : {ChangeCaseCases(), ValueTextCases()})
        for (FieldCase& fieldCase : more)
            cases.push_back(std::move(fieldCase));
    return cases;
}
