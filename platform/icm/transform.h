#pragma once

#include <cstdint>
#include <memory>

class QImage;

namespace icm {

class Profile;

// Rendering intents, with the numbers the ICC gives them.
enum class Intent : std::uint32_t { Perceptual = 0, RelativeColorimetric = 1, Saturation = 2, AbsoluteColorimetric = 3 };

// A conversion of 8-bit RGB pixels from one profile's space into another's. Both profiles must
// be RGB; the alpha channel passes unchanged.
class Transform {
public:
    // None, logged, when the engine cannot link the two profiles.
    static std::unique_ptr<Transform> Create(const Profile& source, const Profile& target, Intent intent);
    // For drawing: the engine keeps no last-pixel cache, so that the stripes of one image convert
    // on all cores at once. With a proof profile the result shows the colours as the proof device
    // reproduces them (proofIntent maps into its space). None, logged, when the engine cannot
    // link the profiles.
    static std::unique_ptr<Transform> CreateForDrawing(const Profile& source, const Profile& target,
        const Profile* proof, Intent intent, Intent proofIntent);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Converts the image in place; it is first brought to 32-bit ARGB when it is in another format.
    void Apply(QImage& image) const;
    // The pixels converted into a new image, in stripes of lines on all cores; only for
    // transforms made for drawing.
    QImage ConvertedInStripes(const QImage& pixels) const;

private:
    explicit Transform(void* handle);
    void* m_handle;
};

} // namespace icm
