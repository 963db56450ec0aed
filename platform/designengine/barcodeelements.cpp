/*
 * Turns a text into a barcode symbol with ZXing and paints it module by module through a QPainter.
 * One template, BarcodeBase, holds the content, checks, drawing and storage for both kinds; its Qr
 * flag decides the format, the geometry and which fields are stored. The two final classes add
 * their class id and interface lookup, the linear one also density and alignment. The text is
 * encoded afresh in each DrawContent call, so a text that cannot be encoded is accepted when set
 * and gives S_FALSE when drawn.
 */
#include "designengine/barcodeelements.h"

#include "designengine/designenginelog.h"
#include "designengine/elementbase_p.h"
#include "designengine/factories_p.h"
#include "designengine/handout_p.h"
#include "designengine/pictures_p.h"
#include "oleauto/bstr.h"

#include <QPainter>
#include <QRectF>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cmath>
#include <stdexcept>

namespace designEngine {
namespace {

ZXing::BarcodeFormat FormatOf(std::int32_t symbology, bool qr)
{
    // The flag has to be looked at first because the two number ranges overlap: 0 is kCode39 for a
    // linear barcode and kQrCode for a QR code.
    if (qr)
        return ZXing::BarcodeFormat::QRCode;
    switch (symbology) {
    case kCode128:
        return ZXing::BarcodeFormat::Code128;
    case kInterleaved2Of5:
        return ZXing::BarcodeFormat::ITF;
    case kCodabar:
        return ZXing::BarcodeFormat::Codabar;
    default:
        return ZXing::BarcodeFormat::Code39;
    }
}

// The symbol's modules: true for a dark one. Empty when the text cannot be encoded.
bool Encode(const QString& text, std::int32_t symbology, bool qr, ZXing::BitMatrix* modules)
{
    // A requested size of 0 by 0 leaves one matrix cell per module and margin 0 leaves out the
    // quiet zone, so DrawContent does the scaling itself. ZXing reports unsuitable text by
    // throwing; catching here keeps the exception from crossing the HRESULT methods.
    try {
        *modules = ZXing::MultiFormatWriter(FormatOf(symbology, qr)).setMargin(0).encode(text.toStdWString(), 0, 0);
        return modules->width() > 0 && modules->height() > 0;
    } catch (const std::exception& error) {
        qCWarning(lcDesignEngine) << "barcode text" << text << "not encoded:" << error.what();
        return false;
    }
}

// The state both kinds keep. Stored after the common state: text, int32 symbology, u32
// colour; a linear barcode then int16 characters per inch and int32 alignment.
struct BarcodeContent {
    QString text;
    std::int32_t symbology = 0;
    std::uint32_t colour = 0;
    std::int16_t charactersPerInch = 0;
    std::int32_t alignment = kAlignCentre;
};

template <bool Qr, class... Kind>
class BarcodeBase : public ElementBase<Kind...> {
public:
    HRESULT PutText(const char16_t* text) override
    {
        return this->Change([&] { m_code.text = text ? QString::fromUtf16(text) : QString(); });
    }
    HRESULT GetText(BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = oleauto::AllocBstr(m_code.text);
        return *text ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT PutSymbology(std::int32_t symbology) override
    {
        if (!ValidSymbology(symbology))
            return E_INVALIDARG;
        return this->Change([&] { m_code.symbology = symbology; });
    }
    HRESULT GetSymbology(std::int32_t* symbology) override { return this->Answer(symbology, m_code.symbology); }
    HRESULT PutColour(std::uint32_t colour) override
    {
        return this->Change([&] { m_code.colour = colour; });
    }
    HRESULT GetColour(std::uint32_t* colour) override { return this->Answer(colour, m_code.colour); }

    HRESULT DrawContent(QPainter* painter, const QRectF& target) override
    {
        if (!painter)
            return E_POINTER;
        ZXing::BitMatrix modules;
        if (m_code.text.isEmpty() || !Encode(m_code.text, m_code.symbology, Qr, &modules))
            return S_FALSE;
        const int columns = modules.width();
        // A linear symbol has the same bars at every height, so its first matrix row is enough and
        // is stretched over the full frame height.
        const int rows = Qr ? modules.height() : 1;
        // Rounding down gives every module the same whole width. A linear symbol of 100 columns in
        // a frame 350 wide gets 3 per module and leaves 50 spare, of which 0, 25 or 50 goes before
        // it for left, centre or right. In a frame 90 wide it gets 0 and nothing is drawn.
        double across = std::floor(target.width() / columns);
        double down = Qr ? std::floor(target.height() / rows) : target.height();
        // QR modules must be square, so the smaller step wins: 21 modules in a 100 by 80 frame
        // give 4 across and 3 down, hence 3 both ways and a 63 by 63 symbol.
        if (Qr)
            across = down = std::min(across, down);
        if (across < 1.0 || down < 1.0)
            return S_FALSE;
        const double spare = target.width() - across * columns;
        // A QR element has no alignment setter and stores no alignment, so it keeps the default
        // kAlignCentre and lands in the middle.
        const double left = target.left() + (m_code.alignment == kAlignLeft ? 0.0 : m_code.alignment == kAlignRight ? spare : spare / 2.0);
        const double top = Qr ? target.top() + (target.height() - down * rows) / 2.0 : target.top();
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(FromOleColour(m_code.colour));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (modules.get(x, y))
                    painter->drawRect(QRectF(left + x * across, top + y * down, across, down));
        painter->restore();
        return S_OK;
    }

protected:
    ~BarcodeBase() override = default;

    static bool ValidSymbology(std::int32_t symbology)
    {
        return Qr ? symbology == kQrCode : symbology >= kCode39 && symbology <= kCodabar;
    }

    HRESULT WriteContent(RecordWriter& writer) override
    {
        writer.PutText(m_code.text);
        writer.Put(m_code.symbology);
        writer.Put(m_code.colour);
        // ReadContent must take the fields in exactly this order and under the same Qr condition.
        if (!Qr) {
            writer.Put(m_code.charactersPerInch);
            writer.Put(m_code.alignment);
        }
        return S_OK;
    }
    std::function<void()> ReadContent(RecordReader& reader) override
    {
        BarcodeContent code;
        code.text = reader.GetText();
        code.symbology = reader.Get<std::int32_t>();
        code.colour = reader.Get<std::uint32_t>();
        if (!Qr) {
            code.charactersPerInch = reader.Get<std::int16_t>();
            code.alignment = reader.Get<std::int32_t>();
        }
        // A QR element reaches this test with the defaults 0 and kAlignCentre still in place, so
        // only its symbology can fail. An empty function stands for refused data; accepted data is
        // copied into the returned function, and m_code changes only when that runs.
        if (!ValidSymbology(code.symbology) || code.charactersPerInch < 0 || code.alignment < kAlignLeft
            || code.alignment > kAlignRight)
            return {};
        return [this, code] { m_code = code; };
    }

    BarcodeContent m_code;
};

class CBarcodeElement final : public BarcodeBase<false, IBarcodeElement, IElementAlignment> {
public:
    HRESULT PutCharactersPerInch(std::int16_t characters) override
    {
        if (characters < 0)
            return E_INVALIDARG;
        return Change([&] { m_code.charactersPerInch = characters; });
    }
    HRESULT GetCharactersPerInch(std::int16_t* characters) override { return Answer(characters, m_code.charactersPerInch); }
    HRESULT PutAlignment(std::int32_t alignment) override
    {
        if (alignment < kAlignLeft || alignment > kAlignRight)
            return E_INVALIDARG;
        return Change([&] { m_code.alignment = alignment; });
    }
    HRESULT GetAlignment(std::int32_t* alignment) override { return Answer(alignment, m_code.alignment); }

private:
    ~CBarcodeElement() override = default;
    CLSID ClassId() const override { return CLSID_BarcodeElement; }
    void* KindQuery(REFIID riid) override
    {
        if (riid == IID_IBarcodeElement)
            return static_cast<IBarcodeElement*>(this);
        return riid == IID_IElementAlignment ? static_cast<IElementAlignment*>(this) : nullptr;
    }
};

class CQrCodeElement final : public BarcodeBase<true, IQrCodeElement> {
private:
    ~CQrCodeElement() override = default;
    CLSID ClassId() const override { return CLSID_QrCodeElement; }
    void* KindQuery(REFIID riid) override { return riid == IID_IQrCodeElement ? static_cast<IQrCodeElement*>(this) : nullptr; }
};

} // namespace

HRESULT CreateBarcodeElement(REFIID riid, void** ppv)
{
    return CreateObject<CBarcodeElement>(riid, ppv);
}

HRESULT CreateQrCodeElement(REFIID riid, void** ppv)
{
    return CreateObject<CQrCodeElement>(riid, ppv);
}

} // namespace designEngine
