#pragma once

#include "document/details/itemrecord.h"
#include "document/jobfile/thedocumentqzh.h"

#include <vector>

// What the job-file benchmarks fill their jobs with.

// Folders (ten at the top, the rest below them), subjects spread over them with their homes,
// and families of two subjects each among the first subjects, each family homed where its
// first member is. Gives the subjects' ids in order; subject n is keyed "S<n>".
inline std::vector<CObjectID> AddFoldersSubjectsAndFamilies(CTheDocumentQZH& job, int folderCount, int subjectCount,
                                                            int familyCount)
{
    std::vector<CObjectID> folders;
    for (int i = 0; i < folderCount; ++i) {
        const CObjectID parent = i < 10 ? CObjectID() : folders[static_cast<std::size_t>(i % 10)];
        folders.push_back(job.CreateFolder(parent, QStringLiteral("Class %1").arg(i), DetailValues()));
    }
    JobFileEntities& entities = job.GetEntities();
    std::vector<CObjectID> subjects;
    for (int i = 0; i < subjectCount; ++i) {
        CItemRecord subject;
        subject.SubjectID = CTheDocumentQZH::NewObjectId();
        subject.Label = QStringLiteral("Subject %1").arg(i);
        subject.SubjectKey = QStringLiteral("S%1").arg(i);
        entities.Subjects.Add(subject);
        subjects.push_back(subject.SubjectID);
        const CObjectID& folder = folders[static_cast<std::size_t>(i % folderCount)];
        entities.FolderLinks.Subjects.Link(subject.SubjectID, folder);
        entities.FolderLinks.SubjectHomes.SetOwner(subject.SubjectID, folder);
        if (i >= familyCount * 2)
            continue;
        const CObjectID family = QStringLiteral("family%1").arg(i / 2);
        if (i % 2 == 0) {
            CFamilyData record;
            record.FamilyID = family;
            record.Name = QStringLiteral("Family %1").arg(i / 2);
            entities.Families.Add(record);
            entities.FamilySetLinks.SetOwner(family, CObjectID());
            entities.FolderLinks.FamilyHomes.SetOwner(family, folder);
        }
        entities.FamilyMemberLinks.Link(subject.SubjectID, family);
        entities.FamilyMembers.Set(family, subject.SubjectID, CFamilyMember{QString::number(i % 2), i % 2 == 0});
    }
    return subjects;
}

// Orders of two items each, taken for subjects keyed "S<n>" among subjectCount.
inline void AddOrders(CTheDocumentQZH& job, int orderCount, int subjectCount)
{
    for (int i = 0; i < orderCount; ++i) {
        const QString key = QStringLiteral("ORD-%1").arg(i, 6, 10, QLatin1Char('0'));
        OrderRecord order(i % 4, QDateTime(), QDate(), key, QString(), CObjectRef());
        for (int item = 0; item < 2; ++item)
            order.Items.append(OrderItem(QStringLiteral("%1-%2").arg(key).arg(item), key, OrderItem::kTargetSubject,
                                         QStringLiteral("S%1").arg((i * 7 + item) % subjectCount), QString(),
                                         QStringLiteral("P1"), QStringLiteral("A"), QString(), QString(), QString(), 1));
        job.InsertOrder(order);
    }
}
