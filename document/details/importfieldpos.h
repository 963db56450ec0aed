#pragma once

#include <QString>

#include <cstdint>

// Where one column lies in a line of an import file; all zeros when it is not imported.
struct ImportFieldPos {
    // Fixed-width files: 1-based first and last character (inclusive).
    std::int32_t From = 0;
    std::int32_t To = 0;
    // Delimited files: 1-based field number.
    std::int32_t No = 0;

    bool IsSet() const { return From != 0 || To != 0 || No != 0; }
    friend bool operator==(const ImportFieldPos& a, const ImportFieldPos& b)
    {
        return a.From == b.From && a.To == b.To && a.No == b.No;
    }
};

// A column is kept in the profile as three integers under its name with the suffixes "_From",
// "_To" and "_No"; a missing one reads as 0.
ImportFieldPos ReadImportFieldPos(const QString& section, const QString& name);

// What a save does with the parts that are 0: some records keep every value, others leave
// only the parts that are set.
enum class ZeroParts { Write, Delete };
void WriteImportFieldPos(const QString& section, const QString& name, const ImportFieldPos& pos,
                         ZeroParts zeros);
