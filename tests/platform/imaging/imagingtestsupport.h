#pragma once

#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace imagingtest {

using Line = std::vector<std::uint8_t>;
using Lines = std::vector<Line>;

// The interface iid of an object; fails the test when the object does not offer it.
template <class Interface>
ComPtr<Interface> Ask(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> result;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf())), S_OK);
    return result;
}

// A new image object, made by class id as the program makes them.
ComPtr<qyvImage::IBitmapPersist> NewImage();

// A picture with a different colour at every pixel, so that a moved, lost or swapped pixel shows.
QImage Pattern(int width, int height, QImage::Format format = QImage::Format_RGB32);
// A smooth picture of unique colours, which lossy encodings keep close.
QImage Gradient(int width, int height);
// The picture encoded by Qt's writer in a format ("png", "jpeg", "bmp", "tiff").
QByteArray Encoded(const QImage& picture, const char* format, int quality = -1);

// An image loaded from encoded bytes; fails the test when it does not load.
ComPtr<qyvImage::IBitmapPersist> ImageOf(const QByteArray& bytes, int bits = 0);

// Width, height and bit depth of an image.
struct Shape {
    int width;
    int height;
    int bits;
    bool operator==(const Shape&) const = default;
};
Shape ShapeOf(qyvImage::IImage* image);
void PrintTo(const Shape& shape, std::ostream* out);

// The image saved into a memory stream; empty when the save fails (the test fails too).
QByteArray Saved(qyvImage::IBitmapPersist* image, int format, int bits = 0, int quality = -1);

// The pixel bytes of every line, top line first, as a process with the layout receives them.
Lines LinesOf(qyvImage::IImage* image, qyvImage::RasterLayout layout = {2, 1, 0});
// The lines an image of picture should deliver in the layout blue, green, red.
Lines ExpectedLines(const QImage& picture);
// The mean difference of the bytes of two sets of lines of equal shape.
double MeanDifference(const Lines& a, const Lines& b);

// A folder of its own for each test.
class TempFolder {
public:
    std::u16string Path(const QString& name) const;
    QString PathText(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// A bitmap process of the test: it records what it receives and hands every line to an
// optional function that may change it.
class LineProcess final : public qyvImage::IBitmapProcess, public qyvImage::IBitmapProcessRaster {
public:
    using LineFunction = std::function<HRESULT(int line, std::uint8_t* pixels, std::uint16_t count)>;

    struct Settings {
        std::int32_t order = qyvImage::kLinesTopDown;
        qyvImage::RasterLayout layout{2, 1, 0};
        std::int32_t access = qyvImage::kLineReadWrite;
        bool offersRaster = true;
    };

    static ComPtr<LineProcess> Make(Settings settings, LineFunction onLine = {});

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetName(BSTR* name) override;
    HRESULT GetProperty(std::int16_t index, VARIANT* value) override;
    HRESULT BeginProcess() override;
    HRESULT EndProcess() override;

    HRESULT GetLineOrder(std::int32_t* order) override;
    HRESULT GetPixelLayout(qyvImage::RasterLayout* layout) override;
    HRESULT GetLineAccess(std::int32_t* access) override;
    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

    // What arrived: the line numbers in order of arrival, each line's count and bytes as
    // received, and how often the process was begun and ended.
    std::vector<int> lineNumbers;
    std::vector<std::uint16_t> counts;
    Lines received;
    int begun = 0;
    int ended = 0;

    // The process as the engine takes it.
    qyvImage::IBitmapProcess* Process() { return this; }

private:
    LineProcess(Settings settings, LineFunction onLine);
    ~LineProcess() override = default;

    Settings m_settings;
    LineFunction m_onLine;
    std::atomic<std::uint32_t> m_references{1};
};

} // namespace imagingtest
