/*
 * Makes version information for the running program from its build record and answers lookups in
 * it. Load accepts a path only when it resolves to the process's own executable; it then builds
 * the block, picks a translation from the block's table and keeps that language and code page.
 * GetString joins the two with a name into the full key under which the block's map holds the
 * value. After a failed Load, or before the first one, the getters give 0 or an empty string.
 */
#include "document/fileversioninfo.h"

#include "document/fileversioninfo_p.h"
#include "document/programbuild.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// This platform keeps no Windows language for a thread: it stands for the user's default.
constexpr std::uint16_t kLangUserDefault = 0x0400;
// The ANSI code page of the program's 8-bit texts (Windows-1252).
constexpr std::uint16_t kAnsiCodePage = 1252;
constexpr std::uint16_t kUnicodeCodePage = 1200;
constexpr std::uint16_t kEnglishUnitedStates = 0x0409;

// Padding and upper case matter because the map compares keys exactly: 1200 must give "04B0" both
// when a value is stored and when it is looked up.
QString Hex4(std::uint16_t value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString StringName(std::uint16_t language, std::uint16_t codePage, const QString& name)
{
    return QStringLiteral("\\StringFileInfo\\") + Hex4(language) + Hex4(codePage) + u'\\' + name;
}

bool IsRunningProgram(const QString& path)
{
    // canonicalFilePath resolves links and relative parts, and is empty for a file that does not
    // exist. Without the empty test, two missing files would compare equal.
    const QString program = QFileInfo(GetModuleFileName()).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(path).canonicalFilePath() == program;
}

} // namespace

QString ProgramPathFromLink(const QString& linkTarget)
{
    const QString replaced = QStringLiteral(" (deleted)");
    // The suffix is cut only when no file has that exact name, so a program really called "tool
    // (deleted)" keeps its path.
    if (linkTarget.endsWith(replaced) && !QFileInfo::exists(linkTarget))
        return linkTarget.chopped(replaced.size());
    return linkTarget;
}

QString GetModuleFileName()
{
    return ProgramPathFromLink(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
}

VersionBlock MakeProgramVersionBlock()
{
    const ProgramBuild& build = GetProgramBuild();
    VersionBlock block;
    block.FileFlags = build.PrivateBuild ? VS_FF_PRIVATEBUILD : 0;
    // This pair must be the one the keys below are built with, since GetString composes its key
    // from the translation chosen out of this table.
    block.Translations.push_back({kEnglishUnitedStates, kUnicodeCodePage});
    const auto add = [&block](const char* name, const QString& value) {
        block.Strings[StringName(kEnglishUnitedStates, kUnicodeCodePage, QLatin1String(name))] = value;
    };
    add("ProductName", build.ProductName);
    add("ProductVersion", build.ProductVersion);
    // The splash window and About show it under the title.
    add("LegalCopyright", QStringLiteral(u"Copyright \u00A9 Vellacord"));
    add("BuildComputer", build.BuildComputer);
    add("BuildUser", build.BuildUser);
    add("BuildDate", build.BuildDate);
    return block;
}

VersionTranslation ChooseVersionTranslation(const std::vector<VersionTranslation>& table,
                                            std::uint16_t threadLanguage, std::uint16_t ansiCodePage)
{
    // The low ten bits are the primary language: 0x0409 gives 0x0009.
    const std::uint16_t primary = threadLanguage & 0x03FF;
    // The sums wrap to 16 bits, so 0x0409 plus 0xFC00 is 0x0009. For Load's 0x0400 the candidates
    // start 0x0400, 0, 0x0400, 0, 0x0009, and 0x0409 is the first to match the program's table,
    // with code page 1200.
    const std::array<std::uint16_t, 9> candidates = {
        threadLanguage,
        primary,
        static_cast<std::uint16_t>(primary + 0x0400),
        static_cast<std::uint16_t>(threadLanguage + 0xFC00),
        0x0009,
        0x0409,
        0xFC09,
        0x0000,
        0xFFFF,
    };
    VersionTranslation chosen;
    for (const std::uint16_t candidate : candidates) {
        const auto entry = std::find_if(table.begin(), table.end(), [&](const VersionTranslation& t) {
            return t.Language == candidate && (t.CodePage == ansiCodePage || t.CodePage == kUnicodeCodePage);
        });
        if (entry != table.end()) {
            chosen = {candidate, entry->CodePage};
            break;
        }
    }
    // Only the language is replaced here; when no candidate matched, the code page stays 0.
    if (chosen.Language == 0 && !table.empty())
        chosen.Language = table.front().Language;
    return chosen;
}

// Defined here, where VersionBlock is complete, because the unique_ptr member must be able to
// delete it.
CFileVersionInfo::CFileVersionInfo() = default;
CFileVersionInfo::~CFileVersionInfo() = default;

bool CFileVersionInfo::Load(const QString& path)
{
    // Cleared before the path is tested, so that a failed Load leaves nothing of the earlier
    // block.
    m_block.reset();
    m_language = 0;
    m_codePage = 0;
    if (!IsRunningProgram(path))
        return false;
    m_block = std::make_unique<VersionBlock>(MakeProgramVersionBlock());
    const VersionTranslation chosen = ChooseVersionTranslation(m_block->Translations, kLangUserDefault, kAnsiCodePage);
    m_language = chosen.Language;
    m_codePage = chosen.CodePage;
    return true;
}

std::uint32_t CFileVersionInfo::GetFileFlags() const
{
    return m_block ? m_block->FileFlags : 0;
}

QString CFileVersionInfo::GetString(const QString& name) const
{
    if (!m_block)
        return QString();
    const auto it = m_block->Strings.find(StringName(m_language, m_codePage, name));
    return it != m_block->Strings.end() ? it->second : QString();
}
