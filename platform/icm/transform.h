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
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Converts the image in place; it is first brought to 32-bit ARGB when it is in another format.
    void Apply(QImage& image) const;

private:
    explicit Transform(void* handle);
    void* m_handle;
};

} // namespace icm
