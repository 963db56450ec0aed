#include "document/images/imagesliststream.h"

#include "document/details/details.h"
#include "document/images/imageslist.h"
#include "foundation/archive/archive.h"
#include "foundation/text/isodatetime.h"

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

// The two directions of the stream. The record's layout is told once (RecordFields below)
// and each field goes through the same call of the reader or the writer.
class FieldReader {
public:
    explicit FieldReader(Archive& archive)
        : m_archive(archive)
    {
    }

    void operator()(double& value) { m_archive.Read64(value); }
    void operator()(std::int16_t& value) { m_archive.Read16(value); }
    void operator()(std::int32_t& value) { m_archive.Read32(value); }
    void operator()(QString& text) { m_archive.ReadString(text); }
    void operator()(QByteArray& bytes) { m_archive.ReadByteArray(bytes); }
    void operator()(CObjectID& id) { CObjectID::Read(m_archive, id); }
    void operator()(CColorCorrection& correction) { correction.Read(m_archive); }
    void operator()(DetailValues& values) { ReadDetailValues(m_archive, values); }
    void operator()(ImageChromaKey& key) { ReadImageChromaKey(m_archive, key); }
    void Flag(bool& flag)
    {
        std::uint8_t byte = 0;
        m_archive.Read8(byte);
        flag = byte != 0;
    }
    // The byte says whether face detection has run.
    void FacesStored(bool& noFaceControls)
    {
        bool stored = false;
        Flag(stored);
        noFaceControls = !stored;
    }
    void Reserved()
    {
        std::uint32_t reserved = 0;
        m_archive.Read32(reserved);
    }
    void operator()(ImageCropScale& crop)
    {
        if ((m_archive.ReadWord() >> 8) != 1)
            throw Archive::BadSchema(__FILE__, __LINE__);
        m_archive.Read64(crop.CropX);
        m_archive.Read64(crop.CropY);
        m_archive.Read64(crop.Scale);
        crop.HasTrim = false;
        crop.TrimX = 1;
        crop.TrimY = 1;
    }
    void operator()(ArchiveMemory& stream)
    {
        QByteArray bytes;
        m_archive.ReadByteArray(bytes);
        stream.Replace(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    }
    void Extras(DetailFields& fields, DetailValues& values)
    {
        CDetails extras;
        ReadDetails(m_archive, extras);
        fields = extras.Fields;
        values = extras.Values;
    }
    void operator()(MarkPosition& mark)
    {
        bool present = false;
        Flag(present);
        mark = MarkPosition();
        if (present) {
            m_archive.Read64(mark.Value);
            mark.Unset = false;
        }
    }
    void operator()(ImageViewCrops& views)
    {
        std::uint32_t count = 0;
        m_archive.Read32(count);
        views.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            CObjectID view;
            ImageCropScale crop;
            (*this)(view);
            (*this)(crop);
            views.insert(view, crop);
        }
    }
    // The version-8 stamp's texts are not this form's; they are dropped.
    void Stamp(CreatedStamp& stamp, std::int16_t version)
    {
        bool present = false;
        Flag(present);
        if (!present)
            return;
        QString at;
        QString by;
        m_archive.ReadString(at);
        m_archive.ReadString(by);
        if (version < kStamp)
            return;
        stamp.Empty = false;
        stamp.CreatedAt = DateTimeFromIsoText(at);
        stamp.CreatedBy = by;
    }
    void Landmarks(FaceLandmarks& landmarks)
    {
        std::uint16_t count = 0;
        m_archive.Read16(count);
        if (count != kLandmarkCount)
            throw Archive::BadSchema(__FILE__, __LINE__);
        QList<QPointF> points;
        for (int i = 0; i < kLandmarkCount; ++i) {
            double x = 0.0;
            double y = 0.0;
            m_archive.Read64(x);
            m_archive.Read64(y);
            points.append(QPointF(x, y));
        }
        landmarks = Face::fromPointList(points);
    }
    void operator()(EyeEstimate& eye)
    {
        double number = 0.0;
        m_archive.Read64(number);
        eye = UnfoldEye(number);
    }
    template <class Faces> void List(QList<Face>& faces, const Faces& each)
    {
        std::uint32_t count = 0;
        m_archive.Read32(count);
        faces.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            Face face;
            each(*this, face);
            faces.append(face);
        }
    }

private:
    Archive& m_archive;
};

class FieldWriter {
public:
    explicit FieldWriter(Archive& archive)
        : m_archive(archive)
    {
    }

    void operator()(double value) { m_archive.Write64(value); }
    void operator()(std::int16_t value) { m_archive.Write16(value); }
    void operator()(std::int32_t value) { m_archive.Write32(value); }
    void operator()(const QString& text) { m_archive.WriteString(text); }
    void operator()(const QByteArray& bytes) { m_archive.WriteByteArray(bytes); }
    void operator()(const CObjectID& id) { CObjectID::Write(m_archive, id); }
    void operator()(const CColorCorrection& correction) { correction.Write(m_archive); }
    void operator()(const DetailValues& values) { WriteDetailValues(m_archive, values); }
    void operator()(const ImageChromaKey& key) { WriteImageChromaKey(m_archive, key); }
    void Flag(bool flag) { m_archive.Write8(static_cast<std::uint8_t>(flag ? 1 : 0)); }
    void FacesStored(bool noFaceControls) { Flag(!noFaceControls); }
    void Reserved() { m_archive.Write32(std::uint32_t{0}); }
    void operator()(const ImageCropScale& crop)
    {
        m_archive.WriteWord(kCropSchema);
        m_archive.Write64(crop.CropX);
        m_archive.Write64(crop.CropY);
        m_archive.Write64(crop.Scale);
    }
    void operator()(const ArchiveMemory& stream)
    {
        m_archive.Write32(stream.GetLength());
        if (stream.GetLength() != 0)
            m_archive.Write(stream.GetBuffer(), stream.GetLength());
    }
    void Extras(const DetailFields& fields, const DetailValues& values)
    {
        WriteDetails(m_archive, CDetails(fields, values));
    }
    void operator()(const MarkPosition& mark)
    {
        Flag(!mark.Unset);
        if (!mark.Unset)
            m_archive.Write64(mark.Value);
    }
    void operator()(const ImageViewCrops& views)
    {
        m_archive.Write32(static_cast<std::uint32_t>(views.size()));
        for (auto view = views.cbegin(); view != views.cend(); ++view) {
            (*this)(view.key());
            (*this)(view.value());
        }
    }
    // Only the current form is written; no record is written as version 8.
    void Stamp(const CreatedStamp& stamp, std::int16_t /*version*/)
    {
        Flag(true);
        m_archive.WriteString(stamp.CreatedAt.toString(Qt::ISODate));
        m_archive.WriteString(stamp.CreatedBy);
    }
    void Landmarks(const FaceLandmarks& landmarks)
    {
        m_archive.Write16(kLandmarkCount);
        for (const QPointF& point : Face::toPointList(landmarks)) {
            m_archive.Write64(point.x());
            m_archive.Write64(point.y());
        }
    }
    void operator()(const EyeEstimate& eye) { m_archive.Write64(FoldEye(eye)); }
    template <class Faces> void List(const QList<Face>& faces, const Faces& each)
    {
        m_archive.Write32(static_cast<std::uint32_t>(faces.size()));
        for (const Face& face : faces)
            each(*this, face);
    }

private:
    Archive& m_archive;
};

template <class Fields, class FaceRecord> void FaceFields(Fields& fields, FaceRecord& face)
{
    fields(face.captureX);
    fields(face.captureY);
    fields(face.captureCX);
    fields(face.captureCY);
    fields(face.templateType);
    fields(face.templateValue);
    fields.Landmarks(face.landmarks);
    fields(face.pitch);
    fields(face.yaw);
    fields(face.roll);
    fields(face.leftEye);
    fields(face.rightEye);
}

// Fields 2 to 31 of the record, in their order, for the record's version.
template <class Fields, class Record> void RecordFields(Fields& fields, Record& record, bool groupSet, std::int16_t version)
{
    fields(record.ImageID);
    fields.Reserved();
    fields(record.Number);
    fields(record.FilePath);
    fields(record.Crop);
    fields(record.ColorCorrection);
    fields(record.Flags);
    fields.Reserved();
    if (groupSet)
        fields(record.AuxText);
    fields(record.Details);
    fields.Extras(record.ExtraFields, record.ExtraValues);
    if (HasColorSettings(record)) {
        fields(record.Orientation);
        fields.Flag(record.FlipVertical);
        fields.Flag(record.FlipHorizontal);
        fields(record.LutStream);
        fields(record.SharpenStream);
    }
    if (version >= kChromaKey)
        fields(record.ChromaKey);
    if (version >= kRotation)
        fields(record.Rotate);
    if (version >= kKey)
        fields(record.ImageKey);
    if (version >= kViews)
        fields(record.Views);
    if (version >= kMarks) {
        fields(record.Marks.Head);
        fields(record.Marks.Feet);
        fields(record.Marks.Navel);
    }
    if (version >= kMask) {
        fields(record.MaskFilePath);
        fields(record.Mask.Auto);
        fields(record.Mask.Black);
        fields(record.Mask.White);
        fields(record.Mask.CropX);
        fields(record.Mask.CropY);
        fields(record.Mask.Scale);
        fields(record.Mask.Rotate);
        fields(record.Mask.Blur);
    }
    if (version >= kOldStamp)
        fields.Stamp(record.Created, version);
    if (version >= kFaces) {
        fields.FacesStored(record.NoFaceControls);
        fields.List(record.FaceList, [](Fields& each, auto& face) { FaceFields(each, face); });
    }
}

} // namespace

void ReadImageRecord(Archive& archive, ImageRecord& record, bool groupSet)
{
    const auto version = static_cast<std::int16_t>(archive.ReadWord());
    if (!IsKnownVersion(version))
        throw Archive::BadSchema(__FILE__, __LINE__);
    FieldReader reader(archive);
    RecordFields(reader, record, groupSet, version);
    // Every record read has a stamp; one stored without gets an empty one.
    if (record.Created.Empty)
        record.Created = CreatedStamp{false, QDateTime(), QString()};
    record.ImageID.replace(QLatin1Char('|'), QLatin1Char('/'));
}

void WriteImageRecord(Archive& archive, const ImageRecord& record, bool groupSet)
{
    const std::int16_t version = VersionFor(record);
    archive.WriteWord(static_cast<std::uint16_t>(version));
    FieldWriter writer(archive);
    RecordFields(writer, record, groupSet, version);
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
        list.Add(std::move(record), kind);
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
