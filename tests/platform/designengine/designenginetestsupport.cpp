#include "designenginetestsupport.h"

#include "com/classregistry.h"
#include "designengine/designengine.h"
#include "designengine/graphicelements.h"
#include "designengine/pagestore.h"
#include "designengine/vectordrawing.h"
#include "imaging/engine.h"
#include "imaging/interfaces.h"
#include "imaging/streambytes.h"
#include "storage/hglobal.h"
#include "storage/interfaces.h"
#include "storage/storage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// Texts as UTF-8, the form the reader keeps from its next release on.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

namespace designenginetest {

void RegisterEngines()
{
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
}

ComPtr<IDesignPage> NewPage()
{
    return Make<IDesignPage>(CLSID_DesignPage, IID_IDesignPage);
}

ComPtr<IDesignElement> ElementOf(IUnknown* object)
{
    ComPtr<IDesignElement> element;
    EXPECT_EQ(object->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf())), S_OK);
    return element;
}

ComPtr<qyvImage::IImage> NewBitmap(int width, int height, QColor colour)
{
    QImage pixels(width, height, QImage::Format_RGB32);
    pixels.fill(colour);
    return BitmapOf(pixels);
}

ComPtr<qyvImage::IImage> BitmapOf(const QImage& pixels)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    auto bitmap = Make<qyvImage::IBitmapPersist>(qyvImage::CLSID_Image, qyvImage::IID_IBitmapPersist);
    EXPECT_EQ(bitmap->LoadFromMemory(png.constData(), std::size_t(png.size()), 0), S_OK);
    return ComPtr<qyvImage::IImage>(bitmap.Get());
}

ComPtr<IDesignElement> NewBitmapElement(int width, int height, QColor colour)
{
    auto graphic = Make<IBitmapGraphic>(CLSID_BitmapElement, IID_IBitmapGraphic);
    EXPECT_EQ(graphic->SetBitmap(NewBitmap(width, height, colour).Get()), S_OK);
    return ElementOf(graphic.Get());
}

ComPtr<IDesignElement> NewMetafileElement(const QByteArray& bytes)
{
    auto persist = Make<IVectorPersist>(CLSID_VectorDrawing, IID_IVectorPersist);
    ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(qyvImage::WriteAll(stream.Get(), bytes), S_OK);
    LARGE_INTEGER start{};
    EXPECT_EQ(stream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(persist->LoadFromStream(stream.Get(), 0), S_OK);
    ComPtr<IVectorDrawing> drawing;
    EXPECT_EQ(persist->QueryInterface(IID_IVectorDrawing, reinterpret_cast<void**>(drawing.ReleaseAndGetAddressOf())), S_OK);
    auto graphic = Make<IMetafileGraphic>(CLSID_MetafileElement, IID_IMetafileGraphic);
    EXPECT_EQ(graphic->SetMetafile(drawing.Get()), S_OK);
    return ElementOf(graphic.Get());
}

ComPtr<IDesignElement> StoredAndReopened(IDesignElement* element)
{
    constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ComPtr<IDesignPage> page = NewPage();
    EXPECT_EQ(page->AddChild(element, u"element", qyvImage::TQyvFrame{}), S_OK);
    QTemporaryDir folder;
    ComPtr<IStorage> root;
    EXPECT_EQ(StgCreateDocfile(folder.filePath("t.qxw").toStdU16String().c_str(), kCreate, root.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IStorage> images;
    EXPECT_EQ(root->CreateStorage(u"@Images", kCreate, images.ReleaseAndGetAddressOf()), S_OK);
    auto store = Make<IDesignPageStore>(CLSID_DesignPageStore, IID_IDesignPageStore);
    EXPECT_EQ(store->Attach(images.Get()), S_OK);
    EXPECT_EQ(store->Store(Name("Page").get(), page.Get(), 0), S_OK);
    ComPtr<IDesignPage> reopened;
    EXPECT_EQ(store->Open(Name("Page").get(), reopened.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDesignElement> child;
    if (reopened) {
        EXPECT_EQ(reopened->GetChild(Index(0).get(), child.ReleaseAndGetAddressOf()), S_OK);
    }
    return child;
}

QByteArray DataOf(IUnknown* element)
{
    ComPtr<IElementData> data;
    EXPECT_EQ(element->QueryInterface(IID_IElementData, reinterpret_cast<void**>(data.ReleaseAndGetAddressOf())), S_OK);
    QByteArray bytes;
    EXPECT_EQ(data->SaveData(&bytes), S_OK);
    return bytes;
}

QImage Drawn(IDesignElement* element, int width, int height, int margin)
{
    QImage pixels(width, height, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    EXPECT_EQ(element->Draw(&painter, QRectF(margin, margin, width - 2 * margin, height - 2 * margin)), S_OK);
    painter.end();
    return pixels;
}

std::string DecodedSymbol(IDesignElement* element, bool qrCode, bool extendedCode39)
{
    const QImage pixels = Drawn(element, 640, qrCode ? 320 : 160, 20).convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setTryCode39ExtendedMode(extendedCode39);
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(pixels.constBits(), pixels.width(), pixels.height(), ZXing::ImageFormat::Lum, int(pixels.bytesPerLine())),
        hints);
    return result.isValid() ? result.text() : std::string();
}

oleauto::Variant Index(std::int16_t index)
{
    return oleauto::Variant(index);
}

oleauto::Variant Name(const QString& name)
{
    return oleauto::Variant(name);
}

oleauto::Variant Object(IUnknown* object)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    value.punkVal = object;
    object->AddRef();
    return oleauto::Variant::Attach(value);
}

} // namespace designenginetest
