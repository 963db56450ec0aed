// The edit of the default set of new job files: what OK keeps and stores, and what Cancel
// leaves.

#include "detailsdialogstestsupport.h"

#include "details/detailsdialogsregistration.h"
#include "details/detailsfieldsdlg.h"
#include "details/detailsfieldsppg.h"
#include "document/defaultdetailfields.h"
#include "document/details/detailfieldssheet.h"
#include "foundation/archive/archivememory.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

// The profile section that the stored set is read from below; SetUp empties it before each case.
const QString kSection = QStringLiteral("General\\Details");

// Both cases start from the sample set in memory and an empty section in storage, then run the
// modal dialog and compare the two places. settings is the first member, so it is built before
// SetUp and destroyed after TearDown, and the writes made there also fall into the temporary
// folder.
class DefaultDetailFields : public testing::Test {
protected:
    // Each case stores into a settings folder of its own: the cases run side by side.
    TemporarySettingsFolder settings;

    void SetUp() override
    {
        RegisterDetailsDialogs();
        // Making the sample the default set writes it: the cases start with nothing stored.
        SetJobFileDefaultDetailFieldSet(detailstest::SampleSet());
        DeleteProfileSection(kSection);
    }
    void TearDown() override
    {
        // The sheet and the default set live outside the fixture, so they are cleared here to keep
        // them from reaching a later case in the same process.
        SetDetailFieldsSheet({});
        SetJobFileDefaultDetailFieldSet(DetailFieldSet());
    }

    // The stored value of the name, read back by the record's archive reader.
    template <class Record>
    static Record Stored(const QString& name, Archive& (*read)(Archive&, Record&))
    {
        // A missing value is recorded with its name, and the read then goes on with empty bytes.
        // bytes is declared before the archive built over its data, so it outlives it.
        QByteArray bytes;
        EXPECT_TRUE(GetProfileBinary(kSection, name, bytes)) << name.toStdString();
        ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
        Record record;
        read(archive, record);
        return record;
    }

    static DetailFields StoredFields(const QString& name) { return Stored<DetailFields>(name, ReadDetailFields); }
    static DetailTagCodes StoredTagCodes(const QString& name)
    {
        return Stored<DetailTagCodes>(name, ReadDetailTagCodes);
    }

    detailstest::MessageCapture messages;
};

TEST_F(DefaultDetailFields, OkKeepsAndStoresTheEditedSet)
{
    // The handler has to be in place before EditDefaultDetailFields opens the dialog, and it must
    // close the dialog itself, since no user is there to do so.
    detailstest::OnNextModal([](QWidget& dialog) {
        auto& sheet = dynamic_cast<CDetailsFieldsDlg&>(dialog);
        // Grid row 2 is the field at index 1 of ItemFields, as the checks below show. Only the
        // name changes; the field keeps its id g1.
        sheet.PageAt(CDetailsFieldsDlg::kSubjectPage).Grid().SetItemText(2, kNameColumn, QStringLiteral("Year"));
        sheet.accept();
    });
    EditDefaultDetailFields(nullptr);

    const DetailFieldSet& defaults = GetJobFileDefaultDetailFieldSet();
    EXPECT_EQ(defaults.ItemFields.GetAt(1).Name, QStringLiteral("Year"));
    EXPECT_EQ(defaults.ItemFields.GetAt(1).Id, CObjectID(QStringLiteral("g1")));
    // Stored definitions come back as the job's own.
    EXPECT_EQ(StoredFields(QStringLiteral("Items")).GetAt(1).Name, QStringLiteral("Year"));
    EXPECT_EQ(StoredFields(QStringLiteral("Items")).GetCount(), 3);
    EXPECT_EQ(StoredFields(QStringLiteral("File")), defaults.JobFields);
    EXPECT_EQ(StoredFields(QStringLiteral("Folders")), defaults.FolderFields);
    EXPECT_EQ(StoredFields(QStringLiteral("Images")), defaults.ImageFields);
    for (const auto& [name, codes] : {std::pair{QStringLiteral("FolderTags"), defaults.FolderTagCodes},
                                      std::pair{QStringLiteral("ItemTags"), defaults.ItemTagCodes},
                                      std::pair{QStringLiteral("ImageTags"), defaults.ImageTagCodes}}) {
        const DetailTagCodes stored = StoredTagCodes(name);
        // Only the first kStoredEntryCount entries are compared, the part of the codes that is
        // stored.
        for (int entry = 0; entry < DetailTagCodes::kStoredEntryCount; ++entry) {
            EXPECT_EQ(stored.Entries[static_cast<std::size_t>(entry)], codes.Entries[static_cast<std::size_t>(entry)])
                << name.toStdString() << " " << entry;
        }
    }
}

TEST_F(DefaultDetailFields, CancelKeepsTheSetAndStoresNothing)
{
    detailstest::OnNextModal([](QWidget& dialog) {
        auto& sheet = dynamic_cast<CDetailsFieldsDlg&>(dialog);
        // Adding a field first gives Cancel a change to discard; without it the comparison with
        // the sample would prove nothing.
        sheet.PageAt(CDetailsFieldsDlg::kSubjectPage).OnAdd();
        sheet.reject();
    });
    EditDefaultDetailFields(nullptr);

    EXPECT_TRUE(detailstest::SameSet(GetJobFileDefaultDetailFieldSet(), detailstest::SampleSet()));
    QByteArray bytes;
    // This relies on SetUp deleting the section after making the sample the default, as that call
    // had already written a set.
    EXPECT_FALSE(GetProfileBinary(kSection, QStringLiteral("Items"), bytes));
}

} // namespace
