// The entity operations as a job without entities answers them, and the file graphics that
// every back end shares.

#include "document/thedocumentimpl.h"

#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/graphicid.h"
#include "document/lookupsubjectquery.h"
#include "document/subjects/filegraphic.h"
#include "designengine/graphicelements.h"
#include "foundation/graphics/graphicscache.h"
#include "designengine/vectordrawing.h"
#include "storage/comptr.h"
#include "storage/filetime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Given to each of the two caches in GetFileGraphic, so entries asked for with bitmaps and those
// without do not compete for room.
constexpr int kFileGraphicCacheSize = 16;

// Stored jobs name files by Windows paths; the paths of this machine count as absolute too.
bool IsAbsolutePath(const QString& path)
{
    // The tests below read up to the third character, so shorter paths go straight to Qt. "C:\a"
    // and "\\server" count as absolute on any platform, while "C:a" has no separator after the
    // colon and is left to QDir.
    if (path.size() >= 3) {
        const auto separator = [](QChar c) { return c == u'/' || c == u'\\'; };
        if (separator(path.at(0)) && separator(path.at(1)))
            return true;
        if (path.at(0).isLetter() && path.at(1) == u':' && separator(path.at(2)))
            return true;
    }
    return QDir::isAbsolutePath(path);
}

bool FileExists(const QString& path)
{
    // isFile is false for a directory, so a folder that happens to carry the name is not taken for
    // a graphic.
    return QFileInfo(path).isFile();
}

// The file's last-write time as the caches keep it; false when the file cannot be read.
bool ReadFileTime(const QString& path, FILETIME& time)
{
    // Opening the file proves that it can be read, which a look at its attributes would not. The
    // handle closes on return.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDateTime written = QFileInfo(file).lastModified();
    if (!written.isValid())
        return false;
    // 100-nanosecond intervals since 1601.
    constexpr std::int64_t kEpochOffset = 116444736000000000LL;
    // A millisecond holds 10000 intervals of 100 nanoseconds. A file written one second after the
    // start of 1970 gives 1000 * 10000 + 116444736000000000 = 116444736010000000.
    time = storage::ToFileTime(static_cast<std::uint64_t>(written.toMSecsSinceEpoch() * 10000 + kEpochOffset));
    return true;
}

bool SameTime(const FILETIME& left, const FILETIME& right)
{
    return left.dwLowDateTime == right.dwLowDateTime && left.dwHighDateTime == right.dwHighDateTime;
}

} // namespace

const DetailFieldSet& CTheDocumentImpl::GetDetailFieldSet()
{
    // The function returns a reference, so the empty set has to outlive the call; one static
    // object serves all callers.
    static const DetailFieldSet empty;
    return empty;
}

DetailValues CTheDocumentImpl::GetJobDetails()
{
    return DetailValues();
}

bool CTheDocumentImpl::FolderExists(const CObjectID&)
{
    return false;
}

QString CTheDocumentImpl::GetFolderName(const CObjectID&)
{
    return QString();
}

QString CTheDocumentImpl::GetFolderKey(const CObjectID&)
{
    return QString();
}

DetailValues CTheDocumentImpl::GetFolderDetails(const CObjectID&)
{
    return DetailValues();
}

void CTheDocumentImpl::RenameFolder(const CObjectID&, const QString&) {}

bool CTheDocumentImpl::FamilyExists(const CObjectID&)
{
    return false;
}

QString CTheDocumentImpl::GetFamilyName(const CObjectID&)
{
    return QString();
}

QString CTheDocumentImpl::GetFamilyKey(const CObjectID&)
{
    return QString();
}

DetailValues CTheDocumentImpl::GetFamilyDetails(const CObjectID&)
{
    return DetailValues();
}

void CTheDocumentImpl::RenameFamily(const CObjectID&, const QString&) {}

bool CTheDocumentImpl::SubjectExists(const CObjectID&)
{
    return false;
}

QString CTheDocumentImpl::GetSubjectKey(const CObjectID&)
{
    return QString();
}

DetailValues CTheDocumentImpl::GetSubjectDetails(const CObjectID&)
{
    return DetailValues();
}

QString CTheDocumentImpl::GetImageKey(const CObjectID&)
{
    return QString();
}

QString CTheDocumentImpl::GetImageName(const CObjectID&, bool)
{
    return QString();
}

std::shared_ptr<LookupSubjectQuery> CTheDocumentImpl::FindSubjects(const QString&)
{
    // Hands out a query object without results, so the caller can run through it as through any
    // other.
    return MakeEmptyLookupSubjectQuery();
}

CGraphicEntry CTheDocumentImpl::GetGraphic(const QString& key, bool withBitmaps)
{
    return GetFileGraphic(key, withBitmaps);
}

QString CTheDocumentImpl::LocateGraphicFile(const QString& name)
{
    // A relative name is refused here, since there is no folder to resolve it against. Empty means
    // not found.
    return !name.isEmpty() && IsAbsolutePath(name) && FileExists(name) ? name : QString();
}

// Tries the name as given first, then with an extension added. For "C:/a/logo" the order is logo,
// logo.JPG, logo.jpg, logo.JPEG, logo.jpeg and so on to logo.tif, and the first existing file
// wins. The extension is appended, not replaced, so "logo.bmp" leads to "logo.bmp.JPG".
QString CTheDocumentImpl::LocateFieldFile(const QString& name)
{
    QString path = LocateGraphicFile(name);
    // File names are case-sensitive here, so each extension is tried as it is usually written
    // in either case.
    for (const char* extension : {"JPG", "JPEG", "PNG", "TIF"}) {
        for (const QString& written : {QString::fromLatin1(extension), QString::fromLatin1(extension).toLower()}) {
            // The test stands before the next attempt, so a hit is not overwritten. The last
            // attempt has no further round and is returned after the loops.
            if (!path.isEmpty())
                return path;
            path = LocateGraphicFile(name + u'.' + written);
        }
    }
    return path;
}

CGraphicEntry CTheDocumentImpl::GetFileGraphic(const QString& name, bool withBitmaps)
{
    const QString path = LocateFieldFile(name);
    FILETIME written;
    // The time is read on every call, even for a cached name, because it is what tells whether the
    // cached entry is still current.
    if (path.isEmpty() || !ReadFileTime(path, written))
        return CGraphicEntry();
    // The flag picks one of two caches, and each is created on first use.
    auto& cache = m_fileGraphics[withBitmaps ? 1 : 0];
    if (!cache)
        cache = std::make_shared<CGraphicsCache>(kFileGraphicCacheSize);
    // A file saved again has another time, so its old entry is passed over and then replaced by
    // the Store below.
    if (cache->Contains(name) && SameTime(cache->GetFileTime(name), written))
        return cache->Find(name);
    // The length 9 takes in the terminating zero of the eight-character literal, so the zero byte
    // is part of the id's prefix. Writing 8 would change the ids.
    const CGraphic graphic = LoadFileGraphic(path, MakeGraphicId(QByteArray("graphic/", 9), path));
    // A failed load is not cached, so the next call tries the file again.
    if (graphic.GetKind() == CGraphic::Empty)
        return CGraphicEntry();
    const CGraphicEntry entry(graphic, name, path);
    cache->Store(name, entry, written);
    return entry;
}
