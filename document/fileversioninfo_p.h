#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

struct VersionTranslation {
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
};

// A module's version block: the file flags of its fixed file information, its translation
// table ("\VarFileInfo\Translation", possibly empty) and its string values by their full
// names ("\StringFileInfo\040904B0\ProductVersion").
struct VersionBlock {
    std::uint32_t FileFlags = 0;
    std::vector<VersionTranslation> Translations;
    std::map<QString, QString> Strings;
};

// The running program's path from the system's link to it. A program file replaced on disk
// while the program runs (a new build, an update) is linked as "path (deleted)"; the path is
// still the program's, and its version block the running one's.
QString ProgramPathFromLink(const QString& linkTarget);

// The version block of the running program, made from its build record.
VersionBlock MakeProgramVersionBlock();

// The translation whose strings suit the user best. Candidate languages are tried in turn:
// the thread's language, its primary language, that with the default sublanguage, the
// thread's language plus 0xFC00, then 0x0009, 0x0409, 0xFC09, 0x0000 and 0xFFFF. The first
// table entry of a candidate's language whose code page is the ANSI code page or 1200
// (UTF-16) gives the candidate and that code page. When that leaves the language 0, the
// language of the table's first entry is taken. Both 0 for an empty table.
VersionTranslation ChooseVersionTranslation(const std::vector<VersionTranslation>& table,
                                            std::uint16_t threadLanguage, std::uint16_t ansiCodePage);
