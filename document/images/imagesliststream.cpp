#include "document/images/imagesliststream.h"

#include "document/details/details.h"
#include "document/images/imageslist.h"
#include "foundation/archive/archive.h"

#include <QDateTime>

#include <array>

namespace {

constexpr std::uint16_t kListSchema = 0x0100;
constexpr std::uint16_t kCropSchema = 0x0100;
constexpr std::uint16_t kLandmarkCount = 21;

// The record versions, each adding what its writer may need.
enum RecordVersion : std::int16_t {
    kPlain = 0x0100,
    kChromaKey = 0x0200,
    kRotation = 0x0300,
    kKey = 0x0400,
    kViews = 0x0500,
    kMarks = 0x0600,
    kMask = 0x0700,
    kOldStamp = 0x0800,
    kStamp = 0x0900,
    kFaces = 0x0A00,
};

bool HasColorSettings(const ImageRecord& record)
{
    return (record.Flags & ImageRecord::kHasColorSettings) != 0;
}

// Whether the chroma key needs its record: the engine's only by its settings text, the
// built-in key by anything that differs from a new key's.
bool ChromaKeyDiffers(const ImageChromaKey& key)
{
    if (key.kind == ImageChromaKey::kEngineProfile)
        return !key.profile.empty();
    const ImageChromaKey defaults;
    return key.isOn != defaults.isOn || key.kind != defaults.kind || key.opaque != defaults.opaque
        || key.garbage != defaults.garbage || key.keyColor != defaults.keyColor
        || key.keyHueOffset != defaults.keyHueOffset || key.angleA != defaults.angleA
        || key.angleB != defaults.angleB || key.thresholdA != defaults.thresholdA
        || key.thresholdB != defaults.thresholdB;
}

bool HasAnyMark(const ImageMarks& marks)
{
    return !marks.Head.Unset || !marks.Feet.Unset || !marks.Navel.Unset;
}

std::int16_t VersionFor(const ImageRecord& record)
{
    if (!record.FaceList.isEmpty())
        return kFaces;
    if (!record.Created.Empty)
        return kStamp;
    if (!record.MaskFilePath.isEmpty())
        return kMask;
    if (HasAnyMark(record.Marks))
        return kMarks;
    if (!record.Views.isEmpty())
        return kViews;
    if (!record.ImageKey.isEmpty())
        return kKey;
    if (record.Rotate != 0)
        return kRotation;
    if (ChromaKeyDiffers(record.ChromaKey))
        return kChromaKey;
    return kPlain;
}

bool IsKnownVersion(std::int16_t version)
{
    if ((static_cast<std::uint16_t>(version) >> 8) == 1)
        return true;
    return version >= kChromaKey && version <= kFaces && (version & 0xFF) == 0;
}

void ReadCrop(Archive& archive, ImageCropScale& crop)
{
    if ((archive.ReadWord() >> 8) != 1)
        throw Archive::BadSchema(__FILE__, __LINE__);
    archive.Read64(crop.CropX);
    archive.Read64(crop.CropY);
    archive.Read64(crop.Scale);
    crop.HasTrim = false;
    crop.TrimX = 1;
    crop.TrimY = 1;
}

void WriteCrop(Archive& archive, const ImageCropScale& crop)
{
    archive.WriteWord(kCropSchema);
    archive.Write64(crop.CropX);
    archive.Write64(crop.CropY);
    archive.Write64(crop.Scale);
}

void ReadStreamBytes(Archive& archive, ArchiveMemory& stream)
{
    QByteArray bytes;
    archive.ReadByteArray(bytes);
    stream.Clear();
    stream.Write(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    stream.Seek(0, Archive::Begin);
}

void WriteStreamBytes(Archive& archive, const ArchiveMemory& stream)
{
    archive.Write32(stream.GetLength());
    if (stream.GetLength() != 0)
        archive.Write(stream.GetBuffer(), stream.GetLength());
}

void ReadMark(Archive& archive, MarkPosition& mark)
{
    std::uint8_t present = 0;
    archive.Read8(present);
    mark = MarkPosition();
    if (present != 0) {
        archive.Read64(mark.Value);
        mark.Unset = false;
    }
}

void WriteMark(Archive& archive, const MarkPosition& mark)
{
    archive.Write8(static_cast<std::uint8_t>(mark.Unset ? 0 : 1));
    if (!mark.Unset)
        archive.Write64(mark.Value);
}

// An eye estimate folded into one signed number: the score of an open eye, its negation
// otherwise.
double FoldEye(const EyeEstimate& eye)
{
    return eye.state == 1 ? eye.score : -eye.score;
}

EyeEstimate UnfoldEye(double number)
{
    EyeEstimate eye;
    eye.state = number >= 0.0 ? 1 : 0;
    eye.score = number >= 0.0 ? number : -number;
    return eye;
}

void ReadFace(Archive& archive, Face& face)
{
    archive.Read64(face.captureX);
    archive.Read64(face.captureY);
    archive.Read64(face.captureCX);
    archive.Read64(face.captureCY);
    std::uint32_t templateType = 0;
    archive.Read32(templateType);
    face.templateType = static_cast<std::int32_t>(templateType);
    archive.ReadByteArray(face.templateValue);
    std::uint16_t count = 0;
    archive.Read16(count);
    if (count != kLandmarkCount)
        throw Archive::BadSchema(__FILE__, __LINE__);
    QList<QPointF> points;
    for (int i = 0; i < kLandmarkCount; ++i) {
        double x = 0.0;
        double y = 0.0;
        archive.Read64(x);
        archive.Read64(y);
        points.append(QPointF(x, y));
    }
    face.landmarks = Face::fromPointList(points);
    archive.Read64(face.pitch);
    archive.Read64(face.yaw);
    archive.Read64(face.roll);
    double eye = 0.0;
    archive.Read64(eye);
    face.leftEye = UnfoldEye(eye);
    archive.Read64(eye);
    face.rightEye = UnfoldEye(eye);
}

void WriteFace(Archive& archive, const Face& face)
{
    archive.Write64(face.captureX);
    archive.Write64(face.captureY);
    archive.Write64(face.captureCX);
    archive.Write64(face.captureCY);
    archive.Write32(static_cast<std::uint32_t>(face.templateType));
    archive.WriteByteArray(face.templateValue);
    archive.Write16(kLandmarkCount);
    for (const QPointF& point : Face::toPointList(face.landmarks)) {
        archive.Write64(point.x());
        archive.Write64(point.y());
    }
    archive.Write64(face.pitch);
    archive.Write64(face.yaw);
    archive.Write64(face.roll);
    archive.Write64(FoldEye(face.leftEye));
    archive.Write64(FoldEye(face.rightEye));
}

void ReadMask(Archive& archive, ImageRecord& record)
{
    archive.ReadString(record.MaskFilePath);
    archive.Read16(record.Mask.Auto);
    archive.Read16(record.Mask.Black);
    archive.Read16(record.Mask.White);
    archive.Read64(record.Mask.CropX);
    archive.Read64(record.Mask.CropY);
    archive.Read64(record.Mask.Scale);
    archive.Read64(record.Mask.Rotate);
    archive.Read64(record.Mask.Blur);
}

void WriteMask(Archive& archive, const ImageRecord& record)
{
    archive.WriteString(record.MaskFilePath);
    archive.Write16(record.Mask.Auto);
    archive.Write16(record.Mask.Black);
    archive.Write16(record.Mask.White);
    archive.Write64(record.Mask.CropX);
    archive.Write64(record.Mask.CropY);
    archive.Write64(record.Mask.Scale);
    archive.Write64(record.Mask.Rotate);
    archive.Write64(record.Mask.Blur);
}

void ReadColorSettings(Archive& archive, ImageRecord& record)
{
    std::uint32_t orientation = 0;
    archive.Read32(orientation);
    record.Orientation = static_cast<std::int32_t>(orientation);
    std::uint8_t flip = 0;
    archive.Read8(flip);
    record.FlipVertical = flip != 0;
    archive.Read8(flip);
    record.FlipHorizontal = flip != 0;
    ReadStreamBytes(archive, record.LutStream);
    ReadStreamBytes(archive, record.SharpenStream);
}

void WriteColorSettings(Archive& archive, const ImageRecord& record)
{
    archive.Write32(static_cast<std::uint32_t>(record.Orientation));
    archive.Write8(static_cast<std::uint8_t>(record.FlipVertical ? 1 : 0));
    archive.Write8(static_cast<std::uint8_t>(record.FlipHorizontal ? 1 : 0));
    WriteStreamBytes(archive, record.LutStream);
    WriteStreamBytes(archive, record.SharpenStream);
}

void ReadViews(Archive& archive, ImageRecord& record)
{
    std::uint32_t count = 0;
    archive.Read32(count);
    record.Views.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        CObjectID view;
        CObjectID::Read(archive, view);
        ImageCropScale crop;
        ReadCrop(archive, crop);
        record.Views.insert(view, crop);
    }
}

void WriteViews(Archive& archive, const ImageRecord& record)
{
    archive.Write32(static_cast<std::uint32_t>(record.Views.size()));
    for (auto view = record.Views.cbegin(); view != record.Views.cend(); ++view) {
        CObjectID::Write(archive, view.key());
        WriteCrop(archive, view.value());
    }
}

void ReadStamp(Archive& archive, std::int16_t version, CreatedStamp& stamp)
{
    std::uint8_t present = 0;
    archive.Read8(present);
    if (present == 0)
        return;
    QString at;
    QString by;
    archive.ReadString(at);
    archive.ReadString(by);
    // The version-8 stamp's texts are not this form's; they are dropped.
    if (version < kStamp)
        return;
    stamp.Empty = false;
    stamp.CreatedAt = QDateTime::fromString(at, Qt::ISODate);
    stamp.CreatedBy = by;
}

void ReadFaces(Archive& archive, ImageRecord& record)
{
    std::uint8_t stored = 0;
    archive.Read8(stored);
    record.NoFaceControls = stored == 0;
    std::uint32_t count = 0;
    archive.Read32(count);
    record.FaceList.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Face face;
        ReadFace(archive, face);
        record.FaceList.append(face);
    }
}

void WriteFaces(Archive& archive, const ImageRecord& record)
{
    archive.Write8(static_cast<std::uint8_t>(record.NoFaceControls ? 0 : 1));
    archive.Write32(static_cast<std::uint32_t>(record.FaceList.size()));
    for (const Face& face : record.FaceList)
        WriteFace(archive, face);
}

} // namespace

void ReadImageRecord(Archive& archive, ImageRecord& record, bool groupSet)
{
    const auto version = static_cast<std::int16_t>(archive.ReadWord());
    if (!IsKnownVersion(version))
        throw Archive::BadSchema(__FILE__, __LINE__);
    CObjectID::Read(archive, record.ImageID);
    std::uint32_t reserved = 0;
    archive.Read32(reserved);
    archive.Read32(record.Number);
    archive.ReadString(record.FilePath);
    ReadCrop(archive, record.Crop);
    record.ColorCorrection.Read(archive);
    archive.Read32(record.Flags);
    archive.Read32(reserved);
    if (groupSet)
        archive.ReadString(record.AuxText);
    ReadDetailValues(archive, record.Details);
    CDetails extras;
    ReadDetails(archive, extras);
    record.ExtraFields = extras.Fields;
    record.ExtraValues = extras.Values;
    if (HasColorSettings(record))
        ReadColorSettings(archive, record);
    if (version >= kChromaKey)
        ReadImageChromaKey(archive, record.ChromaKey);
    if (version >= kRotation)
        archive.Read32(record.Rotate);
    if (version >= kKey)
        archive.ReadString(record.ImageKey);
    if (version >= kViews)
        ReadViews(archive, record);
    if (version >= kMarks) {
        ReadMark(archive, record.Marks.Head);
        ReadMark(archive, record.Marks.Feet);
        ReadMark(archive, record.Marks.Navel);
    }
    if (version >= kMask)
        ReadMask(archive, record);
    if (version >= kOldStamp)
        ReadStamp(archive, version, record.Created);
    if (version >= kFaces)
        ReadFaces(archive, record);
    // Every record read has a stamp; one stored without gets an empty one.
    if (record.Created.Empty) {
        record.Created.Empty = false;
        record.Created.CreatedAt = QDateTime();
        record.Created.CreatedBy.clear();
    }
    record.ImageID.replace(QLatin1Char('|'), QLatin1Char('/'));
}

void WriteImageRecord(Archive& archive, const ImageRecord& record, bool groupSet)
{
    const std::int16_t version = VersionFor(record);
    archive.WriteWord(static_cast<std::uint16_t>(version));
    CObjectID::Write(archive, record.ImageID);
    archive.Write32(std::uint32_t{0});
    archive.Write32(record.Number);
    archive.WriteString(record.FilePath);
    WriteCrop(archive, record.Crop);
    record.ColorCorrection.Write(archive);
    archive.Write32(record.Flags);
    archive.Write32(std::uint32_t{0});
    if (groupSet)
        archive.WriteString(record.AuxText);
    WriteDetailValues(archive, record.Details);
    WriteDetails(archive, CDetails(record.ExtraFields, record.ExtraValues));
    if (HasColorSettings(record))
        WriteColorSettings(archive, record);
    if (version >= kChromaKey)
        WriteImageChromaKey(archive, record.ChromaKey);
    if (version >= kRotation)
        archive.Write32(record.Rotate);
    if (version >= kKey)
        archive.WriteString(record.ImageKey);
    if (version >= kViews)
        WriteViews(archive, record);
    if (version >= kMarks) {
        WriteMark(archive, record.Marks.Head);
        WriteMark(archive, record.Marks.Feet);
        WriteMark(archive, record.Marks.Navel);
    }
    if (version >= kMask)
        WriteMask(archive, record);
    if (version >= kStamp) {
        archive.Write8(std::uint8_t{1});
        archive.WriteString(record.Created.CreatedAt.toString(Qt::ISODate));
        archive.WriteString(record.Created.CreatedBy);
    }
    if (version >= kFaces)
        WriteFaces(archive, record);
}

void ReadImagesList(Archive& archive, CImagesList& list, bool groupSet, std::int32_t kind)
{
    if ((archive.ReadWord() >> 8) != 1)
        throw Archive::BadSchema(__FILE__, __LINE__);
    list.Reset();
    std::uint32_t reserved = 0;
    archive.Read32(reserved);
    archive.Read32(reserved);
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        ImageRecord record;
        ReadImageRecord(archive, record, groupSet);
        list.Add(record, kind);
    }
}

void WriteImagesList(Archive& archive, const CImagesList& list, bool groupSet, std::int32_t kind)
{
    archive.WriteWord(kListSchema);
    archive.Write32(std::uint32_t{0});
    archive.Write32(std::uint32_t{0});
    const std::int32_t count = list.GetCount(kind);
    archive.Write32(static_cast<std::uint32_t>(count));
    for (std::int32_t position = 0; position < count; ++position)
        WriteImageRecord(archive, list.GetAt(position, kind), groupSet);
}
