/*
 * Sends each imported image to a folder's group page by its barcode text. Reset must run before
 * the images of a run, as it takes the snapshot of folder names that Place looks in and forgets
 * the folders made before. A text that leads to no folder changes nothing.
 */
#include "images/import/importfolderplacement.h"

#include "document/details/detailsvalues.h"
#include "document/groups/groupcopies.h"
#include "document/groups/groupimages.h"
#include "document/groups/groupversions.h"
#include "document/thedocument.h"
#include "images/import/importbarcodetext.h"

void ImportFolderPlacement::Reset(CTheDocument& document)
{
    m_foldersByName.clear();
    m_madeFolders.clear();
    for (const CObjectID& folder : document.GetFolders()) {
        const QString name = document.GetFolderName(folder);
        if (!name.isEmpty())
            m_foldersByName.insert(name, folder);
    }
}

void ImportFolderPlacement::Place(CTheDocument& document, const CObjectID& image, const QString& barcode,
                                  bool dontMatch)
{
    const BarcodePlacement placement = ParseBarcodePlacement(barcode);
    if (!document.ImageExists(image))
        return;
    CObjectID folder;
    if (placement.kind == BarcodePlacement::kFolderName) {
        // Folders made by this run come first. With two folders "Smith" in the job, the first
        // image makes a third, and later images find that one here instead of making a fourth.
        folder = m_madeFolders.value(placement.text);
        if (folder.isEmpty()) {
            const QList<CObjectID> named = m_foldersByName.values(placement.text);
            if (named.size() == 1) {
                folder = named.front();
            } else {
                folder = document.CreateFolder(CObjectID(), placement.text, DetailValues());
                m_madeFolders.insert(placement.text, folder);
                m_foldersByName.insert(placement.text, folder);
            }
        }
    } else if (placement.kind == BarcodePlacement::kFolderKey) {
        // The text is tried against the names of folders this run made before the job's keys.
        folder = m_madeFolders.value(placement.text);
        if (folder.isEmpty())
            folder = document.FindFolderByKey(placement.text);
    }
    if (folder.isEmpty())
        return;
    if (!document.HasFolderGroup(folder))
        document.AddGroup(folder, GroupInfo(), CGroupVersions(), CGroupCopies(), CGroupImages());
    if (dontMatch)
        return;
    const CObjectID group = document.GetFolderGroup(folder);
    // images is a local value, so the appended image reaches the document only through
    // SetGroupImages.
    CGroupImages images = document.GetGroupImages(group);
    images.Append(CGroupImages::IMAGE(image, QString(), CObjectID()));
    document.SetGroupImages(group, images);
}
