/*
 * Sets up the group pages that the print tests share and picks a version in the print dialog for
 * them. Setup runs in a fixed order: the template files are written, the design catalogue is
 * pointed at their folder, and then pages are added that refer to the templates by name.
 */
#include "printcommandjob.h"

#include "document/groups/groupcopies.h"
#include "document/groups/groupversions.h"
#include "document/templates/designs.h"
#include "groups/groupsjobs.h"
#include "support/grouppages/grouppagesupport.h"
#include "imaging/units.h"
#include "platform/designengine/designenginetestsupport.h"
#include "print/command/printgroupdlg.h"
#include "shell/controls/menulist.h"

#include <gtest/gtest.h>

namespace {

// Reads the group's versions, changes the default's layout and stores them back, so the other
// fields keep their values.
void LayDefaultVersion(CTheDocument& document, const CObjectID& group, const QString& design)
{
    CGroupVersions versions = document.GetGroupVersions(group);
    versions.Default.PageLayout = design;
    document.SetGroupVersions(group, versions);
}

} // namespace

PrintableGroups::PrintableGroups(NamingJob& job)
{
    CTheDocument& document = job.document;
    designenginetest::RegisterEngines();
    EXPECT_TRUE(SaveGroupTemplate(templates.filePath(QStringLiteral("Class.qxw")), qyvImage::kUnitInches, 8.0, 10.0));
    // 254 mm and 203.2 mm are 10 and 8 inches: the measures of Class, swapped.
    EXPECT_TRUE(
        SaveGroupTemplate(templates.filePath(QStringLiteral("Metric.qxw")), qyvImage::kUnitMillimetres, 254.0, 203.2));
    document.GetDesigns()->SetJobSource(templates.path());
    // The small letter tests the sorting: by character code "empty" would come after "Zed".
    document.RenameFolder(job.folderC, QStringLiteral("empty"));

    hill = AddPage(document, job.folderA);
    LayDefaultVersion(document, hill, QStringLiteral("Class"));
    large = AddVersion(document, hill, QStringLiteral("Large"), QStringLiteral("Metric"));
    odd = AddVersion(document, hill, QStringLiteral("Odd"), QStringLiteral("Nowhere"));
    room = AddPage(document, job.folderB);
    LayDefaultVersion(document, room, QStringLiteral("Class"));
    CGroupCopies extras;
    extras.ExtraCopies = 3;
    document.SetGroupCopies(room, extras);
    spare = AddPage(document, job.folderC);
    LayDefaultVersion(document, spare, QStringLiteral("Class"));
    bare = AddPage(document, document.CreateFolder(CObjectID(), QStringLiteral("Zed"), DetailValues()));
}

void ChooseVersion(CPrintGroupDlg& dialog, const QString& name)
{
    CMenuList& list = *dialog.Versions();
    for (const CMenuList::Item& item : list.Items()) {
        if (item.text == name)
            list.SetValue(item.value);
    }
    // On a wrong name this returns from ChooseVersion before the notification is sent; the calling
    // test goes on.
    ASSERT_EQ(list.CurrentText(), name);
    emit list.notify(NMHDR{&list, CPrintGroupDlg::IDC_VERSION, CMenuList::NotifyChoice});
}
