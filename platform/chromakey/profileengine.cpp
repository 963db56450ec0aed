// Our own chroma-key engine: each operation moves one setting of the keyer's profile so that
// the sampled colours key the way the operation asks.
#include "chromakey/chromakeyengine.h"

#include "chromakey/chromakeylog.h"
#include "chromakey/keyer.h"
#include "chromakey/profile.h"
#include "chromakey/samplecolor.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using chromakey::KeyProfile;
using chromakey::kMaxDistance;
using chromakey::kMaxSpill;

// How far one "more" or "less" moves its setting.
constexpr int kMatteStep = 5;
constexpr int kSpillStep = 10;
constexpr int kDetailStep = 5;
// Four strokes of the spill sponge take the strength from 0 to its limit of 100.
constexpr int kSpongeStep = 25;
// How far a full fine-tune slider moves its setting.
constexpr double kFineTuneSpill = kMaxSpill;
// A slider at 0.25 moves matte or detail by 25.
constexpr double kFineTuneDistance = 100.0;
// The share of each side taken as the backing by AutoCompute.
constexpr int kBorderParts = 20;

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(high, value));
}

// Samples carry red in the lowest byte, QRgb carries blue there: 0x00102030 is red 0x30, green
// 0x20, blue 0x10. The top byte is ignored and the result is opaque.
QRgb RgbOf(std::uint32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The way back from RgbOf; alpha is dropped, so the top byte is 0.
std::uint32_t ColourOf(QRgb rgb)
{
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 | std::uint32_t(qBlue(rgb)) << 16;
}

// The cleared distance as KeyAlpha works it out. The two have to agree, or the operations below
// would aim at an edge other than the one the keyer uses.
int Tolerance(const KeyProfile& p)
{
    return Clamp(p.tolerance + p.matte, 0, kMaxDistance);
}

// Keeps a single profile as its whole state, so the text from GetProfile carries everything an
// engine has learnt. Operations on a sample go through WithDistances, which measures the sample
// against the current backing and algorithm and then lets a small function move a setting. The
// profile is read and changed without a lock, so calls on one engine must not overlap.
class ProfileKeyEngine final : public ChromaKeyEngine {
public:
    HRESULT SetProfile(const std::string& profile) override
    {
        if (profile.empty()) {
            m_profile = KeyProfile();
            return S_OK;
        }
        // Read into a separate object, so that an unreadable text leaves the current profile as it
        // was.
        const std::optional<KeyProfile> read = chromakey::ReadKeyProfile(profile);
        if (!read)
            return E_INVALIDARG;
        m_profile = *read;
        return S_OK;
    }

    HRESULT GetProfile(std::string* profile) override
    {
        if (!profile)
            return E_POINTER;
        *profile = chromakey::WriteKeyProfile(m_profile);
        return S_OK;
    }

    HRESULT AutoCompute(const QImage& image, float backgroundFactor, float foregroundFactor) override
    {
        // The comparisons are negated so that a NaN factor, for which every comparison is false,
        // is refused as well.
        if (image.isNull() || !(std::abs(backgroundFactor) <= 1.0f) || !(std::abs(foregroundFactor) <= 1.0f))
            return E_INVALIDARG;
        const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
        // A twentieth of each side, but at least one pixel, so that small pictures have a border
        // too: 200 wide gives 10 columns on either side, 15 wide gives 1.
        const int bx = std::max(1, pixels.width() / kBorderParts);
        const int by = std::max(1, pixels.height() / kBorderParts);
        std::uint64_t sums[3] = {};
        std::uint64_t n = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                if (x >= bx && x < pixels.width() - bx && y >= by && y < pixels.height() - by)
                    continue;
                const QRgb rgb = pixels.pixel(x, y);
                sums[0] += qRed(rgb);
                sums[1] += qGreen(rgb);
                sums[2] += qBlue(rgb);
                ++n;
            }
        }
        // Starting from the defaults drops earlier changes to matte, detail and all the spill
        // settings; only the algorithm is carried over.
        KeyProfile fresh;
        fresh.red = std::uint8_t(sums[0] / n);
        fresh.green = std::uint8_t(sums[1] / n);
        fresh.blue = std::uint8_t(sums[2] / n);
        // The factors scale the defaults and not the current values, so repeated calls do not add
        // up. A background factor of 0.5 gives 60 * 1.5 = 90, and -1 gives 0.
        fresh.tolerance = Clamp(int(std::lround(KeyProfile().tolerance * (1.0 + backgroundFactor))), 0, kMaxDistance);
        fresh.softness = Clamp(int(std::lround(KeyProfile().softness * (1.0 + foregroundFactor))), 0, kMaxDistance);
        fresh.algorithm = m_profile.algorithm;
        m_profile = fresh;
        return S_OK;
    }

    HRESULT SampleBackground(const VARIANT& sample) override
    {
        const std::int32_t colour = chromakey::SampleColor(sample);
        if (colour == -1 || chromakey::SamplePixels(sample).empty())
            return E_INVALIDARG;
        // Only the backing changes, to the mean colour if the sample is an array. The distances
        // stay as set, and from now on they are measured from the new colour.
        m_profile.red = std::uint8_t(colour & 0xFF);
        m_profile.green = std::uint8_t((colour >> 8) & 0xFF);
        m_profile.blue = std::uint8_t((colour >> 16) & 0xFF);
        return S_OK;
    }

    // The sampled colours are background: the cleared distance grows to take them in.
    HRESULT CleanBackground(const VARIANT& sample) override
    {
        return WithDistances(sample, [this](double, double farthest) {
            // KeyAlpha adds matte to the tolerance, so it is taken off here. A farthest distance
            // of 82.3 with matte 5 needs 83 + 1 - 5 = 79, which clears up to 84. Taking the larger
            // value below means that this operation never lowers an adequate tolerance.
            const int needed = int(std::ceil(farthest)) + 1 - m_profile.matte;
            m_profile.tolerance = Clamp(std::max(m_profile.tolerance, needed), 0, kMaxDistance);
        });
    }

    // The sampled colours are foreground: the fading edge, then the cleared distance, shrink
    // until they are kept whole.
    HRESULT CleanForeground(const VARIANT& sample) override
    {
        return WithDistances(sample, [this](double nearest, double) {
            // One below the nearest sample, so that the fade ends before it. With tolerance 60,
            // softness 40, no matte or detail and a nearest distance of 75.6, the limit is 74 and
            // the excess 26; softness drops to 14 and the fade ends at 74.
            const int limit = std::max(0, int(std::floor(nearest)) - 1);
            const int softness = Clamp(m_profile.softness - m_profile.detail, 0, kMaxDistance);
            int excess = Tolerance(m_profile) + softness - limit;
            if (excess <= 0)
                return;
            // The fade gives way first because shortening it leaves the cleared colours cleared.
            // At a nearest distance of 50.2 the excess is 51: softness gives its 40, and the other
            // 11 lower the tolerance to 49.
            const int fromSoftness = std::min(excess, softness);
            m_profile.softness -= fromSoftness;
            excess -= fromSoftness;
            m_profile.tolerance = Clamp(m_profile.tolerance - excess, 0, kMaxDistance);
        });
    }

    // The sampled colours keep some of their substance: the cleared distance stops short of them.
    HRESULT MatteSponge(const VARIANT& sample) override
    {
        return WithDistances(sample, [this](double nearest, double) {
            const int limit = std::max(0, int(std::floor(nearest)) - 1);
            if (Tolerance(m_profile) > limit)
                m_profile.matte = Clamp(limit - m_profile.tolerance, -kMaxDistance, kMaxDistance);
        });
    }

    HRESULT SpillSponge(const VARIANT& sample) override
    {
        // The distances play no part; going through WithDistances makes a sample without pixels
        // fail before anything is changed.
        return WithDistances(sample, [this](double, double) {
            m_profile.spill = Clamp(m_profile.spill + kSpongeStep, 0, kMaxSpill);
        });
    }

    // The sampled colours become see-through: the fading edge reaches past them.
    HRESULT MakeForegroundTransparent(const VARIANT& sample) override
    {
        return WithDistances(sample, [this](double, double farthest) {
            // Solves tolerance + softness - detail for an end just past the farthest sample. At
            // 120.4, with a cleared distance of 60 and detail 5, it needs 121 + 1 - 60 + 5 = 67;
            // the fade then ends at 122 and the sample gets alpha 248 instead of 255.
            const int needed = int(std::ceil(farthest)) + 1 - Tolerance(m_profile) + m_profile.detail;
            m_profile.softness = Clamp(std::max(m_profile.softness, needed), 0, kMaxDistance);
        });
    }

    HRESULT RestoreDetail(const VARIANT& sample) override
    {
        return WithDistances(sample, [this](double, double) {
            // Twice the step of AdjustDetail. A higher detail shortens the fade, so colours near
            // its outer end become fully opaque.
            m_profile.detail = Clamp(m_profile.detail + 2 * kDetailStep, -kMaxDistance, kMaxDistance);
        });
    }

    HRESULT AdjustMatte(const VARIANT& sample, bool more) override
    {
        return Step(sample, m_profile.matte, more ? kMatteStep : -kMatteStep, -kMaxDistance, kMaxDistance);
    }

    HRESULT AdjustSpill(const VARIANT& sample, bool more) override
    {
        return Step(sample, m_profile.spill, more ? kSpillStep : -kSpillStep, 0, kMaxSpill);
    }

    HRESULT AdjustDetail(const VARIANT& sample, bool more) override
    {
        return Step(sample, m_profile.detail, more ? kDetailStep : -kDetailStep, -kMaxDistance, kMaxDistance);
    }

    HRESULT FineTune(const VARIANT& colour, float l, float m, float s, std::uint32_t* keyed, float* opacity) override
    {
        // All arguments are checked before the first setting moves, so a refused call changes
        // nothing.
        if (!keyed || !opacity)
            return E_POINTER;
        // Takes a plain VT_I4 colour only, neither an array nor a reference.
        if (colour.vt != VT_I4 || colour.lVal == -1 || !(std::abs(l) <= 1.0f) || !(std::abs(m) <= 1.0f)
            || !(std::abs(s) <= 1.0f))
            return E_INVALIDARG;
        // The sliders are relative to the current settings: two calls with l at 0.3 add 30 twice.
        m_profile.spill = Clamp(m_profile.spill + int(std::lround(l * kFineTuneSpill)), 0, kMaxSpill);
        m_profile.matte = Clamp(m_profile.matte + int(std::lround(m * kFineTuneDistance)), -kMaxDistance, kMaxDistance);
        m_profile.detail = Clamp(m_profile.detail + int(std::lround(s * kFineTuneDistance)), -kMaxDistance, kMaxDistance);
        const QRgb rgb = RgbOf(std::uint32_t(colour.lVal));
        // Keys the one colour with the settings just moved, by the rule KeyPicture follows: spill
        // is taken out only where something remains visible.
        const int alpha = chromakey::KeyAlpha(rgb, m_profile);
        *keyed = ColourOf(alpha > 0 ? chromakey::SuppressSpill(rgb, m_profile) : rgb);
        *opacity = float(alpha) / 255.0f;
        return S_OK;
    }

    HRESULT SetAlgorithm(std::int32_t algorithm) override
    {
        if (algorithm < 0 || algorithm > chromakey::kLastAlgorithm)
            return E_INVALIDARG;
        m_profile.algorithm = algorithm;
        return S_OK;
    }

    HRESULT SetSpillColor(std::uint32_t colour) override
    {
        // The mode changes before the colour is looked at, so a value with anything in its top
        // byte, such as 0xFFFFFFFF, selects the replacement colour already stored.
        m_profile.spillMode = 1;
        if (colour > 0xFFFFFF)
            return S_OK;
        m_profile.spillRed = std::uint8_t(colour & 0xFF);
        m_profile.spillGreen = std::uint8_t((colour >> 8) & 0xFF);
        m_profile.spillBlue = std::uint8_t((colour >> 16) & 0xFF);
        return S_OK;
    }

    HRESULT SetSpillComplement() override
    {
        // The stored spill colour stays, ready for a later return to mode 1.
        m_profile.spillMode = 0;
        return S_OK;
    }

    HRESULT SetSpillDefocus() override
    {
        m_profile.spillMode = 2;
        return S_OK;
    }

    HRESULT GetSpillMode(std::int32_t* mode) override
    {
        if (!mode)
            return E_POINTER;
        *mode = m_profile.spillMode;
        return S_OK;
    }

private:
    // Runs change with the nearest and the farthest distance of the sample's pixels from the
    // backing; E_INVALIDARG for a sample without pixels.
    template <class Change>
    HRESULT WithDistances(const VARIANT& sample, Change change)
    {
        // Fails before change runs, so the profile stays as it was; otherwise change runs exactly
        // once, after the whole sample has been measured.
        const std::vector<std::uint32_t> pixels = chromakey::SamplePixels(sample);
        if (pixels.empty())
            return E_INVALIDARG;
        // Doubles as an upper limit: change never gets a nearest distance above kMaxDistance.
        double nearest = kMaxDistance;
        double farthest = 0.0;
        for (const std::uint32_t pixel : pixels) {
            const double distance = chromakey::KeyDistance(RgbOf(pixel), m_profile);
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
        change(nearest, farthest);
        return S_OK;
    }

    HRESULT Step(const VARIANT& sample, int& setting, int step, int low, int high)
    {
        // Capturing by reference is sound because WithDistances calls the function before it
        // returns. A setting at its limit still reports success: spill 95 plus 10 becomes 100, and
        // the next step leaves it there.
        return WithDistances(sample, [&](double, double) { setting = Clamp(setting + step, low, high); });
    }

    KeyProfile m_profile;
};

std::mutex& FactoryLock()
{
    // A local static is built on first use, so a factory can be installed even while other static
    // objects are still being set up.
    static std::mutex lock;
    return lock;
}

// Read or replace it only while holding FactoryLock. An empty factory stands for the engine of
// this file.
ChromaKeyEngineFactory& InstalledFactory()
{
    static ChromaKeyEngineFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ChromaKeyEngine> CreateProfileKeyEngine()
{
    return std::make_unique<ProfileKeyEngine>();
}

std::unique_ptr<ChromaKeyEngine> CreateChromaKeyEngine()
{
    ChromaKeyEngineFactory factory;
    {
        // Copies the factory under the lock and calls it after release. The mutex is not
        // recursive, so a factory that itself came back to these functions would otherwise block
        // for good.
        const std::lock_guard<std::mutex> guard(FactoryLock());
        factory = InstalledFactory();
    }
    // An installed factory that yields null is not replaced by the profile engine: the caller gets
    // the null, and the log a warning.
    std::unique_ptr<ChromaKeyEngine> engine = factory ? factory() : CreateProfileKeyEngine();
    if (!engine)
        qCWarning(lcChromaKey, "The chroma-key engine could not be made");
    return engine;
}

// Affects only engines made later; an empty factory brings back the profile engine.
void SetChromaKeyEngineFactory(ChromaKeyEngineFactory factory)
{
    const std::lock_guard<std::mutex> guard(FactoryLock());
    InstalledFactory() = std::move(factory);
}
