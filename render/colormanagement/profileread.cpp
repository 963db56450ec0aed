/*
 * Reads the texts that name a profile and sorts the outcome into a result the pages can act on.
 * The path is resolved and the file opened, then a reader walks it while noting whether the header
 * was turned down. That note separates a profile of an unwanted kind from one that could not be
 * read.
 */
#include "render/colormanagement/profileread.h"

#include "render/iccdescriptions.h"
#include "render/renderlog.h"

#include "foundation/graphics/colorprofilepath.h"

namespace {

// Notes whether the header was refused: the walk then ends at once, before any tag.
class HeaderWatch final : public iccReadDesc {
public:
    using iccReadDesc::iccReadDesc;
    int Header(const std::uint8_t* header) override
    {
        const int answer = iccReadDesc::Header(header);
        // The answer is only recorded and then passed on, so the walk goes as it would without the
        // watch.
        refused = answer != qyv::IccOk;
        return answer;
    }
    bool refused = false;
};

} // namespace

ProfileReadResult ReadProfileLine(const QString& path, std::vector<std::uint32_t> deviceClasses,
                                  std::vector<std::uint32_t> dataSpaces, bool lenient, ProfileTexts& texts)
{
    texts = {};
    QString resolved;
    iccFileReader file;
    // Stays at this value when the file is not found or not opened, which then shares the handling
    // of a failed read below.
    int result = qyv::IccReadError;
    if (ResolveColorProfilePath(path, resolved) && file.Open(resolved)) {
        HeaderWatch reader(lenient ? std::vector<std::uint32_t>() : std::move(deviceClasses),
            lenient ? std::vector<std::uint32_t>() : std::move(dataSpaces));
        result = ReadIccProfile(file, qyv::IccHostByteOrder, reader);
        texts = reader.Texts();
        // Tested before the result, so a refusal is reported as one whatever code the walk ended
        // with.
        if (reader.refused)
            return kProfileRefused;
    } else {
        qCWarning(lcRender) << "the colour profile" << path << "is in no colour folder or cannot be opened";
    }
    if (result >= 0)
        return kProfileRead;
    qCWarning(lcRender) << "the colour profile" << path << "cannot be read:" << result;
    // Drops what was gathered before the walk failed, so a damaged file gives no partial set.
    texts = {};
    if (lenient)
        return kProfileRead;
    return result == qyv::IccBadData || result == qyv::IccNotAProfile ? kProfileInvalid : kProfileUnreadable;
}

QString ResolvedProfilePath(const QString& path)
{
    QString resolved;
    ResolveColorProfilePath(path, resolved);
    return resolved;
}

QString RelativeProfilePath(const QString& path)
{
    QString relative = path;
    if (!MakeColorProfilePathRelative(relative))
        qCWarning(lcRender) << "the profile path" << path << "is not a valid path";
    return relative;
}
