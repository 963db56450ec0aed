#include "print/output/printjobcolours.h"

#include "com/errorinfo.h"
#include "document/thedocument.h"
#include "foundation/archive/archive.h"
#include "foundation/graphics/colormanagementsettings.h"
#include "foundation/graphics/colorprofilepath.h"
#include "print/output/printoutputlog.h"
#include "win/win32error.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int32_t kProfileSpace = -2;
constexpr std::int32_t kIndividualSet = -2;
constexpr std::int32_t kGroupSet = -1;
constexpr qint64 kFileChunk = 128 * 1024;
constexpr qint64 kLargestProfileFile = 4 * 1024 * 1024;

// The profile's bytes go in after a length of 0, which is set once they are all written:
// the job hands its profile over in pieces of a size it does not tell first.
class ProfileWriter final : public CTheDocument::ColorProfileStreamOut {
public:
    explicit ProfileWriter(Archive& archive)
        : m_archive(archive)
        , m_lengthPos(archive.Seek(0, Archive::Current))
    {
        m_archive.Write32(std::uint32_t(0));
    }

    bool Write(const char* data, std::uint32_t size) override
    {
        m_archive.Write(data, size);
        m_length += size;
        return true;
    }

    void Finish()
    {
        const std::uint32_t end = m_archive.Seek(0, Archive::Current);
        m_archive.Seek(std::int32_t(m_lengthPos), Archive::Begin);
        m_archive.Write32(m_length);
        m_archive.Seek(std::int32_t(end), Archive::Begin);
    }

private:
    Archive& m_archive;
    std::uint32_t m_lengthPos;
    std::uint32_t m_length = 0;
};

void WriteJobProfile(Archive& archive, CTheDocument& document, std::int32_t imageSet)
{
    ProfileWriter writer(archive);
    if (!document.ReadImageColorProfile(writer, imageSet)) {
        qCWarning(lcPrintOutput) << "the job's profile of image set" << imageSet << "cannot be read";
        ThrowComError(E_FAIL);
    }
    writer.Finish();
}

void WriteFileProfile(Archive& archive, const QString& text)
{
    QString path;
    if (!ResolveColorProfilePath(text, path)) {
        qCWarning(lcPrintOutput) << "the bitmap profile" << text << "is in no colour folder";
        ThrowComError(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestProfileFile) {
        qCWarning(lcPrintOutput) << "the bitmap profile" << path << "cannot be opened or is larger than 4 MiB";
        ThrowComError(E_FAIL);
    }
    ProfileWriter writer(archive);
    std::vector<char> chunk(kFileChunk);
    qint64 total = 0;
    for (;;) {
        const qint64 read = file.read(chunk.data(), kFileChunk);
        if (read < 0 || total + read > kLargestProfileFile) {
            qCWarning(lcPrintOutput) << "the bitmap profile" << path << "cannot be read whole";
            ThrowComError(E_FAIL);
        }
        if (read == 0)
            break;
        writer.Write(chunk.data(), std::uint32_t(read));
        total += read;
    }
    writer.Finish();
}

void WriteEntry(Archive& archive, std::int32_t set, std::int32_t space, CTheDocument* document,
                std::int32_t profileSet)
{
    archive.Write32(set);
    archive.Write32(space);
    if (space != kProfileSpace)
        return;
    if (document)
        WriteJobProfile(archive, *document, profileSet);
    else
        WriteFileProfile(archive, GetColorManagementSettings().BitmapSpaceFile);
}

} // namespace

void WritePrintJobColours(Archive& archive, CTheDocument* document)
{
    const std::int32_t individual = document ? document->GetImageColorSpace(kIndividualSet) : 0;
    const std::int32_t group = document ? document->GetImageColorSpace(kGroupSet) : 0;
    if (individual == 0 && group == 0) {
        archive.Write32(std::uint32_t(1));
        WriteEntry(archive, 0, GetColorManagementSettings().BitmapSpace, nullptr, 0);
    } else if (group == 0) {
        archive.Write32(std::uint32_t(1));
        WriteEntry(archive, 0, individual, document, kIndividualSet);
    } else if (individual == 0) {
        archive.Write32(std::uint32_t(1));
        WriteEntry(archive, 0, group, document, kGroupSet);
    } else {
        archive.Write32(std::uint32_t(2));
        WriteEntry(archive, kIndividualSet, individual, document, kIndividualSet);
        WriteEntry(archive, kGroupSet, group, document, kGroupSet);
    }
}
