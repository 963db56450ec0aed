/*
 * Records which build, user and computer wrote a job file, and moves that record to and from an
 * archive. Fill gathers the facts from the running program and system, Write stores them behind a
 * schema word, and Read checks that word before taking the fields back. Write and Read must name
 * the fields in the same order, since the stored form carries no field names.
 */
#include "document/jobversioninfo.h"

#include "document/fileversioninfo.h"
#include "document/programbuild.h"
#include "foundation/archive/archive.h"
#include "foundation/text/usernames.h"
#include "oleauto/date.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QDateTime>

#include <ctime>

namespace {

// The high byte is the version that Read compares; the low byte is ignored. A stored 0x0105 gives
// 1 and is accepted, 0x0200 gives 2 and is refused.
constexpr std::uint16_t kSchema = 0x0100;
// The place a refused record is reported at, as the job-file reader has always named it.
constexpr char kSourceName[] = "documentfile";
// A fixed number, so the reported place stays the same when code here moves.
constexpr int kSchemaCheckLine = 221;

// The build text of the running program, from its version block; nothing when the block
// cannot be read.
bool ReadBuildText(QString& text)
{
    CFileVersionInfo info;
    if (!info.Load(GetModuleFileName()))
        return false;
    if (info.GetFileFlags() & VS_FF_PRIVATEBUILD) {
        text = info.GetString(QStringLiteral("BuildComputer")) + u',' + info.GetString(QStringLiteral("BuildUser"))
            + u',' + info.GetString(QStringLiteral("BuildDate"));
    } else {
        text = info.GetString(QStringLiteral("ProductVersion"));
    }
    return true;
}

// The local clock reading is labelled UTC so that Qt applies no time zone or daylight-saving shift
// to it. A tm_year of 124 with tm_mon 0 becomes January 2024.
DATE LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return 0.0;
    const QDateTime wallClock(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                              QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::UTC);
    DATE date = 0.0;
    return oleauto::DateFromQDateTime(wallClock, &date) ? date : 0.0;
}

} // namespace

CJobVersionInfo::CJobVersionInfo() = default;

void CJobVersionInfo::Clear()
{
    *this = CJobVersionInfo();
}

void CJobVersionInfo::Fill()
{
    m_applicationName = LoadStringResource(AFX_IDS_APP_TITLE);
    // The result is ignored on purpose of keeping the other fields: when it is false, m_buildText
    // keeps its earlier text.
    ReadBuildText(m_buildText);
    m_reserved = 0;
    m_buildDigest = GetProgramBuildDigest();
    m_computerName = GetComputerNameString();
    m_userName = GetUserNameString();
    m_writtenAt = LocalTimeNow();
    m_empty = false;
}

void CJobVersionInfo::Write(Archive& archive) const
{
    archive.WriteWord(kSchema);
    archive.WriteString(m_applicationName);
    archive.WriteString(m_buildText);
    archive.Write32(m_reserved);
    // The user name goes before the computer name, the reverse of the order in Fill; Read relies
    // on this.
    archive.WriteString(m_userName);
    archive.WriteString(m_computerName);
    archive.Write64(m_writtenAt);
    archive.Write(m_buildDigest.data(), static_cast<std::uint32_t>(m_buildDigest.size()));
}

void CJobVersionInfo::Read(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(kSourceName, kSchemaCheckLine);
    // Fields go into a local record first, so an exception halfway leaves this one unchanged.
    CJobVersionInfo read;
    archive.ReadString(read.m_applicationName);
    archive.ReadString(read.m_buildText);
    archive.Read32(read.m_reserved);
    archive.ReadString(read.m_userName);
    archive.ReadString(read.m_computerName);
    archive.Read64(read.m_writtenAt);
    archive.Read(read.m_buildDigest.data(), static_cast<std::uint32_t>(read.m_buildDigest.size()));
    read.m_empty = false;
    *this = std::move(read);
}
