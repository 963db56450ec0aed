// The colour settings of a job file's image sets: read from the sets' "@ICM" streams when
// first asked for, changed in memory (a profile parked in a private temporary file), and
// written back by the save.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"
#include "document/jobfile/jobfilelog.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/subjects/colorprofilestreams.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/colormanagementsettings.h"

#include <QtEndian>

#include <array>
#include <vector>

namespace {

const QString kIcmStream = QStringLiteral("@ICM");
constexpr std::int32_t kProfileSpace = -2;
constexpr std::int32_t kImageSets[] = {kIndividualImages, kGroupImages};
// A profile without a byte is no profile.
constexpr HRESULT kInvalidProfile = HRESULT_FROM_WIN32(2011);

// The colour space at the start of an "@ICM" stream, and whether profile bytes follow it. A
// stream too short for the number, and -2 with no profile after it, count as no setting.
struct IcmHead {
    std::int32_t colorSpace = 0;
    bool profileFollows = false;
};

IcmHead ReadIcmHead(IStream* stream)
{
    std::array<char, 5> bytes{};
    ULONG read = 0;
    CHECK_HR(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read));
    IcmHead head;
    if (read < 4)
        return head;
    head.colorSpace = qFromLittleEndian<std::int32_t>(bytes.data());
    head.profileFollows = head.colorSpace == kProfileSpace && read == bytes.size();
    if (head.colorSpace == kProfileSpace && !head.profileFollows)
        head.colorSpace = 0;
    return head;
}

void SeekStream(IStream* stream, std::int64_t offset, DWORD origin)
{
    LARGE_INTEGER move;
    move.QuadPart = offset;
    CHECK_HR(stream->Seek(move, origin, nullptr));
}

// Reads the stream from where it stands to its end, a chunk at a time.
template <class Take>
void ReadStreamChunks(IStream* stream, Take take)
{
    std::vector<char> buffer(kColorProfileChunkSize);
    for (;;) {
        ULONG read = 0;
        CHECK_HR(stream->Read(buffer.data(), kColorProfileChunkSize, &read));
        if (read == 0 || !take(buffer.data(), read))
            return;
    }
}

// Reads the temporary file from its start, a chunk at a time; false when take stopped.
template <class Take>
bool ReadFileChunks(jobfile::ProfileTempFile& file, Take take)
{
    file.Rewind();
    std::vector<char> buffer(kColorProfileChunkSize);
    for (;;) {
        const qint64 read = file.Read(buffer.data(), kColorProfileChunkSize);
        if (read == 0)
            return true;
        if (!take(buffer.data(), static_cast<std::uint32_t>(read)))
            return false;
    }
}

} // namespace

CTheDocumentQZH::ColorProfileEntry& CTheDocumentQZH::GetColorProfileEntry(std::int32_t imageSet)
{
    return m_colorProfiles[imageSet];
}

std::int32_t CTheDocumentQZH::GetImageColorSpace(std::int32_t imageSet)
{
    ColorProfileEntry& entry = GetColorProfileEntry(imageSet);
    if (entry.state != ColorProfileEntry::kNotLoaded)
        return entry.colorSpace;
    {
        const std::lock_guard lock(m_imageDataLock);
        const QString setName = ImageSetStorageName(imageSet);
        if (jobfile::StorageExists(m_root.Get(), setName)) {
            const ComPtr<IStorage> set = OpenStorage(m_root.Get(), setName, false);
            if (jobfile::StreamExists(set.Get(), kIcmStream)) {
                entry.colorSpace = ReadIcmHead(OpenStream(set.Get(), kIcmStream, false).Get()).colorSpace;
                entry.state = ColorProfileEntry::kAsStored;
                return entry.colorSpace;
            }
        }
    }
    // Files of older programs kept the individual images' setting in the root.
    if (imageSet != kGroupImages && ImportRootColorProfile(entry))
        return entry.colorSpace;
    entry.colorSpace = 0;
    entry.state = ColorProfileEntry::kAsStored;
    return entry.colorSpace;
}

bool CTheDocumentQZH::ImportRootColorProfile(ColorProfileEntry& entry)
{
    if (!jobfile::StreamExists(m_root.Get(), kIcmStream))
        return false;
    const ComPtr<IStream> stream = OpenStream(m_root.Get(), kIcmStream, false);
    const IcmHead head = ReadIcmHead(stream.Get());
    std::unique_ptr<jobfile::ProfileTempFile> profile;
    if (head.profileFollows) {
        SeekStream(stream.Get(), 4, STREAM_SEEK_SET);
        profile = jobfile::ProfileTempFile::Create();
        ReadStreamChunks(stream.Get(), [&profile](const char* data, ULONG size) {
            profile->Write(data, size);
            return true;
        });
    }
    entry = ColorProfileEntry();
    entry.profile = std::move(profile);
    entry.colorSpace = head.colorSpace;
    entry.state = ColorProfileEntry::kChanged;
    return true;
}

bool CTheDocumentQZH::SetImageColorSpace(std::int32_t colorSpace, std::int32_t imageSet)
{
    return ApplyColorSpace(colorSpace, true, imageSet);
}

bool CTheDocumentQZH::ApplyColorSpace(std::int32_t colorSpace, bool markModified, std::int32_t imageSet)
{
    if (colorSpace == 0 || colorSpace == kProfileSpace)
        return false;
    ColorProfileEntry& entry = GetColorProfileEntry(imageSet);
    if (entry.state != ColorProfileEntry::kNotLoaded && entry.colorSpace == colorSpace)
        return true;
    ChangeColorProfileEntry(entry, colorSpace, nullptr, markModified);
    return true;
}

bool CTheDocumentQZH::SetColorProfile(ColorProfileStreamIn& source, std::int32_t imageSet)
{
    return ApplyColorProfile(source, true, imageSet);
}

bool CTheDocumentQZH::ApplyColorProfile(ColorProfileStreamIn& source, bool markModified, std::int32_t imageSet)
{
    // The file goes with the pointer whenever this returns or raises before the entry holds it.
    std::unique_ptr<jobfile::ProfileTempFile> profile = jobfile::ProfileTempFile::Create();
    const qint64 read
        = CopyColorProfile(source, [&profile](const char* data, std::uint32_t size) { profile->Write(data, size); });
    if (read < 0)
        return false;
    if (read == 0)
        throw CMyException(kInvalidProfile, "HRESULT_FROM_WIN32(2011L )", __FILE__, __LINE__);
    ChangeColorProfileEntry(GetColorProfileEntry(imageSet), kProfileSpace, std::move(profile), markModified);
    return true;
}

void CTheDocumentQZH::ChangeColorProfileEntry(ColorProfileEntry& entry, std::int32_t colorSpace,
    std::unique_ptr<jobfile::ProfileTempFile> profile, bool markModified)
{
    entry = ColorProfileEntry();
    entry.profile = std::move(profile);
    entry.colorSpace = colorSpace;
    entry.state = ColorProfileEntry::kChanged;
    if (markModified)
        SetModified();
    emit icmChanged();
}

bool CTheDocumentQZH::ReadImageColorProfile(ColorProfileStreamOut& sink, std::int32_t imageSet)
{
    ColorProfileEntry& entry = GetColorProfileEntry(imageSet);
    if (GetImageColorSpace(imageSet) != kProfileSpace)
        return false;
    const auto hand = [&sink](const char* data, std::uint32_t size) { return sink.Write(data, size); };
    // A profile still in its temporary file is read from there, also after a save: it holds
    // the same bytes, and it stays right should the save not have reached the file.
    if (entry.profile)
        return ReadFileChunks(*entry.profile, hand);
    if (entry.state != ColorProfileEntry::kAsStored)
        throw CMyException(E_UNEXPECTED, "E_UNEXPECTED", __FILE__, __LINE__);
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> set = OpenStorage(m_root.Get(), ImageSetStorageName(imageSet), false);
    const ComPtr<IStream> stream = OpenStream(set.Get(), kIcmStream, false);
    SeekStream(stream.Get(), 4, STREAM_SEEK_SET);
    bool handed = false;
    bool stopped = false;
    ReadStreamChunks(stream.Get(), [&](const char* data, ULONG size) {
        handed = true;
        stopped = !sink.Write(data, size);
        return !stopped;
    });
    return handed && !stopped;
}

void CTheDocumentQZH::InitColorProfiles(bool markModified, std::int32_t imageSet)
{
    const ColorManagementSettings& settings = GetColorManagementSettings();
    if (settings.BitmapSpace != kProfileSpace) {
        ApplyColorSpace(settings.BitmapSpace, markModified, imageSet);
        return;
    }
    StoreColorProfileFile(settings.BitmapSpaceFile, [&](ColorProfileStreamIn& source) {
        return ApplyColorProfile(source, markModified, imageSet);
    });
}

void CTheDocumentQZH::SaveColorProfile(std::int32_t imageSet)
{
    const auto found = m_colorProfiles.find(imageSet);
    if (found == m_colorProfiles.end() || found->second.state != ColorProfileEntry::kChanged)
        return;
    ColorProfileEntry& entry = found->second;
    const std::lock_guard lock(m_imageDataLock);
    const ComPtr<IStorage> set = OpenStorage(m_root.Get(), ImageSetStorageName(imageSet), true);
    try {
        const ComPtr<IStream> stream = OpenStream(set.Get(), kIcmStream, true);
        SeekStream(stream.Get(), 0, STREAM_SEEK_SET);
        const bool withProfile = entry.colorSpace == kProfileSpace && entry.profile;
        const std::int32_t stored = entry.colorSpace == kProfileSpace && !withProfile ? 0 : entry.colorSpace;
        std::array<char, 4> head{};
        qToLittleEndian(stored, head.data());
        CHECK_HR(stream->Write(head.data(), static_cast<ULONG>(head.size()), nullptr));
        if (withProfile) {
            ReadFileChunks(*entry.profile, [&stream](const char* data, std::uint32_t size) {
                CHECK_HR(stream->Write(data, size, nullptr));
                return true;
            });
        }
        // Cut where the new content ends: a longer earlier profile must not trail behind it.
        ULARGE_INTEGER end;
        CHECK_HR(stream->Seek(LARGE_INTEGER(), STREAM_SEEK_CUR, &end));
        CHECK_HR(stream->SetSize(end));
        // The set's own stream now answers for the individual images; an older file's root
        // copy would only contradict it.
        if (imageSet != kGroupImages) {
            if (const HRESULT hr = DestroyElement(m_root.Get(), kIcmStream); FAILED(hr) && hr != STG_E_FILENOTFOUND)
                throw CMyException(hr, "DestroyElement", __FILE__, __LINE__);
        }
    } catch (...) {
        if (const HRESULT hr = DestroyElement(set.Get(), kIcmStream); FAILED(hr))
            qCWarning(lcJobFile) << "cannot remove the half-written colour setting of image set" << imageSet << Qt::hex
                                 << static_cast<std::uint32_t>(hr);
        throw;
    }
}

void CTheDocumentQZH::SaveColorProfiles()
{
    for (const std::int32_t imageSet : kImageSets)
        SaveColorProfile(imageSet);
}

void CTheDocumentQZH::ColorProfilesCommitted()
{
    for (auto& item : m_colorProfiles) {
        if (item.second.state == ColorProfileEntry::kChanged)
            item.second.state = ColorProfileEntry::kAsStored;
    }
}

void CTheDocumentQZH::ResetColorProfiles()
{
    m_colorProfiles.clear();
}
