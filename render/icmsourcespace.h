#pragma once

#include <cstdint>
#include <memory>

class CTheDocument;
class ColorSpace;
class DocumentIcmCache;
class IUnknown;

namespace icm {
class LogicalColorSpace;
}

// In which colour space an item's pixels lie, as the colour transforms ask it while drawing.
// Made on the stack for one drawing operation.
class IcmSourceSpace {
public:
    virtual ~IcmSourceSpace();

    // The item's colour space; none when its pixels are to go to the device untransformed.
    virtual std::shared_ptr<ColorSpace> GetSpace(IUnknown* item) = 0;

    // Whether the item's space is the same as the given one; false when it has none. A null
    // space throws E_INVALIDARG.
    bool IsSpace(IUnknown* item, const ColorSpace* space);

protected:
    // An sRGB space of the source's own, made on first use.
    const std::shared_ptr<ColorSpace>& OwnSrgb();

private:
    std::shared_ptr<ColorSpace> m_srgb;
};

// The job's own space: that of the group images' set, whatever the item.
class DocSourceSpace : public IcmSourceSpace {
public:
    explicit DocSourceSpace(CTheDocument& document);
    std::shared_ptr<ColorSpace> GetSpace(IUnknown* item) override;

private:
    std::int32_t m_imageSet = -1;
    DocumentIcmCache* m_cache;
};

// The space of the image set the item's picture comes from, which the item names in its
// "_Tavik_IcmTransform" property; sRGB for an item that names none, and without a document.
class ImageSourceSpace : public IcmSourceSpace {
public:
    explicit ImageSourceSpace(CTheDocument* document);
    std::shared_ptr<ColorSpace> GetSpace(IUnknown* item) override;

private:
    DocumentIcmCache* m_cache = nullptr;
};

// Everything is sRGB.
class sRgbSourceSpace : public IcmSourceSpace {
public:
    std::shared_ptr<ColorSpace> GetSpace(IUnknown* item) override;
};

// The logical colour space of the item's space for the rendering intent of the colour
// settings; null when the item has none. It lives as long as the space does.
const icm::LogicalColorSpace* GetSourceHColorSpace(IcmSourceSpace& source, IUnknown* item);
