/*
 * Expands the field codes in a barcode element's text and writes the result back to the element.
 * Both overloads run the same template, which reads the text, expands it, replaces the identity if
 * the element offers one, and stores the text last.
 */
#include "render/barcodebinding.h"

#include "com/errorinfo.h"
#include "designengine/barcodeelements.h"
#include "designengine/designelement.h"
#include "document/details/fieldtemplate.h"
#include "document/infosource.h"
#include "oleauto/bstr.h"
#include "render/bindingquery.h"
#include "render/identitydigest.h"

namespace {

// The text's UTF-16 code units, low byte first, without a terminator.
QByteArray Utf16LittleEndian(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar unit : text) {
        // U+20AC, for example, becomes the bytes AC 20, whatever the byte order of the machine.
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    return bytes;
}

// Both barcode interfaces read and write their text alike.
template <class Barcode> void BindText(Barcode* element, CInfoSource* infoSource)
{
    BSTR stored = nullptr;
    ThrowIfComFailed(element->GetText(&stored));
    const QString text = oleauto::ToQString(stored);
    SysFreeString(stored);
    const QString expanded = ExpandFieldTemplate(*infoSource, text);
    // The digest is taken over the expanded text, so two records with different values get
    // different input. An element without the identity interface skips this step; any other query
    // failure is raised before the text is written.
    if (const auto identity = QueryOffered<IElementIdentity>(element, IID_IElementIdentity))
        ReplaceIdentityByDigest(identity.Get(), Utf16LittleEndian(expanded));
    ThrowIfComFailed(element->PutText(reinterpret_cast<const char16_t*>(expanded.utf16())));
}

} // namespace

void BindBarcodeText(IBarcodeElement* element, CInfoSource* infoSource)
{
    BindText(element, infoSource);
}

void BindBarcodeText(IQrCodeElement* element, CInfoSource* infoSource)
{
    BindText(element, infoSource);
}
