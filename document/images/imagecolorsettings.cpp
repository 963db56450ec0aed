#include "document/images/imagecolorsettings.h"

#include "document/images/imagerecord.h"

namespace {

// Images sharpen at full strength unless told otherwise, unlike the settings groups' own
// sharpen values.
constexpr std::int16_t kImageSharpenStrength = 100;

// The record keeps exactly the bytes written: a job database's records are all read when the
// job opens, and a granule of spare room in each of their two streams would hold megabytes
// that nothing writes to.
void Rewrite(ArchiveMemory& stream, const auto& write)
{
    ArchiveMemory written;
    write(written);
    stream.Replace(written.GetBuffer(), written.GetLength());
    stream.Seek(0, Archive::End);
}

} // namespace

ImageColorSettings::ImageColorSettings()
{
    sharpen.strength = kImageSharpenStrength;
}

bool ImageColorSettings::HasSettings() const
{
    return rotation != 0 || flipVertical || flipHorizontal || lut.HasTable() || sharpen.on;
}

ImageColorSettings GetImageColorSettings(const ImageRecord& record)
{
    ImageColorSettings settings;
    if ((record.Flags & ImageRecord::kHasColorSettings) == 0)
        return settings;
    settings.rotation = record.Orientation;
    settings.flipVertical = record.FlipVertical;
    settings.flipHorizontal = record.FlipHorizontal;
    // Read from copies, so that reading leaves the record's streams where they are.
    ArchiveMemory lut(record.LutStream);
    lut.Seek(0, Archive::Begin);
    ReadLutEntry(lut, settings.lut);
    ArchiveMemory sharpen(record.SharpenStream);
    sharpen.Seek(0, Archive::Begin);
    settings.sharpen.Read(sharpen);
    return settings;
}

void SetImageColorSettings(ImageRecord& record, const ImageColorSettings& settings)
{
    record.Flags |= ImageRecord::kHasColorSettings;
    record.Orientation = settings.rotation;
    record.FlipVertical = settings.flipVertical;
    record.FlipHorizontal = settings.flipHorizontal;
    Rewrite(record.LutStream, [&](Archive& archive) { WriteLutEntry(archive, settings.lut); });
    Rewrite(record.SharpenStream, [&](Archive& archive) { settings.sharpen.Write(archive); });
}
