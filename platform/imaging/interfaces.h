#pragma once

#include "com/unknown.h"
#include "oleauto/variant.h"
#include "storage/interfaces.h"

#include <cstddef>
#include <cstdint>

// The imaging engine: image objects that hold one picture each (decoded pixels of 8-bit grey,
// 24-bit colour or 32-bit colour with alpha), made by class id (CLSID_Image, see
// RegisterImagingEngine) and used through the interfaces below. One object answers IImage,
// IBitmapPersist and ILookupTable, and those of imaging/processinginterfaces.h. Objects are used on the thread that made them; their
// reference counts may be touched from any thread.
//
// Failures every call may give: E_POINTER for a null pointer argument, E_INVALIDARG for a
// value outside what the call takes, E_UNEXPECTED for a call that needs a picture on an image
// without one, E_OUTOFMEMORY when the pixels cannot be allocated, and
// E_CANNOT_OPEN_IMAGE_FILE when the encoded bytes the picture was loaded from cannot be
// decoded (see LoadFromFile).
namespace qyvImage {

class IBitmapProcess;

// Bit depths. A call's bit-depth argument takes one of these, or 0 for the picture's own.
constexpr std::int32_t kBitsGrey = 8;
constexpr std::int32_t kBitsColour = 24;
constexpr std::int32_t kBitsAlpha = 32;

// Format codes of the save calls.
// A JPEG file. The quality argument is the JPEG quality plus one (81 gives quality 80, 101
// and above give 100); 0 or less means the standard quality 90. A picture with alpha loses
// it (composed onto white).
constexpr std::int32_t kFormatJpeg = 10;
// A lossless PNG file; the quality argument is not used.
constexpr std::int32_t kFormatLossless = 17;
// A TIFF file, lossless for colour and grey pictures; alpha is kept, but the colours of
// translucent pixels may come back changed. The quality argument is not used.
constexpr std::int32_t kFormatTiff = 3;
// The picture kept as it is: the bytes it was loaded from, while its pixels are still
// theirs, and otherwise a lossless PNG file at its own bit depth (alpha kept). Neither the
// bit-depth nor the quality argument is used.
constexpr std::int32_t kFormatAsIs = 75;
// An uncompressed Windows bitmap file; the quality argument is not used.
constexpr std::int32_t kFormatBmp = 6;
// An uncompressed true-colour TARGA file (alpha kept, grey written as colour); the quality
// argument is not used. TARGA files carry no resolution.
constexpr std::int32_t kFormatTarga = 4;
// A ZSoft PCX file, run-length packed, colour or grey (alpha composed onto white); the
// quality argument is not used.
constexpr std::int32_t kFormatPcx = 1;
// An Apple QuickDraw picture (PICT) file, colour or grey (alpha composed onto white); the
// quality argument is not used.
constexpr std::int32_t kFormatPict = 56;

// The output settings and their dialogs speak of JPEG quality in levels 0 to 4 (the print
// settings' "BitmapQuality", which starts at 2), where the save calls above take the JPEG
// quality plus one. The levels give the JPEG qualities 50, 75, 90 (the standard quality),
// 95 and 100; a level below 0 counts as 0 and one above 4 as 4. The quality argument of
// kFormatJpeg for a level.
std::int32_t JpegQualityArgumentOfLevel(std::int32_t level);

// The mode of IImage::Process: the lines go through the process's IBitmapProcessRaster part.
constexpr std::int32_t kProcessRasterLines = 1;

// Saving is deterministic: the same picture saved with the same arguments gives the same
// bytes, so that digests of saved pictures identify them.

class IImage : public IUnknown {
public:
    // Empties the image: no picture, 0 × 0 pixels. option must be 0.
    virtual HRESULT Initialise(std::int32_t option) = 0;

    // Size in pixels; 0 while there is no picture.
    virtual HRESULT GetWidth(std::int32_t* width) = 0;
    virtual HRESULT GetHeight(std::int32_t* height) = 0;
    // 8, 24 or 32; 0 while there is no picture.
    virtual HRESULT GetBitDepth(std::int32_t* bits) = 0;
    // Whether the picture has an alpha channel (bit depth 32). Such a picture is best saved
    // with kFormatAsIs, which keeps its transparency, rather than as a JPEG.
    virtual HRESULT HasAlpha(VARIANT_BOOL* alpha) = 0;

    // Makes this image hold a copy of source's picture, its loaded bytes included; a source
    // without a picture empties this image. E_INVALIDARG for an image of another engine.
    virtual HRESULT Copy(IImage* source) = 0;

    // Resize the picture to width × height (each at least 1) at bits (0: keep its own).
    // The draft resize is the fast one: a picture of a format that can be decoded straight to
    // a smaller size (JPEG) whose pixels were not needed yet is decoded so; other pictures
    // are sampled without filtering. The full resize resamples all pixels, for the best
    // picture. Resizing to the picture's own size and depth changes nothing.
    virtual HRESULT ResizeDraft(std::int32_t width, std::int32_t height, std::int32_t bits) = 0;
    virtual HRESULT Resize(std::int32_t width, std::int32_t height, std::int32_t bits) = 0;

    // Loads the picture of a file (JPEG, PNG, BMP, TIFF, GIF and the other formats the
    // installed image readers know; the first picture of a file that holds several) at bits
    // (0: as the file has it). E_CANNOT_FIND_IMAGE_FILE for a file that does not exist,
    // E_CANNOT_OPEN_IMAGE_FILE for one that cannot be read or is no picture; on any failure
    // the image is left without a picture. Readers recover what they can of pixel data that
    // is damaged or cut short. A JPEG is decoded only when its pixels are first needed (its
    // header is read at once), so a call that then finds it undecodable fails with
    // E_CANNOT_OPEN_IMAGE_FILE.
    virtual HRESULT LoadFromFile(const char16_t* path, std::int32_t bits) = 0;
    // Writes the picture to the file path (replacing it only once all bytes are written) in
    // the format code at bits and quality (see the format codes). STG_E_ACCESSDENIED when
    // the file cannot be made, STG_E_WRITEFAULT when it cannot be written.
    virtual HRESULT SaveToFile(const char16_t* path, std::int32_t format, std::int32_t bits,
                               std::int32_t quality) = 0;

    // Runs process over every line of the picture (mode must be kProcessRasterLines). In order: the raster part is queried, asked for its line
    // order, pixel layout and line access, BeginProcess is called, every line is handed to
    // ProcessLine, and EndProcess is called (also after a line failed). The first failure of
    // the process is returned; E_INVALIDARG for a layout, order or access the engine does not
    // know, or a picture too wide for a raster line (over 65 535 bytes).
    virtual HRESULT Process(IBitmapProcess* process, std::int32_t mode) = 0;

    // Rotates clockwise by turn, given as a fraction of a revolution (0.25 = 90°; a negative
    // value rotates anticlockwise). Multiples of a quarter turn are exact pixel moves, and odd
    // ones swap width and height; other angles keep the size, resample, and paint the
    // uncovered area white (IImageRotate lets a caller pick the colour).
    virtual HRESULT Rotate(float turn) = 0;

    // Keys the picture by a colour: hue is the key colour's hue as a fraction of the colour
    // circle (a negative one keys nothing and leaves the picture as it is), hueRange how far
    // a pixel's hue may lie from it to be cleared and hueSoftness over how much farther the
    // key fades out, both fractions of the circle; pixels of less saturation than
    // minSaturation or less brightness than minValue (both 0..1) are never cleared. The
    // keyed picture has alpha (bit depth 32).
    virtual HRESULT SetSimpleKey(float hue, float hueRange, float hueSoftness, float minSaturation, float minValue) = 0;

protected:
    ~IImage() override = default;
};

// The image's persistence on streams and memory.
class IBitmapPersist : public IImage {
public:
    // Load a picture from the bytes from the stream's seek pointer to its end, or from a
    // block of memory, as LoadFromFile does from a file (E_CANNOT_OPEN_IMAGE_FILE for bytes
    // that are no picture, also for none); a failing stream read is returned as it is.
    virtual HRESULT LoadFromStream(IStream* stream, std::int32_t bits) = 0;
    virtual HRESULT LoadFromMemory(const void* data, std::size_t size, std::int32_t bits) = 0;
    // Writes the picture at the stream's seek pointer, as SaveToFile does to a file; a
    // failing stream write is returned as it is, a short one as STG_E_MEDIUMFULL.
    virtual HRESULT SaveToStream(IStream* stream, std::int32_t format, std::int32_t bits,
                                 std::int32_t quality) = 0;

protected:
    ~IBitmapPersist() override = default;
};

// Colour correction through a look-up table.
class ILookupTable : public IUnknown {
public:
    // table: VT_ARRAY | VT_UI1, a two-dimensional byte array of 256 (first dimension) by 4
    // (second dimension), the 256 bytes of curve k contiguous. Curve 0 (the common curve) is
    // applied to every channel, then curves 1, 2 and 3 to red, green and blue; a grey
    // picture takes the common curve only; alpha is left alone.
    virtual HRESULT ApplyLut(const VARIANT& table) = 0;

protected:
    ~ILookupTable() override = default;
};

// A bitmap process: an object of the program that the engine runs over the lines of a
// picture (IImage::Process). The same object answers IBitmapProcessRaster.
class IBitmapProcess : public IUnknown {
public:
    // The process's name for display; a new BSTR the caller frees.
    virtual HRESULT GetName(BSTR* name) = 0;
    // A property of the process by number, for display and diagnostics.
    virtual HRESULT GetProperty(std::int16_t index, VARIANT* value) = 0;
    // Called before the first line and after the last.
    virtual HRESULT BeginProcess() = 0;
    virtual HRESULT EndProcess() = 0;

protected:
    ~IBitmapProcess() override = default;
};

// Byte offsets of the red, green and blue values inside the 3 bytes of a pixel; {2, 1, 0}
// asks for the bytes in the order blue, green, red.
struct RasterLayout {
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
};

// Line order (GetLineOrder) and line access (GetLineAccess) values.
constexpr std::int32_t kLinesTopDown = 0;
constexpr std::int32_t kLinesBottomUp = 1;
constexpr std::int32_t kLineReadWrite = 0;
constexpr std::int32_t kLineReadOnly = 1;

// The line-by-line part of a bitmap process.
class IBitmapProcessRaster : public IUnknown {
public:
    // kLinesTopDown (the top line first) or kLinesBottomUp.
    virtual HRESULT GetLineOrder(std::int32_t* order) = 0;
    virtual HRESULT GetPixelLayout(RasterLayout* layout) = 0;
    // kLineReadWrite: what the process leaves in a line becomes the picture's pixels
    // (alpha is kept; a grey picture takes the grey value of each pixel); kLineReadOnly:
    // the lines are only read.
    virtual HRESULT GetLineAccess(std::int32_t* access) = 0;
    // One line of the picture: line is its row (0 the top one), raster a raster line (see
    // imaging/rasterline.h) of 3 bytes per pixel in the process's layout.
    virtual HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) = 0;

protected:
    ~IBitmapProcessRaster() override = default;
};

constexpr CLSID CLSID_Image = {0xA572BAD2, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IImage = {0xA572BAD3, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBitmapPersist = {0x916CFD04, 0x2A0A, 0x11D3, {0xBD, 0x11, 0x00, 0x60, 0x8C, 0x84, 0xC0, 0x60}};
constexpr IID IID_ILookupTable = {0x916CFD00, 0x2A0A, 0x11D3, {0xBD, 0x11, 0x00, 0x60, 0x8C, 0x84, 0xC0, 0x60}};
constexpr IID IID_IBitmapProcess = {0xB9221BD0, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};
constexpr IID IID_IBitmapProcessRaster = {0xB9221BD2, 0xE936, 0x11D0, {0xB5, 0xD8, 0xA0, 0x33, 0x2E, 0x90, 0x21, 0x4F}};

} // namespace qyvImage
