#include "document/details/sourcekeytexts.h"

#include "document/details/infosourcesearch.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "foundation/files/pathtext.h"

#include <cmath>
#include <initializer_list>

namespace infosource {

namespace {

// As many digits as the count has; a negative precision for a set without images, whose
// numbers then go unpadded.
int DigitsOfCount(std::int32_t count)
{
    if (count <= 0)
        return -1;
    return static_cast<int>(std::log10(static_cast<float>(count))) + 1;
}

bool IsPrimaryImageKey(const QString& key)
{
    for (const char* name : {"imageno", "imageno0", "imagetag", "imagefilename", "imagepathfilename", "pose"})
        if (IsKey(key, name))
            return true;
    return false;
}

} // namespace

QString ImageKeyText(CTheDocument& document, const CObjectID& image, const QString& key)
{
    if (IsKey(key, "imageno"))
        return QString::number(document.GetImageNumber(image));
    if (IsKey(key, "imagetag"))
        return document.GetImageName(image, false);
    if (IsKey(key, "imagefilename"))
        return GetFileNameFromPath(document.GetImageName(image, true));
    if (IsKey(key, "imagepathfilename"))
        return document.GetImagePathFilename(image);
    return QString();
}

QString PrimaryImageKeyText(CTheDocument& document, const CObjectID& image, const QString& key)
{
    if (IsKey(key, "imageno0")) {
        const int digits = DigitsOfCount(document.GetImageCount(kIndividualImages));
        return QString::asprintf("%.*d", digits, document.GetImageNumber(image));
    }
    if (IsKey(key, "pose"))
        return document.GetImagePose(image).join(QLatin1String("; "));
    return ImageKeyText(document, image, key);
}

QString ObjectKeyText(CTheDocument& document, const CObjectRef& object, const QString& key,
                      const std::function<CObjectID()>& primaryImage)
{
    const QString everySet = QStringLiteral("*");
    if (IsKey(key, "order"))
        return document.IsDatabaseJob() ? document.GetOrdersText(object, everySet)
                                        : document.GetOrderSummary(object, everySet);
    if (IsKey(key, "retouch"))
        return document.GetRetouchPending(object) ? QStringLiteral("1") : QStringLiteral("0");
    if (!IsPrimaryImageKey(key))
        return QString();
    const CObjectID image = primaryImage();
    return image.isEmpty() ? QString() : PrimaryImageKeyText(document, image, key);
}

} // namespace infosource
