#pragma once

#include <QString>

#include <cstdint>
#include <memory>

struct VersionBlock;

// The file flag of a build that is not a release.
constexpr std::uint32_t VS_FF_PRIVATEBUILD = 0x00000008;

// The path of the running program's file; empty when the system cannot tell it.
QString GetModuleFileName();

// Reads a module's version block: its fixed file information and its string values in one
// of its translations (a language and a code page). Program files here carry no version
// resource of their own: the running program's block is made from the record its build
// wrote, and no other file has one.
class CFileVersionInfo {
public:
    CFileVersionInfo();
    ~CFileVersionInfo();
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // Drops the block loaded before, loads the file's block and chooses the translation its
    // strings are read in. False when the file has no version block.
    bool Load(const QString& path);

    // The file flags (VS_FF_*) of the fixed file information; 0 while no block is loaded.
    std::uint32_t GetFileFlags() const;
    // The string value "\StringFileInfo\<language><code page>\<name>" of the chosen
    // translation; empty when the block has no such value or none is loaded.
    QString GetString(const QString& name) const;

    std::uint16_t GetLanguage() const { return m_language; }
    std::uint16_t GetCodePage() const { return m_codePage; }

private:
    std::unique_ptr<VersionBlock> m_block;
    std::uint16_t m_language = 0;
    std::uint16_t m_codePage = 0;
};
