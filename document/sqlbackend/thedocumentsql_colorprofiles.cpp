// The ICC profiles of the SQL job's image sets: read from and stored into the job database
// whole, handed over in pieces.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/subjects/colorprofilestreams.h"
#include "foundation/errors/myexception.h"

namespace {

constexpr std::int32_t kProfileSpace = -2;
// What the job file answers for a profile without a byte, and so the job database too.
constexpr HRESULT kInvalidProfile = HRESULT_FROM_WIN32(2011);

} // namespace

bool CTheDocumentSQL::ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet)
{
    const ColorSettings& settings = GetColorSettings(imageSet);
    if (settings.colorSpace != kProfileSpace)
        return false;
    return HandColorProfileOut(settings.profile, sink);
}

bool CTheDocumentSQL::SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet)
{
    QByteArray profile;
    const qint64 read = CopyColorProfile(
        source, [&profile](const char* data, std::uint32_t size) { profile.append(data, static_cast<int>(size)); });
    if (read < 0)
        return false;
    if (read == 0)
        throw CMyException(kInvalidProfile, "HRESULT_FROM_WIN32(2011L )", __FILE__, __LINE__);
    StoreColorSettings(ColorSettings{kProfileSpace, profile}, imageSet);
    return true;
}
