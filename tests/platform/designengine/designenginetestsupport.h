#pragma once

#include "com/classregistry.h"
#include "designengine/designpage.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace designenginetest {

// Registers the imaging and design engines once.
void RegisterEngines();

// A new object of the class, asked for the interface.
template <class Interface>
ComPtr<Interface> Make(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())),
              S_OK);
    return object;
}

// The object's interface (a failed test when it has none).
template <class Interface> ComPtr<Interface> As(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf())), S_OK);
    return answer;
}

ComPtr<IDesignPage> NewPage();
ComPtr<IDesignElement> ElementOf(IUnknown* object);
// A width × height picture of one colour.
ComPtr<qyvImage::IImage> NewBitmap(int width, int height, QColor colour);
// A picture of the imaging engine with those pixels (a grey one stays grey).
ComPtr<qyvImage::IImage> BitmapOf(const QImage& pixels);
// A bitmap element holding a width × height picture of one colour.
ComPtr<IDesignElement> NewBitmapElement(int width, int height, QColor colour);
// A metafile element holding the bytes (kept whole by the vector drawing).
ComPtr<IDesignElement> NewMetafileElement(const QByteArray& bytes);
// The element as a page holding it, stored in a template's "@Images" and opened again,
// gives it back.
ComPtr<IDesignElement> StoredAndReopened(IDesignElement* element);
// Everything the element stores, the means of comparing two elements whole.
QByteArray DataOf(IUnknown* element);

// The element drawn into a white picture, its frame inset by margin pixels.
QImage Drawn(IDesignElement* element, int width, int height, int margin);
// The text a barcode reader decodes from what a barcode (or QR code) element draws; empty
// when it finds no symbol.
std::string DecodedSymbol(IDesignElement* element, bool qrCode, bool extendedCode39);

oleauto::Variant Index(std::int16_t index);
oleauto::Variant Name(const QString& name);
oleauto::Variant Object(IUnknown* object);

} // namespace designenginetest
