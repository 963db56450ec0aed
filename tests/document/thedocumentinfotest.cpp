#include "testbackends.h"

#include "document/details/details.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

const QDateTime kNow(QDate(2024, 2, 28), QTime(22, 30, 15));

// --- The document's lookup --------------------------------------------------------------------

struct LookupCase {
    const char* name;
    DocumentKind kind;
    std::optional<const char*> scope; // nothing: no scope
    const char* key;
    // Mode 0 asks for a text. The cases with mode 1 use keys that mode 0 answers, and they expect
    // a refusal.
    std::int32_t mode;
    std::optional<QString> expected; // nothing: not answered
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

// A job file "D:\Jobs\Spring.qzh" and an SQL job "Spring: Day 1" with the key ABCD2345.
class DocumentLookup : public BackEndTest, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Has to return void because it uses a fatal assertion, and such a failure leaves this helper
    // but not the test that called it.
    void OpenJob(CTheDocument& document)
    {
        TestBackEnd& backEnd = *LastMade();
        ASSERT_EQ(document.GetKind(), GetParam().kind);
        if (GetParam().kind == kSqlBackEnd) {
            // The title itself contains a colon, so cutting the path at the first or second colon
            // would give a wrong file name; the key is what follows the last one.
            backEnd.OpenJob(QStringLiteral("SQL:Spring: Day 1:ABCD2345"), 0);
            backEnd.title = QStringLiteral("Spring: Day 1");
        } else {
            backEnd.OpenJob(QStringLiteral("D:\\Jobs\\Spring.qzh"), 0);
            backEnd.title = QStringLiteral("Spring");
        }
        backEnd.now = kNow;
    }
};

TEST_P(DocumentLookup, Answers)
{
    CTheDocument document(GetParam().kind);
    OpenJob(document);
    // The text is kept in a local because GetField takes a pointer to it. A null pointer means "no
    // scope", which is different from a pointer to an empty text.
    const std::optional<QString> scope =
        GetParam().scope ? std::optional<QString>(QString::fromUtf8(*GetParam().scope)) : std::nullopt;
    oleauto::Variant result;
    const bool answered = document.GetField(scope ? &*scope : nullptr, QString::fromUtf8(GetParam().key), 0,
                                            result, GetParam().mode);
    // Fatal on purpose: past this line an answer implies an expected text, so the optional can be
    // dereferenced.
    ASSERT_EQ(answered, GetParam().expected.has_value());
    if (answered)
        EXPECT_EQ(Text(result), *GetParam().expected);
    else
        EXPECT_EQ(result.vt(), VT_EMPTY);
}

// Braces in the scope column mean no scope, and such requests reach file and date fields alike.
// "file" in any case gives the file fields but no date. An empty text or "*" gives date and time
// but no file fields, and "folder" gives nothing for "filename".
INSTANTIATE_TEST_SUITE_P(
    Fields, DocumentLookup,
    ::testing::Values(
        LookupCase{"FileName", kJobFileBackEnd, {}, "filename", 0, QStringLiteral("Spring.qzh")},
        LookupCase{"JobFileName", kJobFileBackEnd, {}, "JobFileName", 0, QStringLiteral("Spring.qzh")},
        LookupCase{"JobName", kJobFileBackEnd, {}, "jobname", 0, QStringLiteral("Spring")},
        LookupCase{"PathFileName", kJobFileBackEnd, {}, "pathfilename", 0, QStringLiteral("D:\\Jobs\\Spring.qzh")},
        LookupCase{"JobPathFileName", kJobFileBackEnd, {}, "JOBPATHFILENAME", 0, QStringLiteral("D:\\Jobs\\Spring.qzh")},
        LookupCase{"SqlFileNameIsTheTextAfterTheLastColon", kSqlBackEnd, {}, "filename", 0, QStringLiteral("ABCD2345")},
        LookupCase{"FileScope", kJobFileBackEnd, "FILE", "filename", 0, QStringLiteral("Spring.qzh")},
        LookupCase{"SqlFileScope", kSqlBackEnd, "file", "filename", 0, QStringLiteral("ABCD2345")},
        LookupCase{"Tomorrow", kJobFileBackEnd, {}, "DATE(1)", 0, DateText(kNow.addDays(1))},
        LookupCase{"AMinuteLater", kSqlBackEnd, {}, "time(60)", 0, TimeText(kNow.addSecs(60))},
        LookupCase{"EmptyScopeDate", kJobFileBackEnd, "", "date", 0, DateText(kNow)},
        LookupCase{"StarScopeTime", kJobFileBackEnd, "*", "time", 0, TimeText(kNow)},
        LookupCase{"StarScopeHasNoFileFields", kJobFileBackEnd, "*", "filename", 0, std::nullopt},
        LookupCase{"FileScopeHasNoDate", kJobFileBackEnd, "file", "date", 0, std::nullopt},
        LookupCase{"OtherScope", kJobFileBackEnd, "folder", "filename", 0, std::nullopt},
        LookupCase{"UnknownKey", kJobFileBackEnd, {}, "photographer", 0, std::nullopt},
        LookupCase{"FileFieldsOnlyAsText", kJobFileBackEnd, {}, "filename", 1, std::nullopt},
        LookupCase{"DateOnlyAsText", kSqlBackEnd, {}, "date", 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

using DocumentInfoSource = BackEndTest;

// The back end exists but has no job, so the key counts as known and is answered; compare the next
// test, where no back end is there to answer at all.
TEST_F(DocumentInfoSource, AnswersEmptyTextsWithNoJobOpen)
{
    CTheDocument document(kJobFileBackEnd);
    oleauto::Variant result;
    ASSERT_TRUE(document.GetField(nullptr, QStringLiteral("jobpathfilename"), 0, result, 0));
    EXPECT_EQ(Text(result), QString());
}

TEST_F(DocumentInfoSource, AnswersNothingWithoutABackEnd)
{
    CTheDocument document(kNoBackEnd);
    oleauto::Variant result;
    EXPECT_FALSE(document.GetField(nullptr, QStringLiteral("date"), 0, result, 0));
}

// Calls through the base class CInfoSource, which passes an extra context pointer. The address of
// an unrelated int serves as context, and the answer is the same as without one.
TEST_F(DocumentInfoSource, FieldTextIgnoresTheContext)
{
    CTheDocument document(kJobFileBackEnd);
    LastMade()->OpenJob(QStringLiteral("/jobs/Spring.qzh"), 0);
    CInfoSource& source = document;
    const int context = 7;
    const QString scope = QStringLiteral("file");
    oleauto::Variant result;
    ASSERT_TRUE(source.GetFieldText(&context, &scope, QStringLiteral("filename"), 0, result, 0));
    EXPECT_EQ(Text(result), QStringLiteral("Spring.qzh"));
}

// --- Detail fields ----------------------------------------------------------------------------

struct JobFieldCase {
    const char* name;
    const char* key;
    std::int32_t flags;
    std::int32_t mode;
    // Kept apart from the text because a known field without a value is answered while the result
    // stays empty.
    bool answered;
    std::optional<QString> text; // nothing: the result stays empty
};

void PrintTo(const JobFieldCase& c, std::ostream* os) { *os << c.name; }

class DocumentJobField : public BackEndTest, public ::testing::WithParamInterface<JobFieldCase> {
protected:
    // Builds three fields but values for two: id "3" has no value, which makes "Blank" the known
    // field with nothing to give.
    static CDetails MakeDetails()
    {
        DetailFields fields;
        const auto add = [&fields](const char* id, const char* name, std::uint32_t special) {
            DetailFieldDef field;
            field.Id = CObjectID(QString::fromUtf8(id));
            field.Name = QString::fromUtf8(name);
            field.Special = special;
            fields.Add(field);
        };
        add("1", "Site", DetailSpecialNone);
        // This field can be reached by its name and also by the word that goes with its special
        // kind, which differs from the name.
        add("2", "Family name", DetailSpecialLastName);
        add("3", "Blank", DetailSpecialNone);
        DetailValues values;
        values.SetValue(CObjectID(QStringLiteral("1")), oleauto::Variant(QStringLiteral("North")));
        values.SetValue(CObjectID(QStringLiteral("2")), oleauto::Variant(QStringLiteral("Meyer")));
        return CDetails(fields, values);
    }
};

TEST_P(DocumentJobField, Answers)
{
    CTheDocument document(kJobFileBackEnd);
    oleauto::Variant result;
    // The details come from the caller, so the values are found although the document has no job
    // open.
    EXPECT_EQ(document.GetJobField(MakeDetails(), QString::fromUtf8(GetParam().key), GetParam().flags, result,
                                   GetParam().mode),
              GetParam().answered);
    if (GetParam().text)
        EXPECT_EQ(Text(result), *GetParam().text);
    else
        EXPECT_EQ(result.vt(), VT_EMPTY);
}

// "surname" is no field name; it finds "Meyer" through the special kind of "Family name". With the
// quoted flag a key is taken as a field name alone, so "surname" fails and "Family name" still
// succeeds. Mode 2 is refused even for "site", which mode 0 answers.
INSTANTIATE_TEST_SUITE_P(
    Keys, DocumentJobField,
    ::testing::Values(JobFieldCase{"FieldValue", "site", 0, 0, true, QStringLiteral("North")},
                      JobFieldCase{"SpecialWord", "surname", 0, 0, true, QStringLiteral("Meyer")},
                      JobFieldCase{"QuotedKeyIsAFieldName", "surname", CInfoSource::kFieldQuoted, 0, false, {}},
                      JobFieldCase{"QuotedFieldName", "Family name", CInfoSource::kFieldQuoted, 0, true,
                                   QStringLiteral("Meyer")},
                      JobFieldCase{"EmptyValueLeavesTheResult", "blank", 0, 0, true, {}},
                      JobFieldCase{"UnknownKey", "photographer", 0, 0, false, {}},
                      JobFieldCase{"OtherMode", "site", 0, 2, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
