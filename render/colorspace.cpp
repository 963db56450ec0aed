/*
 * Compares colour spaces and turns them into logical colour spaces of the colour layer. The flags
 * in the shared data say which fields count, and both the comparison and the conversion branch on
 * them. A request for a handle goes from the intent's slot to CreateHColorSpace, which has
 * MakeLogColorSpace fill a record and creates the space from it. Each slot is filled once and then
 * reused.
 */
#include "render/colorspace.h"

#include "render/colorprofile.h"
#include "render/renderlog.h"
#include "render/standardcolorspaces.h"

#include "foundation/errors/myexception.h"
#include "foundation/graphics/colorprofilepath.h"
#include "win/win32error.h"

#include <algorithm>
#include <cstring>

namespace {

[[noreturn]] void Throw(HRESULT hr, const char* code, const char* file, int line)
{
    qCWarning(lcRender) << "colour space:" << code;
    throw CMyException(hr, code, file, line);
}

// A macro so that #hr logs the code as it is written, such as E_INVALIDARG, and the file and line
// are those of the place of use.
#define THROW_COLOR_SPACE(hr) Throw(hr, #hr, __FILE__, __LINE__)

bool Has(const ColorSpace::Data& data, std::uint8_t flag)
{
    return (data.flags & flag) != 0;
}

bool HasProfile(const ColorSpace::Data& data)
{
    // Both parts are tested because Description follows the pointer without a check of its own.
    return Has(data, ColorSpace::Data::kProfile) && data.profile;
}

const QString& Description(const ColorSpace::Data& data)
{
    return data.profile->GetDescriptions()[0];
}

// A built-in space and a profile are the same when the profile is described as the space is
// known.
bool Matches(const ColorSpace::Data& standard, const ColorSpace::Data& profile)
{
    return StandardColorSpaceMatches(standard.index).contains(Description(profile), Qt::CaseInsensitive);
}

// The intent's gamut-matching code in the record; 0 for a number that is no intent.
std::int32_t GamutMatchOf(std::int32_t intent)
{
    // These are the ICC intent numbers: 0 perceptual, 1 relative colorimetric, 2 saturation, 3
    // absolute colorimetric. The record has its own codes for them, so the number cannot be stored
    // directly.
    switch (intent) {
    case 0:
        return icm::kLcsGmImages;
    case 1:
        return icm::kLcsGmGraphics;
    case 2:
        return icm::kLcsGmBusiness;
    case 3:
        return icm::kLcsGmAbsColorimetric;
    default:
        return 0;
    }
}

} // namespace

bool ColorSpace::Data::Equals(const Data& other) const
{
    // Spares one and the same object the reading of descriptions, which may throw.
    if (this == &other)
        return true;
    // The index settles it when both have one: 1 against 2 is unequal without a look at the
    // calibration values.
    if (Has(*this, kIndexed) && Has(other, kIndexed))
        return index == other.index;
    if (Has(*this, kCalibrated) && Has(other, kCalibrated)) {
        // Bit for bit: two spaces computed the same way are the same, whatever rounding gave.
        return std::memcmp(gammas.data(), other.gammas.data(), sizeof gammas) == 0
            && std::memcmp(endPoints.data(), other.endPoints.data(), sizeof endPoints) == 0;
    }
    if (HasProfile(*this) && HasProfile(other))
        return Description(*this).compare(Description(other), Qt::CaseInsensitive) == 0;
    // In a mixed pair Matches wants the built-in space first, so the reverse case below swaps the
    // arguments.
    if (Has(*this, kIndexed) && HasProfile(other))
        return Matches(*this, other);
    if (HasProfile(*this) && Has(other, kIndexed))
        return Matches(other, *this);
    return false;
}

ColorSpace::ColorSpace(std::shared_ptr<const Data> data)
    : m_data(std::move(data))
{
}

ColorSpace::~ColorSpace() = default;

const icm::LogicalColorSpace* ColorSpace::GetHColorSpace(std::int32_t intent)
{
    // Checked before the cast, which would turn a negative intent into a huge index.
    if (intent < 0 || intent >= static_cast<std::int32_t>(m_handles.size()))
        THROW_COLOR_SPACE(E_INVALIDARG);
    // A reference to the slot, so the assignment below is what keeps the space. If creation
    // throws, the slot stays empty and a later call tries again. The returned pointer belongs to
    // this object.
    std::unique_ptr<icm::LogicalColorSpace>& handle = m_handles[static_cast<std::size_t>(intent)];
    if (!handle)
        handle = CreateHColorSpace(*m_data, intent);
    return handle.get();
}

std::shared_ptr<ColorSpace> StandardColorSpace(std::int32_t index)
{
    std::shared_ptr<const ColorSpace::Data> data = StandardColorSpaceData(index);
    if (!data)
        THROW_COLOR_SPACE(E_INVALIDARG);
    return std::make_shared<ColorSpace>(std::move(data));
}

std::shared_ptr<ColorSpace> ColorSpaceFromProfile(std::shared_ptr<ColorProfile> profile)
{
    if (!profile)
        THROW_COLOR_SPACE(E_INVALIDARG);
    auto data = std::make_shared<ColorSpace::Data>();
    // With this flag alone, MakeLogColorSpace uses the profile's name, and index keeps its 0.
    data->flags = ColorSpace::Data::kProfile;
    data->profile = std::move(profile);
    return std::make_shared<ColorSpace>(std::move(data));
}

icm::LogColorSpace MakeLogColorSpace(const ColorSpace::Data& data, std::int32_t intent)
{
    icm::LogColorSpace record;
    record.signature = icm::kLcsSignature;
    record.version = icm::kLcsVersion;
    record.size = sizeof record;
    record.type = icm::kLcsCalibratedRgb;
    record.intent = GamutMatchOf(intent);
    // Calibration values win over a profile should the data carry both.
    if (Has(data, ColorSpace::Data::kCalibrated)) {
        // Fixed point with 30 fraction bits: 0.5 becomes 536870912. The cast cuts off what is left
        // rather than rounding.
        for (std::size_t i = 0; i < data.endPoints.size(); ++i)
            record.endPoints[i] = static_cast<std::int32_t>(double(data.endPoints[i]) * double(1 << 30));
        // Fixed point with 16 fraction bits: a gamma of 2.2 becomes 144179.
        record.gammaRed = static_cast<std::uint32_t>(double(data.gammas[0]) * 65536.0);
        record.gammaGreen = static_cast<std::uint32_t>(double(data.gammas[1]) * 65536.0);
        record.gammaBlue = static_cast<std::uint32_t>(double(data.gammas[2]) * 65536.0);
    } else if (HasProfile(data)) {
        const QString& name = data.profile->GetName();
        // A name exactly as long as the array is refused too, which leaves room for a closing
        // zero. The size counts UTF-16 units, the same units the copy below moves.
        if (static_cast<std::size_t>(name.size()) >= record.fileName.size()) {
            qCWarning(lcRender) << "the colour profile name is too long for a colour space:" << name;
            Throw(HRESULT_FROM_WIN32(ERROR_INVALID_NAME), "ERROR_INVALID_NAME", __FILE__, __LINE__);
        }
        std::copy(name.utf16(), name.utf16() + name.size(), record.fileName.begin());
    } else {
        THROW_COLOR_SPACE(E_UNEXPECTED);
    }
    return record;
}

std::unique_ptr<icm::LogicalColorSpace> CreateHColorSpace(const ColorSpace::Data& data, std::int32_t intent)
{
    const icm::LogColorSpace record = MakeLogColorSpace(data, intent);
    // The record carries only the profile's name, so this callback finds the file for it; an empty
    // string reports that no folder has it.
    std::unique_ptr<icm::LogicalColorSpace> space = icm::LogicalColorSpace::Create(record, [](const QString& name) {
        QString path;
        return ResolveColorProfilePath(name, path) ? path : QString();
    });
    if (!space) {
        // Creation reports failure only as null, so the error is chosen by what the space was made
        // from.
        const DWORD error = Has(data, ColorSpace::Data::kCalibrated) ? ERROR_INVALID_PARAMETER : ERROR_PROFILE_NOT_FOUND;
        Throw(HRESULT_FROM_WIN32(error), "CreateColorSpace", __FILE__, __LINE__);
    }
    return space;
}
