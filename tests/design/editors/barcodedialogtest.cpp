// The barcode dialog over linear barcodes and QR codes: what it offers for each, and that what
// it writes draws a symbol a reader decodes as the typed text.
#include "editorstestsupport.h"

#include "../../platform/designengine/designenginetestsupport.h"

#include "design/editors/designeditbarcodedlg.h"

#include "shell/controls/colourpicker.h"
#include "shell/controls/menulist.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <atomic>

namespace designeditorstest {
namespace {

class BarcodeDialogTest : public ::testing::Test {
protected:
    // The engines are registered once, before the first test, because the tests need them to
    // create their elements.
    static void SetUpTestSuite() { RegisterEngines(); }
};

struct SymbolCase {
    const char* name;
    std::int32_t symbology; // -1: a QR code
    const char* text;
};

// Takes the engine registration from BarcodeDialogTest and adds the parameter, so the read-back
// cases and the plain tests share one setup.
class BarcodeDialogReadBackTest : public BarcodeDialogTest, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(BarcodeDialogReadBackTest, DrawsTheTypedText)
{
    const SymbolCase& c = GetParam();
    const bool qr = c.symbology < 0;
    // Each linear case starts as Code 128 with another text. The dialog therefore has to write
    // both type and text, as leaving either alone would draw a different symbol, except for the
    // type in the Code 128 case itself.
    const ComPtr<IDesignElement> element = qr ? NewQrCode(QStringLiteral("old")) : NewBarcode(kCode128, QStringLiteral("old"));
    CDesignEditBarcodeDlg dialog;
    if (qr)
        dialog.SetQrElement(Ask<IQrCodeElement>(element.Get(), IID_IQrCodeElement).Get());
    else
        dialog.SetBarcodeElement(Ask<IBarcodeElement>(element.Get(), IID_IBarcodeElement).Get());
    // This fills the controls from the element, so the element must be set before it and the new
    // type and text entered after it.
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.TypeList().SetValue(qr ? kQrCode : c.symbology);
    dialog.TextEdit().setText(QString::fromUtf8(c.text));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The last argument is true for extended Code 39 alone. That type writes a lower case letter
    // as a pair of Code 39 characters, and a reader has to be told to join the pairs again.
    EXPECT_EQ(designenginetest::DecodedSymbol(element.Get(), qr, c.symbology == kExtendedCode39), c.text);
}

// Each text fits the characters its type can hold: capitals and digits for Code 39, lower case for
// the extended form, and an even number of digits for Interleaved 2 of 5, which draws them in
// pairs. The Codabar text includes its start and stop letters, A and B, and they are expected
// back.
INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeDialogReadBackTest,
                         ::testing::Values(SymbolCase{"Code39", kCode39, "CODE 39-X"},
                                           SymbolCase{"ExtendedCode39", kExtendedCode39, "Grade 4b"},
                                           SymbolCase{"Code128", kCode128, "Subject 0042"},
                                           SymbolCase{"Interleaved2Of5", kInterleaved2Of5, "00421234"},
                                           SymbolCase{"Codabar", kCodabar, "A31117013206375B"},
                                           SymbolCase{"QrCode", -1, "https://example.org/s/0042"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A QR code has one type, no density and no alignment.
TEST_F(BarcodeDialogTest, QrCodeOffersOnlyItsOwnType)
{
    const ComPtr<IDesignElement> element = NewQrCode(QStringLiteral("Q"));
    CDesignEditBarcodeDlg dialog;
    dialog.SetQrElement(Ask<IQrCodeElement>(element.Get(), IID_IQrCodeElement).Get());
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_EQ(dialog.TypeList().Items().size(), 1u);
    EXPECT_EQ(dialog.TypeList().CurrentText(), QStringLiteral("QR code"));
    // The density and alignment controls are disabled rather than left open, since a QR code has
    // nothing to store their values in.
    EXPECT_FALSE(dialog.CharactersPerInchEdit().isEnabled());
    EXPECT_FALSE(dialog.AlignmentRadio(kAlignLeft).isEnabled());
}

// A linear barcode lists the five types, keeps its alignment, and stores "automatic" as black.
TEST_F(BarcodeDialogTest, LinearBarcodeWritesAlignmentAndBlackForAutomatic)
{
    const ComPtr<IDesignElement> element = NewBarcode(kCodabar, QStringLiteral("A1B"));
    const auto barcode = Ask<IBarcodeElement>(element.Get(), IID_IBarcodeElement);
    // A colour other than black, so that the 0 read back at the end must have been written by the
    // dialog.
    barcode->PutColour(0x123456);
    CDesignEditBarcodeDlg dialog;
    dialog.SetBarcodeElement(barcode.Get());
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.TypeList().Items().size(), 5u);
    EXPECT_EQ(dialog.TypeList().CurrentText(), QStringLiteral("Codabar"));
    // Checked before the change, to show that the dialog took the element's alignment over and
    // that choosing right really alters it.
    EXPECT_TRUE(dialog.AlignmentRadio(kAlignCentre).isChecked());
    dialog.AlignmentRadio(kAlignRight).setChecked(true);
    dialog.CharactersPerInchEdit().setText(QStringLiteral("14"));
    dialog.ColourButton().SetColour(CColourPicker::kAutomatic);
    dialog.accept();
    std::int32_t alignment = -1;
    Ask<IElementAlignment>(element.Get(), IID_IElementAlignment)->GetAlignment(&alignment);
    EXPECT_EQ(alignment, kAlignRight);
    // Starts at a value other than the expected 0, so a getter that writes nothing fails the
    // check.
    std::uint32_t colour = 1;
    barcode->GetColour(&colour);
    EXPECT_EQ(colour, 0u);
    std::int16_t characters = 0;
    barcode->GetCharactersPerInch(&characters);
    EXPECT_EQ(characters, 14);
}

// A linear barcode of another engine, which keeps no alignment.
class PlainBarcode final : public IBarcodeElement {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        // IElementAlignment is refused like any other interface not named here, and this is how
        // the dialog can find out that there is no alignment.
        if (iid == IID_IUnknown || iid == IID_IBarcodeElement) {
            *object = static_cast<IBarcodeElement*>(this);
            // By the COM rules a pointer handed out carries its own reference, which the caller
            // releases.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    // Only counts and never deletes, because the test keeps the object on the stack. Deleting it
    // at zero would free memory that was not allocated with new.
    std::uint32_t Release() override { return --m_references; }
    HRESULT PutText(const char16_t* text) override
    {
        // Copies the text up to its terminating zero, so the caller's buffer need not outlive the
        // call.
        m_text = QString::fromUtf16(text);
        return S_OK;
    }
    HRESULT GetText(BSTR* text) override
    {
        *text = oleauto::AllocBstr(m_text);
        // A new string on each call, which belongs to the caller, as is usual for a BSTR that is
        // returned.
        return S_OK;
    }
    HRESULT PutSymbology(std::int32_t) override { return S_OK; }
    HRESULT GetSymbology(std::int32_t* symbology) override
    {
        *symbology = kCode128;
        return S_OK;
    }
    HRESULT PutCharactersPerInch(std::int16_t) override { return S_OK; }
    HRESULT GetCharactersPerInch(std::int16_t* characters) override
    {
        *characters = 0;
        return S_OK;
    }
    HRESULT PutColour(std::uint32_t) override { return S_OK; }
    HRESULT GetColour(std::uint32_t* colour) override
    {
        *colour = 0;
        return S_OK;
    }

    QString m_text;

private:
    // Starts at one for the test's own hold on the object, so balanced calls from the dialog never
    // bring it to zero.
    std::atomic<std::uint32_t> m_references{1};
};

TEST_F(BarcodeDialogTest, WithoutAlignmentTheRadiosAreDisabled)
{
    // Declared outside the inner block so that it outlives the dialog, which is given a plain
    // pointer to it. The text is read after the dialog is gone.
    PlainBarcode barcode;
    {
        CDesignEditBarcodeDlg dialog;
        dialog.SetBarcodeElement(&barcode);
        ASSERT_TRUE(dialog.OnInitDialog());
        for (int alignment : {kAlignLeft, kAlignCentre, kAlignRight})
            EXPECT_FALSE(dialog.AlignmentRadio(alignment).isEnabled());
        // Density belongs to every linear barcode and does not depend on alignment, so it stays
        // available.
        EXPECT_TRUE(dialog.CharactersPerInchEdit().isEnabled());
        dialog.TextEdit().setText(QStringLiteral("7"));
        // Accepting must also work with no alignment to write: the dialog skips that part, still
        // stores the text and closes as accepted.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(barcode.m_text, QStringLiteral("7"));
}

} // namespace
} // namespace designeditorstest
