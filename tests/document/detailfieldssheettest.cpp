#include "document/details/detailevents.h"
#include "document/detailfieldset.h"
#include "document/details/detailfieldssheet.h"
#include "document/thedocument.h"
#include "testbackends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DetailFields OneField(const char* name)
{
    DetailFieldDef field;
    field.Name = QString::fromLatin1(name);
    DetailFields fields;
    fields.Add(field);
    return fields;
}

DetailTagCodes NameCode(const char* format)
{
    DetailTagCodes codes;
    codes.Entries[1] = TagCode{false, QString::fromLatin1(format)};
    return codes;
}

// A back end that stores the sheet's levels as a database would: each store reloads the level,
// so the definitions come back with ids. Every store and every event goes into one log.
class RecordingBackEnd : public TestBackEnd, public EventSink {
public:
    using TestBackEnd::TestBackEnd;

    const DetailFieldSet& GetDetailFieldSet() override { return fieldSet; }
    void SetJobDetailFields(const DetailFields& fields) override { Store("job", fieldSet.JobFields, fields); }
    void SetFolderDetailFields(const DetailFields& fields) override { Store("folders", fieldSet.FolderFields, fields); }
    void SetSubjectDetailFields(const DetailFields& fields) override { Store("subjects", fieldSet.ItemFields, fields); }
    void SetFamilyDetailFields(const DetailFields& fields) override { Store("families", fieldSet.FamilyFields, fields); }
    void SetImageDetailFields(const DetailFields& fields) override { Store("images", fieldSet.ImageFields, fields); }
    void SetFolderTagCodes(const DetailTagCodes& codes) override { Store("folder tags", fieldSet.FolderTagCodes, codes); }
    void SetSubjectTagCodes(const DetailTagCodes& codes) override { Store("subject tags", fieldSet.ItemTagCodes, codes); }
    void SetFamilyTagCodes(const DetailTagCodes& codes) override { Store("family tags", fieldSet.FamilyTagCodes, codes); }
    void SetImageTagCodes(const DetailTagCodes& codes) override { Store("image tags", fieldSet.ImageTagCodes, codes); }

    // The expected logs use typeid of the event classes too, because the text that name() gives
    // differs between compilers and can't be written as a literal.
    bool OnEvent(EventSource*, Event& event) override
    {
        log.push_back(typeid(event).name());
        return true;
    }

    DetailFieldSet fieldSet;
    std::vector<std::string> log;

private:
    void Store(const char* level, DetailFields& stored, const DetailFields& fields)
    {
        log.push_back(std::string("store ") + level);
        // Ids go by position, so the first field becomes "id0" whatever id it came with. The new
        // list is complete before the stored one is replaced, so passing the stored list itself as
        // the input would also work.
        DetailFields reloaded;
        for (int i = 0; i < fields.GetCount(); ++i) {
            DetailFieldDef definition = fields.GetAt(i);
            definition.Id = QStringLiteral("id%1").arg(i);
            reloaded.Add(definition);
        }
        stored = reloaded;
    }
    void Store(const char* level, DetailTagCodes& stored, const DetailTagCodes& codes)
    {
        log.push_back(std::string("store ") + level);
        stored = codes;
    }
};

// Installed for its life as the sheet.
class AnsweringSheet {
public:
    // The installed function captures this, so the object must stay at its address until the
    // destructor puts the earlier sheet back. That is why copying is deleted.
    explicit AnsweringSheet(bool ok)
        : m_ok(ok)
        , m_before(SetDetailFieldsSheet([this](QWidget*, DetailFieldSet& fieldSet) { return Edit(fieldSet); }))
    {
    }
    ~AnsweringSheet() { SetDetailFieldsSheet(m_before); }
    AnsweringSheet(const AnsweringSheet&) = delete;
    AnsweringSheet& operator=(const AnsweringSheet&) = delete;

    // Fills the set even when the answer is false, so the cancel test shows that edits made before
    // a cancel are dropped. Job, folder and family levels stay untouched and must not appear in
    // the log.
    bool Edit(DetailFieldSet& fieldSet)
    {
        fieldSet.ImageFields = OneField("Pose");
        fieldSet.ItemFields = OneField("Class");
        fieldSet.ImageTagCodes = NameCode("@<Pose>");
        fieldSet.ItemTagCodes = NameCode("@<Class>");
        return m_ok;
    }

private:
    bool m_ok;
    DetailFieldsSheet m_before;
};

class DetailFieldsSheetTest : public BackEndTest {
protected:
    DetailFieldsSheetTest()
    {
        backEnd = std::make_shared<RecordingBackEnd>(&document);
        document.SetImpl(backEnd);
        document.Connect(backEnd.get());
    }
    // Disconnects in the destructor body, while the members, and so the pointer passed here, are
    // still alive.
    ~DetailFieldsSheetTest() override { document.Disconnect(backEnd.get()); }

    CTheDocument document{0};
    std::shared_ptr<RecordingBackEnd> backEnd;
};

// The sheet fills images before subjects, yet subjects are stored first: the order comes from the
// document's side. Each tag store is followed directly by its own event, and the two general
// events come last, when all stores are done.
TEST_F(DetailFieldsSheetTest, StoresTheLevelsInOrderThenTheTagRecordsThenTellsOfBoth)
{
    AnsweringSheet sheet(true);
    document.OnDetailFields();

    const std::vector<std::string> expected{
        "store subjects",
        "store images",
        "store subject tags",
        typeid(DetailItemsTagsChangedEvent).name(),
        "store image tags",
        typeid(DetailImagesTagsChangedEvent).name(),
        typeid(DetailFieldsChangedEvent).name(),
        typeid(DetailTagsChangedEvent).name(),
    };
    EXPECT_EQ(backEnd->log, expected);
    // The sheet's field had no id, so "id0" shows that the document hands out the reloaded
    // definition and not the one that was edited.
    EXPECT_EQ(document.GetSubjectDetailFields().GetAt(0).Id, QStringLiteral("id0"));
}

TEST_F(DetailFieldsSheetTest, CancelStoresAndTellsNothing)
{
    AnsweringSheet sheet(false);
    EXPECT_FALSE(backEnd->EditDetailFields(nullptr));
    EXPECT_TRUE(backEnd->log.empty());
    EXPECT_EQ(document.GetImageDetailFields().GetCount(), 0);
}

} // namespace
