/*
 * Gathers the files an import may list, from a folder tree or by a name mask, as entries with a
 * name, a folder and a number. The number comes from FileNumberAt, which FileNumberOf calls once
 * it has found the first digit, and SortImportFiles orders the entries by these fields.
 * ImportPathIndex works apart from them: it maps upper-cased paths to list rows, and its user must
 * keep it in step with the list.
 */
#include "images/import/importfilelist.h"

#include "foundation/files/filesystem.h"
#include "images/import/diskimportsettings.h"

#include <QDir>
#include <QDirIterator>

#include <limits>

namespace {

int CompareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int CompareEntries(const ImportFileEntry& a, const ImportFileEntry& b, std::int32_t order)
{
    if (const int folder = CompareText(a.folder, b.folder))
        return folder;
    // In numeric order "img9" comes before "img10", as 9 < 10; in alphabetic order the names
    // decide and "img10" comes first. Equal numbers, as in "a7" and "a07", fall through to the
    // names.
    if (order == CDiskImportSettings::kNumericOrder && a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return CompareText(a.name, b.name);
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::int32_t FileNumberAt(const QString& name, int offset)
{
    int i = std::max(offset, 0);
    while (i < name.size() && (name[i] == QLatin1Char(' ') || name[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < name.size() && (name[i] == QLatin1Char('+') || name[i] == QLatin1Char('-')))
        negative = name[i++] == QLatin1Char('-');
    std::int64_t value = 0;
    for (; i < name.size() && IsDigit(name[i]); ++i) {
        value = value * 10 + (name[i].unicode() - '0');
        // Stopping once past 2147483648 keeps the 64-bit value from overflowing on long runs of
        // digits, yet still lets -2147483648 through. "9999999999" ends as 2147483647.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t FileNumberOf(const QString& name)
{
    for (int i = 0; i < name.size(); ++i) {
        // Reading starts at the digit itself, so a sign before it is not seen: "a-5" gives 5 here,
        // while FileNumberAt with offset 1 gives -5.
        if (IsDigit(name[i]))
            return FileNumberAt(name, i);
    }
    return 0;
}

void SortImportFiles(std::vector<ImportFileEntry>& entries, std::int32_t order)
{
    // A shell sort with halving gaps, as the lists have always been sorted: entries equal
    // in every key may come out in either order.
    const std::size_t count = entries.size();
    for (std::size_t gap = count / 2; gap > 0; gap /= 2) {
        for (std::size_t i = gap; i < count; ++i) {
            // j >= gap is tested first, as j - gap is unsigned and would wrap below zero.
            for (std::size_t j = i; j >= gap && CompareEntries(entries[j - gap], entries[j], order) > 0; j -= gap)
                std::swap(entries[j - gap], entries[j]);
        }
    }
}

std::vector<ImportFileEntry> ListFolderTree(const QString& folder)
{
    std::vector<ImportFileEntry> entries;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo file = walk.fileInfo();
        ImportFileEntry entry;
        entry.name = file.fileName();
        entry.folder = file.path() + QLatin1Char('/');
        entry.number = FileNumberOf(entry.name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ImportFileEntry> ListMaskedFiles(const CDiskImportSettings& settings)
{
    const QString pattern = settings.Path + settings.FilenamePre + QLatin1Char('*') + settings.FilenamePost
                            + QLatin1Char('.') + settings.FilenameExt;
    const bool numbered = settings.FilenameWidth != 0;
    const int offset = int(settings.FilenamePre.size());
    const bool limited = settings.FromNumber != 0 || settings.ToNumber != 0;
    std::vector<ImportFileEntry> entries;
    CFileFinder finder(pattern);
    for (QString name = finder.FindFirst(); !name.isEmpty(); name = finder.FindNext()) {
        // With the prefix "IMG" the offset is 3, so "IMG0042.jpg" gives 42; a FromNumber of 50
        // drops it, and a ToNumber of 0 sets no upper bound.
        const std::int32_t number = numbered ? FileNumberAt(name, offset) : 0;
        if (limited && ((settings.FromNumber != 0 && number < settings.FromNumber)
                        || (settings.ToNumber != 0 && number > settings.ToNumber)))
            continue;
        entries.push_back({name, settings.Path, number});
    }
    return entries;
}

int ImportPathIndex::Find(const QString& path) const
{
    return m_rows.value(path.toUpper(), -1);
}

void ImportPathIndex::Add(const QString& path, int row)
{
    // A path already held gets the new row in place of its old one.
    m_rows.insert(path.toUpper(), row);
}

void ImportPathIndex::RemoveRow(int row)
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it.value() == row) {
            // erase gives the next entry, so the loop must not step again. Removing row 1 from
            // rows 0, 1 and 2 leaves rows 0 and 1.
            it = m_rows.erase(it);
            continue;
        }
        if (it.value() > row)
            --it.value();
        ++it;
    }
}
