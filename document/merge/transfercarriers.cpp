/*
 * Copies job-wide settings from one document to another through the documents' own getters and
 * setters, so neither side needs to know the other's back end. The functions keep no state and can
 * be called independently. They differ in how they fail: a colour setting that cannot be carried
 * raises an exception, while an offer that is not stored only leaves a warning in the log.
 */
#include "document/merge/transfercarriers.h"

#include "document/images/aspectratios.h"
#include "document/merge/importchoices.h"
#include "document/merge/mergelog.h"
#include "document/subjects/colorprofilestreams.h"
#include "document/thedocument.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// The image sets a job keeps colour settings for: individual, then group images.
constexpr std::int32_t kImageSets[] = {-2, -1};
// The colour space that stands for an ICC profile kept with the job.
constexpr std::int32_t kProfileSpace = -2;

// Holds a profile in memory between the two documents: the source writes into it, then the target
// reads the same object from the start.
class ProfileBytes final : public ColorProfileStreamOut, public ColorProfileStreamIn {
public:
    bool Write(const char* data, std::uint32_t size) override
    {
        m_bytes.append(data, static_cast<int>(size));
        return true;
    }
    bool Read(char* buffer, std::uint32_t capacity, std::uint32_t& read) override
    {
        // Gives at most what is left. A profile of 10000 bytes read with a capacity of 4096 comes
        // as 4096, 4096 and 1808 bytes, then as 0, which marks the end; the call still returns
        // true.
        read = static_cast<std::uint32_t>(std::min<qint64>(capacity, m_bytes.size() - m_done));
        std::memcpy(buffer, m_bytes.constData() + m_done, read);
        m_done += read;
        return true;
    }

private:
    QByteArray m_bytes;
    qint64 m_done = 0;
};

} // namespace

void CopyAspectRatioPresets(CTheDocument& source, CTheDocument& target)
{
    for (const std::int32_t imageSet : kImageSets) {
        // A copy: the source's set is its back end's and the target's store must not alias it.
        const AspectRatioSet presets = source.GetAspectRatios(imageSet);
        target.SetAspectRatios(imageSet, presets);
    }
}

void CopyColorSettingsOfSet(CTheDocument& source, CTheDocument& target, std::int32_t imageSet)
{
    // The result is a colour space, not an image set, although -2 occurs among both: here it means
    // a profile, in kImageSets the individual images.
    const std::int32_t space = source.GetImageColorSpace(imageSet);
    if (space == 0)
        return;
    if (space != kProfileSpace) {
        if (!target.SetImageColorSpace(space, imageSet))
            throw CMyException(E_FAIL, QStringLiteral("The colour space %1 could not be stored.").arg(space));
        return;
    }
    ProfileBytes profile;
    if (!source.ReadImageColorProfile(profile, imageSet))
        throw CMyException(E_FAIL, "The colour profile could not be read from the other job.");
    if (!target.SetImageColorProfile(profile, imageSet))
        throw CMyException(E_FAIL, "The colour profile could not be stored.");
}

void CopyOffer(CTheDocument& source, CTheDocument& target)
{
    const OfferRecord offer = source.GetOffer();
    if (offer.Present) {
        const OfferTargetKeys& keys = TheOfferTargetKeys();
        if (!target.SaveOffer(offer, {keys.SeasonKey, keys.WorkspaceKey, keys.AccountKey}))
            qCWarning(lcMerge) << "The offer" << offer.OfferKey << "was not stored in the target job.";
    }
    // Outside the condition, so the products are carried even when the source has no offer or the
    // offer was not stored.
    target.SaveProduct(source.GetOrderedProducts());
}
