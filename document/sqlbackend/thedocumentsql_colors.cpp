// The colour setting of the SQL job's image sets and the check that gives them the
// application's default.

#include "document/sqlbackend/thedocumentsql.h"
#include "document/subjects/defaultcolorsettings.h"

#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "foundation/archive/base64.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/archive/md5.h"

#include <QByteArray>

#include <array>

namespace {

// Special values of a set's colour space beside the numbers 1 to 9: -2 says that the profile bytes
// describe the colours, -1 that colour management is off. Zero means that nothing is set.
constexpr std::int32_t kProfileSpace = -2;
constexpr std::int32_t kColorManagementOff = -1;

// The job and the image set, the first two parameters of every statement on a job's default
// colours.
void BindJobImageSet(sql::PreparedStmt& statement, std::int32_t jobId, std::int32_t imageSet)
{
    statement.BindValue(0, sql::Value::FromInt32(jobId));
    statement.BindValue(1, sql::Value::FromInt16(static_cast<std::int16_t>(imageSet)));
}

} // namespace

// Answers from the cache or reads the set's row once. The result is kept even when there is no
// row, so an unset image set isn't queried again.
const CTheDocumentSQL::ColorSettings& CTheDocumentSQL::GetColorSettings(std::int32_t imageSet)
{
    const auto known = m_colorSettings.find(imageSet);
    if (known != m_colorSettings.end())
        return known->second;
    // The LEFT JOIN keeps a row that has no profile, as one with a plain colour space has; its
    // Image column is then NULL.
    const auto statement = m_connection.Prepare("SELECT ColorSpace,ColorProfiles.Image FROM ImageDefaultColors LEFT "
                                                "JOIN ColorProfiles USING (ColorProfileID) WHERE "
                                                "ImageDefaultColors.JobID=? AND ImageType=?",
        2);
    BindJobImageSet(*statement, m_jobId, imageSet);
    const auto rows = statement->Execute();
    ColorSettings settings;
    if (rows->Next()) {
        sql::Value space;
        sql::Value profile;
        rows->GetColumn(0, &space);
        rows->GetColumn(1, &profile);
        // A profile decides before the ColorSpace column is looked at. Without one, -1 and 1 to 9
        // are accepted; a NULL or a number such as 12 leaves the settings as if nothing were
        // stored.
        if (!profile.IsNull()) {
            settings.colorSpace = kProfileSpace;
            const std::string bytes = profile.ToStdString();
            settings.profile = QByteArray(bytes.data(), static_cast<int>(bytes.size()));
        } else if (const std::int32_t stored = space.IsNull() ? 0 : space.ToInt();
                   stored == kColorManagementOff || (stored >= 1 && stored <= 9)) {
            // A set switched off stays off: reading it as unset would hand it the default
            // again at the next open.
            settings.colorSpace = stored;
        }
    }
    return m_colorSettings[imageSet] = std::move(settings);
}

// Equal profiles of a job share one row of their own.
void CTheDocumentSQL::StoreColorSettings(const ColorSettings& settings, std::int32_t imageSet)
{
    sql::Server& server = *m_connection.Server();
    // The profile row and the row that refers to it are written in one transaction, so a failure
    // between the two leaves neither behind.
    sql::Transaction transaction(server);
    sql::Value profileId;
    if (settings.colorSpace == kProfileSpace && !settings.profile.isEmpty()) {
        // The digest of the bytes is the profile's key within the job. Storing the same profile
        // for a second image set meets the duplicate clause and gets the id of the first row.
        std::array<std::uint8_t, 16> digest{};
        MD5Digest(digest, settings.profile.constData(), static_cast<std::size_t>(settings.profile.size()));
        const auto insert = server.Prepare("INSERT INTO ColorProfiles (JobID,ColorProfileKey,Image) VALUES (?,?,?) "
                                           "ON DUPLICATE KEY UPDATE ColorProfileID=LAST_INSERT_ID(ColorProfileID)",
            3);
        insert->BindValue(0, sql::Value::FromInt32(m_jobId));
        insert->BindValue(1, sql::Value::FromStdString(EncodeDigest(digest)));
        insert->BindValue(2, sql::Value::FromBlob(settings.profile));
        insert->Execute();
        // Gives the new or the existing row's id. It must be asked before the next insert on this
        // connection.
        profileId = server.Query("SELECT LAST_INSERT_ID()")->ScalarValue(false);
    }
    if (settings.colorSpace != 0) {
        const auto store = server.Prepare("INSERT INTO ImageDefaultColors (JobID,ImageType,ColorSpace,ColorProfileID) "
                                          "VALUES (?,?,?,?) ON DUPLICATE KEY UPDATE ColorSpace=VALUES(ColorSpace),"
                                          "ColorProfileID=VALUES(ColorProfileID)",
            4);
        BindJobImageSet(*store, m_jobId, imageSet);
        // For a profile the flag is false, so -2 is not stored as a colour space; GetColorSettings
        // recognises such a set by its joined profile.
        store->BindValue(2, sql::Value::FromInt16(static_cast<std::int16_t>(settings.colorSpace)),
            settings.colorSpace != kProfileSpace);
        store->BindValue(3, profileId, !profileId.IsNull());
        store->Execute();
    } else {
        // Colour space 0 is stored as the absence of a row, which GetColorSettings reads as unset.
        const auto remove
            = server.Prepare("DELETE FROM ImageDefaultColors WHERE ImageDefaultColors.JobID=? AND ImageType=?", 2);
        BindJobImageSet(*remove, m_jobId, imageSet);
        remove->Execute();
    }
    transaction.Commit();
    // The cache changes after the commit, so a failed write leaves the old settings in it, and
    // before the signal, so that listeners who ask for the settings get the new ones.
    m_colorSettings[imageSet] = settings;
    emit icmChanged();
}

std::int32_t CTheDocumentSQL::GetImageColorSpace(std::int32_t imageSet)
{
    return GetColorSettings(imageSet).colorSpace;
}

bool CTheDocumentSQL::SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet)
{
    // A profile needs its bytes and goes through SetColorProfile, and 0 is no setting to choose.
    // Both are refused with nothing written, while -1 and the numbered spaces are passed on.
    if (colorSpace == 0 || colorSpace == kProfileSpace)
        return false;
    StoreColorSettings(ColorSettings{colorSpace, QByteArray()}, imageSet);
    return true;
}

void CTheDocumentSQL::InitColorProfiles(std::int32_t imageSet)
{
    const ColorManagementSettings& settings = GetColorManagementSettings();
    if (settings.BitmapSpace != kProfileSpace) {
        // A default of 0 is refused by SetImageColorSpace, so the image set then stays as it is.
        SetImageColorSpace(settings.BitmapSpace, imageSet);
        return;
    }
    // A profile file that cannot be had leaves the set as it is (and is logged).
    SetColorProfile(settings.BitmapSpaceFile, imageSet);
}

void CTheDocumentSQL::ApplyDefaultColorSpaces(bool newJob)
{
    ApplyDefaultColorSettings(*this, newJob,
        {[this](std::int32_t imageSet) { InitColorProfiles(imageSet); },
         [this](std::int32_t imageSet) {
             // Switches the set off in memory alone: unlike StoreColorSettings, this writes no
             // row, so the job database keeps what it had.
             m_colorSettings[imageSet] = ColorSettings{kColorManagementOff, QByteArray()};
             emit icmChanged();
         }});
}
