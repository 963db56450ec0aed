/*
 * Turns a colour space record into a profile and a rendering intent. Create checks the record,
 * then either opens the named file through locate or scales the fixed-point numbers for a
 * calibrated RGB profile.
 */
#include "icm/logcolorspace.h"

#include "icm/icmlog.h"

namespace icm {

namespace {

Intent IntentOf(std::int32_t gamutMatch)
{
    switch (gamutMatch) {
    case kLcsGmBusiness:
        return Intent::Saturation;
    case kLcsGmGraphics:
        return Intent::RelativeColorimetric;
    case kLcsGmAbsColorimetric:
        return Intent::AbsoluteColorimetric;
    // Takes kLcsGmImages as well as unknown codes.
    default:
        return Intent::Perceptual;
    }
}

QString FileNameOf(const LogColorSpace& record)
{
    // A name may fill all 260 units with no terminating zero, so the array's size also ends the
    // search.
    std::size_t length = 0;
    while (length < record.fileName.size() && record.fileName[length] != 0)
        ++length;
    return QString::fromUtf16(record.fileName.data(), static_cast<int>(length));
}

} // namespace

LogicalColorSpace::LogicalColorSpace(std::unique_ptr<Profile> profile, Intent intent)
    : m_profile(std::move(profile))
    , m_intent(intent)
{
}

std::unique_ptr<LogicalColorSpace> LogicalColorSpace::Create(const LogColorSpace& record,
    const std::function<QString(const QString&)>& locate)
{
    if (record.signature != kLcsSignature || record.type != kLcsCalibratedRgb) {
        qCWarning(lcIcm) << "a colour space record of signature" << Qt::hex << record.signature << "and type"
                         << record.type << "is not one this layer makes";
        return nullptr;
    }
    std::unique_ptr<Profile> profile;
    const QString name = FileNameOf(record);
    // A file name wins: the end points and gammas are then not read, though the intent still comes
    // from the record.
    if (!name.isEmpty()) {
        const QString path = locate(name);
        if (path.isEmpty()) {
            qCWarning(lcIcm) << "no colour profile file for the colour space" << name;
            return nullptr;
        }
        profile = Profile::FromFile(path);
    } else {
        CalibratedRgb space;
        // In 2.30 fixed point 0x40000000 is 1.0 and 0x20000000 is 0.5.
        for (std::size_t i = 0; i < record.endPoints.size(); ++i)
            space.endPoints[i] = record.endPoints[i] / double(1 << 30);
        // In 16.16 fixed point 0x10000 is 1.0 and 0x23333 is about 2.2.
        space.gammas = {record.gammaRed / 65536.0, record.gammaGreen / 65536.0, record.gammaBlue / 65536.0};
        profile = Profile::FromCalibratedRgb(space);
    }
    if (!profile)
        return nullptr;
    return std::unique_ptr<LogicalColorSpace>(new LogicalColorSpace(std::move(profile), IntentOf(record.intent)));
}

} // namespace icm
