/*
 * Holds the folder lists and single folders in two in-memory tables and moves them to and from the
 * profile. LoadImagePaths fills the tables through the public setters and SaveImagePaths reads
 * them through the getters; both walk the same place tables, so the stored names agree in either
 * direction. Only the application entry passes through the profile, while the SQL job entry lives
 * in memory alone. The tables are shared by all callers without a lock.
 */
#include "foundation/files/imagepaths.h"

#include "foundation/foundationlog.h"
#include "registry/profile.h"

#include <array>

namespace {

using PathTable = std::array<std::array<QStringList, 2>, 4>;

// Built on first use, so a call made while other static objects are still being constructed finds
// a ready table. The outer index is the kind, the inner one the entry.
PathTable& Table()
{
    static PathTable table;
    return table;
}

// The entry arrives as a plain int and indexes an array of two, so both accessors test it here
// first. The kind is an enum and is used as an index unchecked.
bool IsEntry(int entry)
{
    return entry == kApplicationPaths || entry == kSqlJobPaths;
}

std::array<QString, 3>& Folders()
{
    static std::array<QString, 3> folders;
    return folders;
}

const QString kPathsSection = QStringLiteral("Paths");

struct ListPlace {
    ImagePathKind kind;
    const char* subsection;
};

// These texts are part of the stored profile keys: with one changed, lists saved under the old
// text are no longer found.
constexpr ListPlace kListPlaces[] = {
    {ImagePathKind::Images, "Images"},
    {ImagePathKind::Graphics, "Graphics"},
    {ImagePathKind::Backgrounds, "Backgrounds"},
    {ImagePathKind::Designs, "Designs"},
};

struct FolderPlace {
    ImageFolderKind kind;
    const char* value;
};

constexpr FolderPlace kFolderPlaces[] = {
    {ImageFolderKind::DesignFiles, "Design Files"},
    {ImageFolderKind::DesignGraphics, "Design Graphics"},
    {ImageFolderKind::ImageMasks, "Image Masks"},
};

QString ListSubsection(const ListPlace& place)
{
    return MakeProfileSubsection(kPathsSection, QString::fromLatin1(place.subsection));
}

QString ItemName(int number)
{
    return QStringLiteral("Path%1").arg(number);
}

const QString kCount = QStringLiteral("Count");

} // namespace

QStringList GetImagePaths(ImagePathKind kind, int entry)
{
    return IsEntry(entry) ? Table()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(entry)] : QStringList();
}

void SetImagePaths(ImagePathKind kind, int entry, const QStringList& folders)
{
    if (IsEntry(entry))
        Table()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(entry)] = folders;
}

QStringList DesignTemplateFolders()
{
    return GetImagePaths(ImagePathKind::Designs, kApplicationPaths);
}

QString GetImageFolder(ImageFolderKind kind)
{
    return Folders()[static_cast<std::size_t>(kind)];
}

void SetImageFolder(ImageFolderKind kind, const QString& folder)
{
    Folders()[static_cast<std::size_t>(kind)] = folder;
}

void LoadImagePaths()
{
    for (const ListPlace& place : kListPlaces) {
        QStringList list;
        LoadPathList(list, ListSubsection(place));
        SetImagePaths(place.kind, kApplicationPaths, list);
    }
    for (const FolderPlace& place : kFolderPlaces)
        SetImageFolder(place.kind, GetProfileString(kPathsSection, QString::fromLatin1(place.value)));
}

void SaveImagePaths()
{
    for (const ListPlace& place : kListPlaces)
        SavePathList(GetImagePaths(place.kind, kApplicationPaths), ListSubsection(place));
    for (const FolderPlace& place : kFolderPlaces) {
        if (!WriteProfileString(kPathsSection, QString::fromLatin1(place.value), GetImageFolder(place.kind)))
            qCWarning(lcFoundation) << "cannot save the folder" << place.value;
    }
}

void LoadPathList(QStringList& list, const QString& subsection)
{
    list.clear();
    const int count = GetProfileInt(subsection, kCount, 0);
    // A count of zero or less skips the loop and leaves the list empty.
    for (int number = 1; number <= count; ++number)
        list.append(GetProfileString(subsection, ItemName(number)));
}

void SavePathList(const QStringList& list, const QString& subsection)
{
    // The old count must be read before the new one overwrites it, as it tells how far the
    // leftover items reach. With 5 stored and 3 in the new list, Path4 and Path5 are deleted
    // below.
    const int stored = GetProfileInt(subsection, kCount, 0);
    bool written = true;
    // The call stands before "&& written", so one failed item does not keep the later ones from
    // being written.
    for (int number = 1; number <= list.size(); ++number)
        written = WriteProfileString(subsection, ItemName(number), list.at(number - 1)) && written;
    written = WriteProfileInt(subsection, kCount, static_cast<int>(list.size())) && written;
    for (int number = static_cast<int>(list.size()) + 1; number <= stored; ++number)
        written = DeleteProfileValue(subsection, ItemName(number)) && written;
    if (!written)
        qCWarning(lcFoundation) << "cannot save the folder list" << subsection;
}

QString MakeProfileSubsection(const QString& section, const QString& name)
{
    return section + u'\\' + name;
}

bool StringListsEqualNoCase(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}
