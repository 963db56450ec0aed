// What a job file answers about its images, their keys and their folder links.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentruntime.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/jobfile/jobfileimagepaths.h"
#include "document/thedocument.h"
#include "foundation/files/imagepaths.h"
#include "foundation/files/pathtext.h"

#include <QFileInfo>

std::int32_t CTheDocumentQZH::GetImageCount(std::int32_t imageSet)
{
    return GetImageList(imageSet).GetCount();
}

ImageIdList CTheDocumentQZH::GetImages(std::int32_t imageSet)
{
    const CImagesList& list = GetImageList(imageSet);
    ImageIdList images;
    for (std::int32_t position = 0; position < list.GetCount(); ++position)
        images.append(list.GetAt(position).ImageID);
    return images;
}

bool CTheDocumentQZH::ImageExists(const CObjectID& image)
{
    return FindImageSet(image) != 0;
}

bool CTheDocumentQZH::DropLinksOfMissingImages(CObjectLinksOneMany& links)
{
    bool dropped = false;
    for (const CObjectID& owner : links.Owners()) {
        for (const CObjectID& image : links.GetMembers(owner)) {
            if (!ImageExists(image)) {
                links.RemoveMember(image);
                dropped = true;
            }
        }
    }
    return dropped;
}

bool CTheDocumentQZH::IsImageNumberValid(std::int32_t number, std::int32_t imageSet)
{
    return GetImageList(imageSet).HasNumber(number);
}

std::int32_t CTheDocumentQZH::GetImageType(const CObjectID& image)
{
    return FindImageSet(image);
}

ImageRecord CTheDocumentQZH::GetImageRecord(const CObjectID& image)
{
    return StoredImageRecord(image);
}

bool CTheDocumentQZH::IsBlankImage(const CObjectID& image)
{
    return (StoredImageRecord(image).Flags & ImageRecord::kBlank) != 0;
}

bool CTheDocumentQZH::IsImageDuplicate(const CObjectID& image)
{
    return (StoredImageRecord(image).Flags & ImageRecord::kIsDuplicate) != 0;
}

ImageIdList CTheDocumentQZH::FindImageByName(const QString& name, std::int32_t imageSet)
{
    return GetImageList(imageSet).FindByFileName(name);
}

std::int32_t CTheDocumentQZH::GetImageNumber(const CObjectID& image)
{
    return ImageExists(image) ? StoredImageRecord(image).Number : 0;
}

CObjectID CTheDocumentQZH::GetImageAtNumber(std::int32_t number, std::int32_t imageSet)
{
    const CImagesList& list = GetImageList(imageSet);
    return list.HasNumber(number) ? list.GetIdOfNumber(number) : CObjectID();
}

std::string CTheDocumentQZH::GetImageGid(const CObjectID& image)
{
    return GetObjectGid(GetImageList(FindImageSet(image)).Get(image));
}

CObjectID CTheDocumentQZH::FindImageByGid(const std::string& gid)
{
    for (const std::int32_t imageSet : AllImageSets()) {
        if (const CImagesList& list = GetImageList(imageSet); list.HasGid(gid))
            return list.GetIdOfGid(gid);
    }
    return CObjectID();
}

CObjectID CTheDocumentQZH::FindImageByKey(const QString& key)
{
    for (const std::int32_t imageSet : AllImageSets()) {
        if (const CImagesList& list = GetImageList(imageSet); list.HasKey(key))
            return list.GetIdOfKey(key);
    }
    return CObjectID();
}

QString CTheDocumentQZH::GetImageKey(const CObjectID& image)
{
    return StoredImageRecord(image).ImageKey;
}

QString CTheDocumentQZH::EnsureImageKey(const CObjectID& image)
{
    const QString key = GetImageKey(image);
    return key.isEmpty() ? RenewImageKey(image) : key;
}

QString CTheDocumentQZH::RenewImageKey(const CObjectID& image)
{
    CImagesList& list = GetImageList(FindImageSet(image));
    ImageRecord record = std::as_const(list).Get(image);
    record.ImageKey = MakeRandomCode();
    list.Remove(image);
    list.Add(record);
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
    m_modified = true;
    return record.ImageKey;
}

bool CTheDocumentQZH::KeepsImageNumbers(std::int32_t imageSet)
{
    return HasIndexedImages(imageSet);
}

bool CTheDocumentQZH::HasImageFile(const CObjectID& image)
{
    return ImageExists(image) && (StoredImageRecord(image).Flags & ImageRecord::kHasImageFile) != 0;
}

QString CTheDocumentQZH::GetImagePathFilename(const CObjectID& image)
{
    return ImageExists(image) ? StoredImageRecord(image).FilePath : QString();
}

bool CTheDocumentQZH::SetImagePathFilename(const CObjectID& image, const QString& path, const QString& maskPath)
{
    if (!ImageExists(image))
        return false;
    CImagesList& list = GetImageList(FindImageSet(image));
    ImageRecord record = std::as_const(list).Get(image);
    record.FilePath = path;
    if (!maskPath.isEmpty())
        record.MaskFilePath = maskPath;
    list.Remove(image);
    list.Add(record);
    m_modified = true;
    return true;
}

QString CTheDocumentQZH::GetImageName(const CObjectID& image, bool withExtension)
{
    if (!ImageExists(image))
        return QString();
    const ImageRecord record = GetImageRecord(image);
    const bool hasFile = (record.Flags & ImageRecord::kHasImageFile) != 0;
    return hasFile && withExtension ? GetFileNameFromPath(record.FilePath) : GetFileTitleFromPath(record.FilePath);
}

QString CTheDocumentQZH::LocateImageFile(const CObjectID& image)
{
    return ImageExists(image) ? FindImageFile(StoredImageRecord(image).FilePath) : QString();
}

QString CTheDocumentQZH::ResolveImagePath(const QString& storedPath)
{
    const QFileInfo job(m_path);
    const QString jobFolder = m_path.isEmpty() ? QString() : job.absolutePath();
    const QString jobTitle = m_path.isEmpty() ? QString() : job.completeBaseName();
    for (const QString& candidate : jobfile::ImagePathCandidates(
             storedPath, jobFolder, jobTitle, GetImagePaths(ImagePathKind::Images, kApplicationPaths))) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString CTheDocumentQZH::FindImageFile(const QString& storedPath)
{
    if (QString found = ResolveImagePath(storedPath); !found.isEmpty())
        return found;
    for (const QString& alternative : jobfile::ImageFileAlternatives(storedPath)) {
        if (QString found = ResolveImagePath(alternative); !found.isEmpty())
            return found;
    }
    return QString();
}

CObjectID CTheDocumentQZH::GetImageFolder(const CObjectID& image)
{
    return m_imageFolders.GetOwner(image);
}

bool CTheDocumentQZH::HasImageFolder(const CObjectID& image)
{
    return !GetImageFolder(image).isEmpty();
}

void CTheDocumentQZH::SetImageFolder(const CObjectID& image, const CObjectID& folder)
{
    if (folder.isEmpty())
        m_imageFolders.RemoveMember(image);
    else
        m_imageFolders.SetOwner(image, folder);
    ImageFolderEvent event;
    Document()->Fire(event);
    m_modified = true;
}

ImageIdList CTheDocumentQZH::GetFolderImages(const CObjectID& folder)
{
    ImageIdList images;
    for (const CObjectID& image : m_imageFolders.GetMembers(folder))
        images.append(image);
    if (const CObjectID own = GetFolderImage(folder); !own.isEmpty())
        images.append(own);
    return images;
}

CObjectID CTheDocumentQZH::GetFolderImage(const CObjectID& folder)
{
    return m_folderImages.GetSecond(folder);
}

bool CTheDocumentQZH::HasFolderImage(const CObjectID& folder)
{
    return !GetFolderImage(folder).isEmpty();
}

CObjectID CTheDocumentQZH::GetImageFolderLink(const CObjectID& image)
{
    return m_folderImages.GetFirst(image);
}

bool CTheDocumentQZH::HasImageFolderLink(const CObjectID& image)
{
    return !GetImageFolderLink(image).isEmpty();
}

void CTheDocumentQZH::SetFolderImage(const CObjectID& folder, const CObjectID& image)
{
    const CObjectID former = GetFolderImage(folder);
    if (former == image)
        return;
    if (!former.isEmpty()) {
        m_folderImages.RemoveFirst(folder);
        ImageForFolderEvent unlinked(former);
        Document()->Fire(unlinked);
    }
    // An image is the own image of one folder at most.
    m_folderImages.RemoveSecond(image);
    if (!folder.isEmpty())
        m_folderImages.Link(folder, image);
    ImageForFolderEvent linked(image);
    Document()->Fire(linked);
    m_modified = true;
}
