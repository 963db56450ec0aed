#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class CDiskImportSettings;

// One file to be listed for import: its name, its folder (with a trailing separator, or empty
// when the name is the whole path) and the number its name carries.
struct ImportFileEntry {
    QString name;
    QString folder;
    std::int32_t number = 0;

    QString Path() const { return folder + name; }
};

// The integer a name carries, read as the system's text-to-integer conversion reads it:
// from the first decimal digit, or from offset when one is given (blanks and a sign allowed
// there); 0 when there is none. Values beyond 32 bits are cut to its range.
std::int32_t FileNumberOf(const QString& name);
std::int32_t FileNumberAt(const QString& name, int offset);

// Puts the entries in list order: by folder regardless of case, then, in numeric order, by
// number and for equal numbers by name regardless of case, in alphabetic order by name
// regardless of case (order as CDiskImportSettings::Order).
void SortImportFiles(std::vector<ImportFileEntry>& entries, std::int32_t order);

// Every file of the folder and the folders below it, hidden ones included, with numbers by
// FileNumberOf; in no particular order.
std::vector<ImportFileEntry> ListFolderTree(const QString& folder);

// The files of the masked selection of the settings (Path, then FilenamePre, any text,
// FilenamePost, "." and FilenameExt), their numbers read after the prefix when the width is
// not 0 (0 otherwise), kept only within the limits FromNumber and ToNumber that are not 0.
std::vector<ImportFileEntry> ListMaskedFiles(const CDiskImportSettings& settings);

// The rows of the import list by path, compared regardless of case, so that a file is listed
// once.
class ImportPathIndex {
public:
    // The row of the path; -1 when it is not listed.
    int Find(const QString& path) const;
    void Add(const QString& path, int row);
    // The row is gone: rows after it move up by one.
    void RemoveRow(int row);
    void Clear() { m_rows.clear(); }

private:
    QHash<QString, int> m_rows; // upper-cased path to row
};
