/*
 * Packs dragged image ids into a byte array and unpacks them again, under a MIME type made from a
 * clipboard format name. Writer and reader must keep the same field order, since the bytes carry
 * no tags. The reader hands out its result only after the last check has passed.
 */
#include "images/imageidsdragdata.h"

#include "foundation/archive/archivememory.h"
#include "images/imageslog.h"
#include "shell/controls/clipboardformat.h"

#include <cstdint>

QString ImageIdsMimeType()
{
    return ClipboardFormatMimeType(QStringLiteral("vq_qel_ImageIDs"));
}

QByteArray WriteImageIdsDragData(const ImageIdsDragData& data)
{
    ArchiveMemory archive;
    CObjectID::Write(archive, data.scope);
    archive.Write32(static_cast<std::uint32_t>(data.images.size()));
    for (const CObjectID& image : data.images)
        CObjectID::Write(archive, image);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

std::optional<ImageIdsDragData> ReadImageIdsDragData(const QByteArray& bytes)
{
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    ImageIdsDragData data;
    try {
        CObjectID::Read(archive, data.scope);
        std::uint32_t count = 0;
        archive.Read32(count);
        // The list grows by one id at a time and nothing is reserved from count, so a count far
        // beyond the data ends in the exception as soon as the bytes run out.
        for (std::uint32_t i = 0; i < count; ++i) {
            CObjectID image;
            CObjectID::Read(archive, image);
            data.images.push_back(image);
        }
    } catch (const Archive::Exception& error) {
        qCWarning(lcImages) << "Dragged image ids refused:" << error.what();
        return std::nullopt;
    }
    char extra = 0;
    // A count of 2 followed by three ids leaves bytes behind, and this read then returns 1 instead
    // of 0.
    if (archive.Read(&extra, 1) != 0) {
        qCWarning(lcImages) << "Dragged image ids refused: the data holds more than its count";
        return std::nullopt;
    }
    if (data.images.empty()) {
        qCWarning(lcImages) << "Dragged image ids refused: they name no image";
        return std::nullopt;
    }
    return data;
}
