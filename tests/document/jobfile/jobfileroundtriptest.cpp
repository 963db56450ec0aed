// One job file holding every kind of detail at once: folders, family sets, families, job
// values and tags and group pages, saved and opened again.
#include "jobfiletest.h"

#include "document/details/folderdata.h"
#include "document/details/familydata.h"
#include "oleauto/bstr.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// DetailStreams compares these with the start of a stream's name, so everything below either one
// is kept.
const QStringList kDetailStreams{QStringLiteral("@Details/"), QStringLiteral("#Group/")};

// Writes each value as field=value, for example room=12 for a field with the id room. A value that
// is not a string shows as a question mark, so of such a value only its presence is compared.
QString Text(const DetailValues& values)
{
    QStringList entries;
    for (const auto& [field, value] : values)
        entries << field + u'=' + (value.vt() == VT_BSTR ? oleauto::ToQString(value.get().bstrVal) : QStringLiteral("?"));
    return entries.join(u',');
}

QString Text(const CreatedStamp& stamp)
{
    // The time is written in whole seconds, so a fraction lost in saving makes no difference.
    return stamp.CreatedBy + u'@' + QString::number(stamp.CreatedAt.toSecsSinceEpoch());
}

// Takes the ids by value because it sorts its own copy. Two lists with the same ids in a different
// order give the same text.
QString Text(std::vector<CObjectID> ids)
{
    std::sort(ids.begin(), ids.end());
    return QStringList(ids.begin(), ids.end()).join(u',');
}

QString Text(const CGroupVersion& version)
{
    return QStringList{version.Code, version.Description, version.PageLayout, version.NameFormat,
                       QString::number(version.ExcludeOnline)}
        .join(u'|');
}

void DescribeGroup(CTheDocumentQZH& job, const CObjectID& group, QStringList& lines)
{
    const GroupInfo info = job.GetGroupInfo(group);
    // All five strings go in with one arg call, so a percent sign inside one of them is not taken
    // for a place marker.
    lines << QStringLiteral("group %1 folder=%2 key=%3 %4/%5")
                 .arg(group, job.GetGroupFolder(group), job.GetGroupKey(group), info.first, info.second);
    // Images are listed as they come and not sorted, so a changed order counts as a difference.
    for (const CGroupImages::IMAGE& image : job.GetGroupImages(group))
        lines << QStringLiteral("  image %1 %2 %3").arg(image.ImageID, image.Description, image.ExtraID);
    const CGroupVersions versions = job.GetGroupVersions(group);
    lines << QStringLiteral("  default version ") + Text(versions.Default);
    // Order holds the numbers under which GetVersion finds the versions, so the lines follow that
    // order and a change in it shows.
    for (const std::int32_t number : versions.Order)
        lines << QStringLiteral("  version ") + Text(versions.GetVersion(number));
    const CGroupCopies copies = job.GetGroupCopies(group);
    lines << QStringLiteral("  copies %1 %2 %3 %4")
                 .arg(copies.CopiesFrom)
                 .arg(copies.ExplicitCopies)
                 .arg(copies.ExtraCopies)
                 .arg(copies.Reserved);
    const CGroupNames names = job.GetGroupNames(group);
    // Row -1 lies outside GetRowCount but is asked for as well. With the two rows of MakeGroupPage
    // the lines run over -1, 0 and 1.
    for (std::int32_t row = -1; row < names.GetRowCount(); ++row) {
        lines << QStringLiteral("  row %1 %2 type=%3").arg(row).arg(names.GetRow(row).Description).arg(names.GetRow(row).Type);
        // Type fills the first marker, the six strings the next six, and the two coordinates the
        // last. The line for the name in the Front row ends with "face=f1 of s1 at 0.25,0.5".
        for (const CGroupNames::NAME& name : names.GetRow(row).Names)
            lines << QStringLiteral("    name %1 %2 %3 %4 %5 face=%6 of %7 at %8,%9")
                         .arg(name.Type)
                         .arg(name.Text, name.SubjectID, name.Prefix, name.Suffix, name.FaceData.FaceID,
                              name.FaceData.SubjectID)
                         .arg(name.FaceData.FaceRecord.captureX)
                         .arg(name.FaceData.FaceRecord.captureY);
    }
}

// Everything the back end answers about the job's details, one line per fact, so that two
// states compare as a whole and a difference names its line.
QStringList Describe(CTheDocumentQZH& job)
{
    QStringList lines;
    lines << QStringLiteral("job ") + Text(job.GetJobDetails());
    // The set sorts the tags, so the order in which they were given does not count.
    const std::set<QString> tags = job.GetJobTags();
    lines << QStringLiteral("job tags ") + QStringList(tags.begin(), tags.end()).join(u'|');
    // Folders appear in the order the back end gives them, while the children of each are sorted
    // by id in Text.
    for (const CObjectID& id : job.GetFolders()) {
        const CFolderData folder = job.GetFolderInfo(id);
        lines << QStringLiteral("folder %1 parent=%2 key=%3 name=%4 tags=%5 details=%6 created=%7 children=%8")
                     .arg(id, job.GetFolderParent(id), folder.FolderKey, folder.Name, folder.TagsText,
                          Text(folder.Details), Text(folder.Created), Text(job.GetChildFolders(id)));
    }
    for (const CObjectID& id : job.GetFamilySets()) {
        const CFamilySetInfo set = job.GetFamilySetInfo(id);
        // Every arg call fills the lowest markers still open: the four strings take 1 to 4, the
        // number takes 5 and the families 6. The calls therefore have to stay in this order.
        lines << QStringLiteral("set %1 key=%2 name=%3 extra=%4 number=%5 families=%6")
                     .arg(id, set.FamilySetKey, set.Name, set.Extra)
                     .arg(set.Number)
                     .arg(Text(job.GetFamiliesInSet(id)));
    }
    for (const CObjectID& id : job.GetFamilies()) {
        const CFamilyData family = job.GetFamilyInfo(id);
        lines << QStringLiteral("family %1 set=%2 key=%3 name=%4 label=%5 tags=%6 details=%7 created=%8")
                     .arg(id, job.GetFamilySetOf(id), family.FamilyKey, family.Name, family.Label, family.TagsText,
                          Text(family.Details), Text(family.Created));
        lines << QStringLiteral("  home=%1 folders=%2").arg(job.GetFamilyHomeFolder(id), Text(job.GetFamilyFolders(id)));
        std::vector<CObjectID> members = job.GetFamilyMembers(id);
        // Sorted by id, because the order that matters is printed as a value of its own. For
        // Meyer, s1 with order 2 comes before s2 with order 1.
        std::sort(members.begin(), members.end());
        for (const CObjectID& subject : members) {
            const CFamilyMember member = job.GetFamilyMember(id, subject);
            lines << QStringLiteral("  member %1 order=%2 responsible=%3")
                         .arg(subject, member.SortOrder)
                         .arg(member.Responsible);
        }
    }
    for (const CObjectID& group : job.GetGroups())
        DescribeGroup(job, group, lines);
    return lines;
}

// The streams of the details and the group pages, which a second save must write unchanged.
FileStreams DetailStreams(const FileStreams& all)
{
    // Streams outside the two prefixes are dropped, so a difference in one of them does not fail
    // the comparison of two saves.
    FileStreams kept;
    for (const auto& [name, bytes] : all)
        if (std::any_of(kDetailStreams.begin(), kDetailStreams.end(), [&](const QString& prefix) { return name.startsWith(prefix); }))
            kept.emplace(name, bytes);
    return kept;
}

// The stream names, in the map's order.
QStringList SortedKeys(const FileStreams& streams)
{
    QStringList names;
    for (const auto& entry : streams)
        names << entry.first;
    return names;
}

class JobFileRoundTrip : public OpenJobFileTest {
protected:
    // A tree three deep with keys, tags, details and stamps; its folders top to bottom.
    std::vector<CObjectID> MakeFolders()
    {
        // School and 3A get this value while the other two folders get none, so both filled and
        // empty details are saved.
        DetailValues room;
        room.SetValue(QStringLiteral("room"), oleauto::Variant(QStringLiteral("12")));
        const CObjectID school = backEnd.CreateFolder(CObjectID(), QStringLiteral("School"), room);
        const CObjectID grade = backEnd.CreateFolder(school, QStringLiteral("Grade 3"), DetailValues());
        const CObjectID classA = backEnd.CreateFolder(grade, QStringLiteral("3A"), room);
        const CObjectID classB = backEnd.CreateFolder(grade, QStringLiteral("3B"), DetailValues());
        // The tab and the leading quote are characters that a text form of the tags could trip
        // over; the plain tag is there for contrast.
        backEnd.SetFolderTags(classA, {QStringLiteral("a\tb"), QStringLiteral("\"quoted"), QStringLiteral("plain")});
        backEnd.SetFolderKey(classB, QStringLiteral("KEY3B"));
        // The callers pick folders by position: 0 is School, 1 is Grade 3, 2 is 3A and 3 is 3B. A
        // new folder has to go at the end or shift those uses.
        return {school, grade, classA, classB};
    }

    void MakeFamilies(const std::vector<CObjectID>& folders)
    {
        // The subjects are added first, since the members below refer to them by these ids.
        for (const char* subject : {"s1", "s2", "s3"})
            AddSubject(subject);
        const CObjectID spring = backEnd.CreateFamilySet(QStringLiteral("Spring"));
        // This set stays without families, so an empty one is saved too.
        backEnd.CreateFamilySet(QStringLiteral("Autumn"));
        const CObjectID meyer = backEnd.CreateFamily(spring, folders[2], QStringLiteral("Meyer"), DetailValues());
        // Belongs to no set and has no home folder, the opposite of Meyer, which has both.
        const CObjectID lone = backEnd.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lone"), DetailValues());
        backEnd.AddFamilyMember(meyer, QStringLiteral("s1"));
        backEnd.AddFamilyMember(meyer, QStringLiteral("s2"));
        backEnd.AddFamilyMember(lone, QStringLiteral("s3"));
        // The sort order runs against the order of adding: s1 went in first but gets 2, and s2
        // gets 1. A load that went by the order of adding would be noticed.
        backEnd.SetFamilyMembersOrder(meyer, QStringLiteral("s1"), CFamilyMember{QStringLiteral("2"), false});
        backEnd.SetFamilyMembersOrder(meyer, QStringLiteral("s2"), CFamilyMember{QStringLiteral("1"), true});
        // These come on top of the home folder 3A, and are added with 3B before School.
        backEnd.AddFamilyFolder(meyer, folders[3]);
        backEnd.AddFamilyFolder(meyer, folders[0]);
        backEnd.SetFamilyLabel(meyer, QStringLiteral("Gold"));
        backEnd.SetFamilyTags(meyer, {QStringLiteral("a\tb"), QStringLiteral("plain")});
    }

    void MakeGroupPage(const CObjectID& folder)
    {
        CGroupVersions versions;
        versions.Default.NameFormat = QStringLiteral("@last");
        versions.AddVersion(CGroupVersion{QStringLiteral("BW"), QStringLiteral("Black and white"),
                                          QStringLiteral("layout1"), QStringLiteral("@first"), true});
        CGroupImages images;
        images.Append(CGroupImages::IMAGE(QStringLiteral("i1"), QStringLiteral("shot"), QStringLiteral("x1")));
        // Has nothing but its id, next to an image with all three values filled.
        images.Append(CGroupImages::IMAGE(QStringLiteral("i2")));
        CGroupCopies copies;
        // Three different numbers, so that two fields swapped in saving or loading would show.
        copies.CopiesFrom = 3;
        copies.ExplicitCopies = 2;
        copies.ExtraCopies = 1;
        const CObjectID group =
            backEnd.AddGroup(folder, {QStringLiteral("Class"), QStringLiteral("sub")}, versions, copies, images);
        CGroupNames names;
        CGroupNames::NAME front(QStringLiteral("s1"), QStringLiteral("Dr."), QString());
        front.FaceData.FaceID = QStringLiteral("f1");
        front.FaceData.SubjectID = QStringLiteral("s1");
        // Both 0.25 and 0.5 are exact in binary, so rounding cannot make the values differ after
        // loading.
        front.FaceData.FaceRecord.captureX = 0.25;
        front.FaceData.FaceRecord.captureY = 0.5;
        names.AddName(names.AddRow(QStringLiteral("Front"), 1), front);
        // This name refers to no subject and has only a text, unlike the one in the Front row.
        CGroupNames::NAME text;
        text.Type = 1;
        text.Text = QStringLiteral("Teacher");
        names.AddName(names.AddRow(QStringLiteral("Back"), 0), text);
        backEnd.SetGroupNames(group, names);
        // The key is made before the first description is taken, so the saved job has to bring
        // back the same one.
        backEnd.GetOrMakeGroupKey(group);
    }
};

TEST_F(JobFileRoundTrip, AJobWithEveryKindOfDetailComesBackEqualAndIsWrittenAgainUnchanged)
{
    const std::vector<CObjectID> folders = MakeFolders();
    MakeFamilies(folders);
    backEnd.SetJobDetailValue(QStringLiteral("j1"), oleauto::Variant(QStringLiteral("Spring 2026")));
    backEnd.SetJobTags({QStringLiteral("a\tb"), QStringLiteral("plain")});
    MakeGroupPage(folders[2]);
    // Taken from the job as it was built, before any save, so both later descriptions are measured
    // against the original and not against each other.
    const QStringList before = Describe(backEnd);

    SaveAndReopen();
    EXPECT_EQ(Describe(backEnd), before);
    // From then on a save writes back exactly what it read, so reading drops nothing.
    ASSERT_TRUE(backEnd.Save());
    // The streams are read from the closed file, here and after the second save.
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams saved = DetailStreams(ReadFileStreams(path));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(Describe(backEnd), before);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());
    const FileStreams again = DetailStreams(ReadFileStreams(path));
    // Stops the test when a name is missing, so that the lookup with at in the loop below cannot
    // throw.
    ASSERT_EQ(SortedKeys(again), SortedKeys(saved));
    for (const auto& [name, bytes] : saved)
        EXPECT_EQ(again.at(name).toHex(' ').toStdString(), bytes.toHex(' ').toStdString()) << name.toStdString();
}

} // namespace
