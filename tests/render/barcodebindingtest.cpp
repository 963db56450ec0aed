// A barcode's text takes the fields its '@' codes name, and its identity follows the text
// it ends with, for linear barcodes and QR codes alike.
#include "platform/designengine/designenginetestsupport.h"
#include "recordingsource.h"

#include "designengine/barcodeelements.h"
#include "oleauto/bstr.h"
#include "render/barcodebinding.h"

#include <gtest/gtest.h>

namespace {

using namespace designenginetest;
using rendertest::BytesOf;
using rendertest::Digest;
using rendertest::RecordingSource;

// Sends one text through a linear or a QR barcode and checks the text and the identity that come
// out. Each case sets this starting identity on the element, writes the text, binds it against a
// recording source and reads it back. The expected identity is then worked out separately, as a
// digest over the starting identity and the bound text.
const ElementIdentity kIdentity{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};

struct BarcodeCase {
    const char* name;
    bool qrCode;
    const char16_t* text;
    const char16_t* expected;
};

class BarcodeBindingTest : public ::testing::TestWithParam<BarcodeCase> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// Works for both barcode interfaces, which share PutText and GetText but are separate types here.
// The string from GetText belongs to the caller, so it is freed once copied.
template <class Barcode> QString BindAndRead(Barcode* code, const char16_t* text, CInfoSource* source)
{
    EXPECT_EQ(code->PutText(text), S_OK);
    BindBarcodeText(code, source);
    BSTR bound = nullptr;
    EXPECT_EQ(code->GetText(&bound), S_OK);
    const QString result = oleauto::ToQString(bound);
    SysFreeString(bound);
    return result;
}

TEST_P(BarcodeBindingTest, TextTakesItsFieldsAndIdentityFollows)
{
    const BarcodeCase& c = GetParam();
    RecordingSource source;
    source.Set(QStringLiteral("First"), oleauto::Variant(QStringLiteral("Ann")));
    source.Set(QStringLiteral("Subject:Code"), oleauto::Variant(QStringLiteral("X42")));
    ComPtr<IDesignElement> element;
    QString bound;
    if (c.qrCode) {
        auto code = Make<IQrCodeElement>(CLSID_QrCodeElement, IID_IQrCodeElement);
        element = ElementOf(code.Get());
        // Has to come before the binding, since the new identity is derived from the one the
        // element has at that moment.
        ASSERT_EQ(element->SetIdentity(kIdentity), S_OK);
        bound = BindAndRead(code.Get(), c.text, &source);
    } else {
        auto code = Make<IBarcodeElement>(CLSID_BarcodeElement, IID_IBarcodeElement);
        element = ElementOf(code.Get());
        ASSERT_EQ(element->SetIdentity(kIdentity), S_OK);
        bound = BindAndRead(code.Get(), c.text, &source);
    }
    const QString expected = QString::fromUtf16(c.expected);
    EXPECT_EQ(bound, expected);
    // The text goes into the digest as UTF-16 units, low byte first: "é", U+00E9, gives E9 00.
    QByteArray units;
    for (const QChar unit : expected) {
        units.append(char(unit.unicode() & 0xFF));
        units.append(char(unit.unicode() >> 8));
    }
    ElementIdentity identity{};
    ASSERT_EQ(element->GetIdentity(&identity), S_OK);
    // An empty text adds no bytes, yet the identity still changes: it becomes the digest of the 16
    // starting bytes alone.
    EXPECT_EQ(identity, Digest(BytesOf(kIdentity) + units));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BarcodeBindingTest,
    ::testing::Values(BarcodeCase{"LinearWithoutFieldCodes", false, u"ABC123", u"ABC123"},
                      BarcodeCase{"LinearWithScopedField", false, u"@Subject:Code", u"X42"},
                      BarcodeCase{"QrWithFieldAndAccent", true, u"H\u00e9 @First!", u"H\u00e9 Ann!"},
                      BarcodeCase{"QrEmpty", true, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
