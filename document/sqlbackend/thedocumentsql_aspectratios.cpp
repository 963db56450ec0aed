// The SQL back end's aspect ratios: the AspectRatios rows of the job and of its scope's
// defaults, and the job's ImageTrims and HeadGuides rows.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentevents.h"
#include "document/images/aspectratiosdlg.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/sqlbackend/sqlscope.h"

#include <string>

namespace {

// The set the program edits: the group images'.
constexpr std::int32_t kGroupImages = -1;

// The database keeps colours as 0xRRGGBB, the program as 0x00BBGGRR: the same swap of the
// outer bytes turns either into the other.
std::uint32_t SwapRedAndBlue(std::uint32_t color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// A fraction as the whole percent the HeadGuides row keeps, rounded half up.
std::int32_t Percent(float fraction)
{
    return static_cast<std::int32_t>(static_cast<double>(fraction * 100.0f) + 0.5);
}

float Fraction(const sql::Value& percent)
{
    return static_cast<float>(percent.ToDouble() / 100.0);
}

// The rows of a per-job table for the job and the image type.
auto JobRowOfType(SqlConnection& connection, const char* statement, std::int32_t jobId, std::int32_t imageType)
{
    const auto query = connection.Prepare(statement, 2);
    query->BindValue(0, sql::Value::FromUInt32(static_cast<std::uint32_t>(jobId)));
    query->BindValue(1, sql::Value::FromInt32(imageType));
    return query->Execute();
}

sql::Value Flag(bool on)
{
    return sql::Value::FromInt16(on ? 1 : 0);
}

} // namespace

AspectRatioSet& CTheDocumentSQL::GetAspectRatioSet(std::int32_t imageType)
{
    LoadedAspectRatios& loaded = m_aspectRatios[imageType];
    if (loaded.NeedsLoad) {
        LoadAspectRatios(imageType, loaded.Set, m_seasonId, m_workspaceId, m_accountId, m_jobId);
        loaded.NeedsLoad = false;
    }
    return loaded.Set;
}

const AspectRatioSet& CTheDocumentSQL::GetAspectRatios(std::int32_t imageType)
{
    return GetAspectRatioSet(imageType);
}

void CTheDocumentSQL::LoadAspectRatios(std::int32_t imageType, AspectRatioSet& set, std::int32_t seasonId,
                                       std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId)
{
    set = AspectRatioSet();
    // Rows with no season or workspace come out first because NULL sorts low, so general,
    // account and job rows lead and the workspace's and season's inherited rows come after.
    const auto presets = m_connection.Prepare(
        "SELECT JobID,Description,X,Y,Color,IsOn FROM AspectRatios WHERE ("
            + SqlScopeFilter(seasonId, workspaceId, accountId, jobId)
            + ") AND ImageType=? ORDER BY SeasonID,WorkspaceID,JobID,Sequence",
        1);
    presets->BindValue(0, sql::Value::FromInt32(imageType));
    const auto rows = presets->Execute();
    while (rows->Next()) {
        AspectRatio preset;
        preset.Level = SqlColumn(*rows, 0).IsNull() ? 1 : 0;
        preset.Description = SqlColumn(*rows, 1).ToQString();
        preset.X = SqlColumn(*rows, 2).ToInt();
        preset.Y = SqlColumn(*rows, 3).ToInt();
        preset.Color = SwapRedAndBlue(static_cast<std::uint32_t>(SqlColumn(*rows, 4).ToInt64()));
        preset.On = SqlColumn(*rows, 5).ToInt() != 0;
        set.Presets.push_back(std::move(preset));
    }

    const auto trimRow
        = JobRowOfType(m_connection, "SELECT IsOn,X,Y FROM ImageTrims WHERE JobID=? AND ImageType=?", jobId, imageType);
    if (trimRow->Next()) {
        set.TrimOn = SqlColumn(*trimRow, 0).ToInt() != 0;
        set.TrimX = SqlColumn(*trimRow, 1).ToInt();
        set.TrimY = SqlColumn(*trimRow, 2).ToInt();
    }

    const auto guideRow = JobRowOfType(
        m_connection, "SELECT IsOn,X,Y,Top,Bottom,Center FROM HeadGuides WHERE JobID=? AND ImageType=?", jobId, imageType);
    if (guideRow->Next()) {
        set.HeadGuideOn = SqlColumn(*guideRow, 0).ToInt() != 0;
        set.HeadGuideX = SqlColumn(*guideRow, 1).ToInt();
        set.HeadGuideY = SqlColumn(*guideRow, 2).ToInt();
        set.HeadGuideTop = Fraction(SqlColumn(*guideRow, 3));
        set.HeadGuideBottom = Fraction(SqlColumn(*guideRow, 4));
        set.HeadGuideCentre = Fraction(SqlColumn(*guideRow, 5));
    }
}

void CTheDocumentSQL::SaveAspectRatios(std::int32_t imageType, const AspectRatioSet& set)
{
    const sql::Value job = sql::Value::FromUInt32(static_cast<std::uint32_t>(m_jobId));
    const sql::Value type = sql::Value::FromInt32(imageType);
    sql::Transaction transaction(*m_connection.Server());

    // The unique key over JobID, ImageType and Sequence makes each place of the list one row.
    const auto insert = m_connection.Prepare(
        "INSERT INTO AspectRatios (SeasonID,WorkspaceID,JobID,ImageType,Sequence,Description,X,Y,Color,IsOn) "
        "VALUES (?:10) ON DUPLICATE KEY UPDATE Description=VALUES(Description),X=VALUES(X),Y=VALUES(Y),"
        "Color=VALUES(Color),IsOn=VALUES(IsOn)",
        10);
    insert->BindValue(0, sql::Value(), false);
    insert->BindValue(1, sql::Value(), false);
    insert->BindValue(2, job);
    insert->BindValue(3, type);
    std::int16_t written = 0;
    for (const AspectRatio& preset : set.Presets) {
        if (preset.Level != 0)
            continue;
        ++written;
        insert->BindValue(4, sql::Value::FromInt16(written));
        insert->BindValue(5, sql::Value::FromString(preset.Description));
        insert->BindValue(6, sql::Value::FromInt32(preset.X));
        insert->BindValue(7, sql::Value::FromInt32(preset.Y));
        insert->BindValue(8, sql::Value::FromUInt32(SwapRedAndBlue(preset.Color)));
        insert->BindValue(9, Flag(preset.On));
        insert->Execute();
    }

    // The rows of a longer list stored before.
    const auto removeRest = m_connection.Prepare("DELETE FROM AspectRatios WHERE ("
                                                     + SqlScopeCondition(false, false, false, true)
                                                     + ") AND ImageType=? AND Sequence > ?",
                                                 3);
    removeRest->BindValue(0, job);
    removeRest->BindValue(1, type);
    removeRest->BindValue(2, sql::Value::FromInt16(written));
    removeRest->Execute();

    const auto trim = m_connection.Prepare("INSERT INTO ImageTrims (JobID,ImageType,IsOn,X,Y) VALUES(?:5) "
                                           "ON DUPLICATE KEY UPDATE IsOn=VALUES(IsOn),X=VALUES(X),Y=VALUES(Y)",
                                           5);
    trim->BindValue(0, job);
    trim->BindValue(1, type);
    trim->BindValue(2, Flag(set.TrimOn));
    trim->BindValue(3, sql::Value::FromInt16(static_cast<std::int16_t>(set.TrimX)));
    trim->BindValue(4, sql::Value::FromInt16(static_cast<std::int16_t>(set.TrimY)));
    trim->Execute();

    // Written for every image type: the group images' set, the one the program edits, keeps
    // its head guides too.
    const auto guides = m_connection.Prepare(
        "INSERT INTO HeadGuides (JobID,ImageType,IsOn,X,Y,Top,Bottom,Center) VALUES(?:8) "
        "ON DUPLICATE KEY UPDATE IsOn=VALUES(IsOn),X=VALUES(X),Y=VALUES(Y),Top=VALUES(Top),"
        "Bottom=VALUES(Bottom),Center=VALUES(Center)",
        8);
    guides->BindValue(0, job);
    guides->BindValue(1, type);
    guides->BindValue(2, Flag(set.HeadGuideOn));
    guides->BindValue(3, sql::Value::FromInt32(set.HeadGuideX));
    guides->BindValue(4, sql::Value::FromInt32(set.HeadGuideY));
    guides->BindValue(5, sql::Value::FromInt32(Percent(set.HeadGuideTop)));
    guides->BindValue(6, sql::Value::FromInt32(Percent(set.HeadGuideBottom)));
    guides->BindValue(7, sql::Value::FromInt32(Percent(set.HeadGuideCentre)));
    guides->Execute();
    transaction.Commit();
}

void CTheDocumentSQL::SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set)
{
    AspectRatioSet& stored = GetAspectRatioSet(imageType);
    if (&set != &stored)
        stored = set;
    SaveAspectRatios(imageType, stored);
    AspectRatiosChangeEvent changed;
    FireEvent(changed);
}

bool CTheDocumentSQL::EditAspectRatios(QWidget* parent, bool& solidLines)
{
    AspectRatioSet edited = GetAspectRatioSet(kGroupImages);
    if (!::EditAspectRatios(edited, solidLines, parent))
        return false;
    SetAspectRatios(kGroupImages, edited);
    return true;
}

CTheDocumentSQL::ImageTrim CTheDocumentSQL::GetImageTrim(std::int32_t imageSet)
{
    const AspectRatioSet& set = GetAspectRatioSet(imageSet);
    return ImageTrim{set.TrimOn, set.TrimX, set.TrimY};
}
