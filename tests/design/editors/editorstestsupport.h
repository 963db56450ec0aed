#pragma once

#include "designengine/barcodeelements.h"
#include "designengine/designelement.h"
#include "designengine/fillelement.h"
#include "designengine/holderelements.h"
#include "foundation/errors/messagepresenter.h"
#include "oleauto/variantvalue.h"
#include "storage/comptr.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the editors' tests and their host window share: the engine and elements to edit.
namespace designeditorstest {

// Registers the imaging and design engines once.
void RegisterEngines();

// The element's interface, or null.
template <class Interface> ComPtr<Interface> Ask(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    object->QueryInterface(iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf()));
    return answer;
}

ComPtr<IDesignElement> NewElement(REFCLSID clsid);
// A sepia process of the hue with the correction factors.
ComPtr<IDesignElement> NewSepia(std::uint16_t hue, float gamma, float contrast);
// A hole taking the image, a picture in it, drawn through a sepia process of that hue.
ComPtr<IDesignElement> NewSepiaHole(std::uint16_t hue);
ComPtr<IDesignElement> NewLabeledHolder(const QString& label);
ComPtr<IDesignElement> NewFountain(float angle, std::uint32_t from, std::uint32_t to, float opacity);
ComPtr<IDesignElement> NewBarcode(std::int32_t symbology, const QString& text);
ComPtr<IDesignElement> NewQrCode(const QString& text);
// A text element of the text, its paragraphs centred and fitted to its frame.
ComPtr<IDesignElement> NewText(const QString& text);

// The texts of the boxes shown while it lives, each answered with OK.
class ShownBoxes {
public:
    ShownBoxes();
    ~ShownBoxes();
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
    MessagePresenter m_previous;
};

} // namespace designeditorstest
