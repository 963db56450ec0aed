/*
 * Creates the engine objects that the editors' tests and the host window work on, and catches
 * message boxes during a test. RegisterEngines has to run first, because the factories create
 * their elements by class id through NewElement and then fill them through the interfaces that Ask
 * returns. The factories use those interfaces without checking them, so a missing registration
 * would surface there. ShownBoxes is independent of the elements: it replaces the process's
 * message presenter for its lifetime and puts the former one back.
 */
#include "editorstestsupport.h"

#include "com/classregistry.h"
#include "designengine/designengine.h"
#include "designengine/textelements.h"
#include "designengine/toneprocesses.h"
#include "imaging/engine.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"

#include <QBuffer>
#include <QImage>

namespace designeditorstest {

void RegisterEngines()
{
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
}

ComPtr<IDesignElement> NewElement(REFCLSID clsid)
{
    ComPtr<IDesignElement> element;
    // The result code is dropped, so a class that can't be created shows as a null pointer.
    CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()));
    return element;
}

ComPtr<IDesignElement> NewSepia(std::uint16_t hue, float gamma, float contrast)
{
    ComPtr<IDesignElement> process = NewElement(CLSID_SepiaProcess);
    // The hue and the correction factors belong to two interfaces of the same object.
    Ask<ISepiaProcess>(process.Get(), IID_ISepiaProcess)->PutHue(hue);
    const auto tone = Ask<ISepiaTone>(process.Get(), IID_ISepiaTone);
    tone->PutDensityGamma(gamma);
    tone->PutContrastFactor(contrast);
    return process;
}

ComPtr<IDesignElement> NewSepiaHole(std::uint16_t hue)
{
    ComPtr<IDesignElement> hole = NewElement(CLSID_HoleElement);
    QImage picture(48, 36, QImage::Format_RGB32);
    // A test picture with a different hue in each column and rows that get brighter downwards. The
    // last column has hue 47 * 7 = 329 and the last row value 90 + 35 * 4 = 230, below the limit
    // of 255.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x * 7) % 360, 160, 90 + y * 4));
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The picture is encoded to PNG in memory, since the image object loads from encoded bytes;
    // this way no file is needed.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                     reinterpret_cast<void**>(bitmap.ReleaseAndGetAddressOf()));
    bitmap->LoadFromMemory(png.constData(), std::size_t(png.size()), 0);
    Ask<IImageHolder>(hole.Get(), IID_IImageHolder)->PutImage(Ask<qyvImage::IImage>(bitmap.Get(), qyvImage::IID_IImage).Get());
    Ask<IProcessHolder>(hole.Get(), IID_IProcessHolder)->PutProcess(NewSepia(hue, 1.0f, 0.0f).Get());
    return hole;
}

ComPtr<IDesignElement> NewLabeledHolder(const QString& label)
{
    ComPtr<IDesignElement> holder = NewElement(CLSID_LabeledHolderElement);
    const auto labeled = Ask<ILabeledHolder>(holder.Get(), IID_ILabeledHolder);
    labeled->PutLabel(oleauto::Variant(label).get());
    // No length is passed, so this relies on utf16() giving a zero-terminated string.
    labeled->PutName(reinterpret_cast<const char16_t*>(label.utf16()));
    return holder;
}

ComPtr<IDesignElement> NewFountain(float angle, std::uint32_t from, std::uint32_t to, float opacity)
{
    ComPtr<IDesignElement> fill = NewElement(CLSID_FillElement);
    const auto fillElement = Ask<IFillElement>(fill.Get(), IID_IFillElement);
    fillElement->PutType(kFillFountain);
    fillElement->PutAngle(angle);
    fillElement->PutColours(from, to);
    fillElement->PutOpacity(opacity);
    return fill;
}

ComPtr<IDesignElement> NewBarcode(std::int32_t symbology, const QString& text)
{
    ComPtr<IDesignElement> code = NewElement(CLSID_BarcodeElement);
    const auto barcode = Ask<IBarcodeElement>(code.Get(), IID_IBarcodeElement);
    barcode->PutSymbology(symbology);
    barcode->PutText(reinterpret_cast<const char16_t*>(text.utf16()));
    return code;
}

ComPtr<IDesignElement> NewQrCode(const QString& text)
{
    ComPtr<IDesignElement> code = NewElement(CLSID_QrCodeElement);
    Ask<IQrCodeElement>(code.Get(), IID_IQrCodeElement)->PutText(reinterpret_cast<const char16_t*>(text.utf16()));
    return code;
}

ComPtr<IDesignElement> NewText(const QString& text)
{
    ComPtr<IDesignElement> element = NewElement(CLSID_DesignTextObject);
    const auto frame = Ask<IDesignTextFrame>(element.Get(), IID_IDesignTextFrame);
    frame->SetText(reinterpret_cast<const char16_t*>(text.utf16()), std::int32_t(text.size()));
    qyvImage::TextParaFormat centred;
    centred.mask = qyvImage::kTextParaAlignment;
    centred.alignment = 1;
    // The range 0, -1 stands for the whole text, and the mask limits the change to the alignment.
    frame->SetParaFormat(0, -1, centred);
    frame->SetFitToFrame(VARIANT_TRUE);
    frame->SetVerticalAlignment(kTextMiddle);
    return element;
}

// Installing the presenter returns the former one, which is kept for the destructor. The lambda
// holds this object's address, which is why the class can't be copied, and it appends to m_texts,
// which must stay declared before m_previous so that it exists by then.
ShownBoxes::ShownBoxes()
    : m_previous(SetMessagePresenter([this](const UserMessage& message) {
        m_texts.append(message.text);
        return QMessageBox::Ok;
    }))
{
}

// Restores what was there at construction, so nested instances have to end in reverse order, as
// locals do.
ShownBoxes::~ShownBoxes()
{
    SetMessagePresenter(m_previous);
}

} // namespace designeditorstest
