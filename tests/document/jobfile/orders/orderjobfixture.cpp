/*
 * Builds small jobs for the order tests and the values they compare with. The fixture's methods
 * work on one job and one path: a job is made, filled, saved and closed, and can then be opened
 * again, with AddStreams changing the file in between. The free functions at the end do not touch
 * the job; they return archive bytes, pre-orders and orders made from short Latin-1 strings.
 */
#include "orderjobfixture.h"

#include "document/details/familydata.h"
#include "document/details/folderdata.h"
#include "document/details/itemrecord.h"
#include "foundation/archive/archivememory.h"

void OrderJobFileTest::NewJob()
{
    ASSERT_TRUE(job.NewJob(path, 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}}, false));
}

// The ids F1, M1 and S1 are relied on by tests that refer to these objects.
void OrderJobFileTest::NewJobWithOneOfEachKind()
{
    NewJob();
    AddFolder("F1", "folder-key", "Class 5A");
    AddFamily("M1", "family-key");
    AddSubject("S1", "subject-key");
}

void OrderJobFileTest::AddFolder(const char* id, const char* key, const char* name)
{
    CFolderData record;
    record.FolderID = CObjectID(QString::fromLatin1(id));
    record.FolderKey = QString::fromLatin1(key);
    record.Name = QString::fromLatin1(name);
    job.AddFolder(record, CObjectID());
}

void OrderJobFileTest::AddFamily(const char* id, const char* key)
{
    CFamilyData record;
    record.FamilyID = CObjectID(QString::fromLatin1(id));
    record.FamilyKey = QString::fromLatin1(key);
    job.AddFamily(record, CObjectID(), CObjectID());
}

void OrderJobFileTest::AddSubject(const char* id, const char* key, const DetailValues& details)
{
    CItemRecord record;
    record.SubjectID = CObjectID(QString::fromLatin1(id));
    record.SubjectKey = QString::fromLatin1(key);
    record.Details = details;
    // Goes straight into the table of subjects, while folders and families are added through
    // methods of the job.
    job.GetEntities().Subjects.Add(record);
}

void OrderJobFileTest::SaveAndClose()
{
    // A failed ASSERT leaves only this function, not the calling test, which goes on with its next
    // line.
    ASSERT_TRUE(job.Save());
    ASSERT_TRUE(job.CloseJob());
}

void OrderJobFileTest::AddStreams(const FileStreams& streams)
{
    // The file is written from the whole set of streams, so the present ones are read first. A
    // given stream replaces one of the same name or is added, and the others keep their bytes.
    FileStreams all = ReadFileStreams(path);
    for (const auto& [name, bytes] : streams)
        all[name] = bytes;
    WriteFileStreams(path, all);
}

void OrderJobFileTest::Open()
{
    ASSERT_TRUE(job.OpenJob(path, 0));
}

QByteArray BytesOf(const std::function<void(Archive&)>& body)
{
    ArchiveMemory memory;
    body(memory);
    // QByteArray copies the bytes here, so the result stays valid after the archive memory is
    // gone.
    return QByteArray(reinterpret_cast<const char*>(memory.GetBuffer()), static_cast<int>(memory.GetLength()));
}

QByteArray Worded(const std::function<void(Archive&)>& body)
{
    return BytesOf([&](Archive& archive) {
        // Written to the same archive ahead of the body, so the bytes of the body directly follow
        // this word.
        archive.WriteWord(0x0100);
        body(archive);
    });
}

PreOrderItem PreOrderLine(const char* packageCode, std::int32_t copies)
{
    // The id of the line is derived from the package: "A" gives "line-A". Two lines of one package
    // and the same copies therefore compare as equal.
    return PreOrderItem(QStringLiteral("line-") + QString::fromLatin1(packageCode), QString::fromLatin1(packageCode),
                        QStringLiteral("<portrait>pose=2</portrait>"), copies);
}

PreOrderMap OnePreOrder(const char* id, const PreOrderItem& line)
{
    PreOrderMap preOrders;
    preOrders.insert(CObjectID(QString::fromLatin1(id)), PreOrderItemList{line});
    return preOrders;
}

OrderRecord OrderOf(const char* key, std::int32_t source, const std::vector<std::pair<std::int32_t, QString>>& targets)
{
    OrderRecord order(source, QDateTime(), QDate(), QString::fromLatin1(key), QString(), CObjectRef());
    int n = 0;
    for (const auto& [type, target] : targets) {
        // The item keys count from 0 in the order of the targets: order O1 with two targets gets
        // "O1-0" and "O1-1". Without targets the order has no items.
        order.Items.append(OrderItem(QStringLiteral("%1-%2").arg(order.OrderKey).arg(n++), order.OrderKey, type,
                                     target, QString(), QString(), QString(), QString(), QString(), QString(), 1));
    }
    return order;
}
