/*
 * Builds the header page as a small design of its own and answers the print run's questions about
 * it. The constructor does all the work: it makes the page element, sizes it, and adds one centred
 * caption if the engine has a text element to give. The methods after it read what the constructor
 * stored, so the page does not change once made. A failure of the engine leaves the constructor as
 * an exception, so no half-built page reaches the caller.
 */
#include "print/cutter/scrcutterheaderpage.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/engineobject.h"
#include "designengine/textelements.h"
#include "foundation/archive/md5.h"
#include "imaging/designtextformat.h"
#include "print/cutter/scrcuttersettings.h"
#include "render/interfacequery.h"

#include <QByteArray>

namespace {

// The text sits in the middle of the page; the engine measures relative frames from the
// page's centre in fractions of the page.
constexpr qyvImage::TQyvFrame kTextFrame{qyvImage::kUnitRelative, 0.0, 0.0, 0.2, 0.75, 0.0};

// The text element, or none when the engine has none to give: the page then shows only its
// strip. Any other failure of the engine is raised.
ComPtr<IDesignText> MakeTextElement()
{
    ComPtr<IUnknown> unknown;
    // The object is asked for as plain IUnknown first, so that a missing text interface shows up
    // below as E_NOINTERFACE, apart from a failure to create the object.
    ThrowIfComFailed(CoCreateInstance(CLSID_DesignTextObject, nullptr, CLSCTX_ALL, IID_IUnknown,
        reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf())));
    ThrowIfComFailed(OleRun(unknown.Get()));
    ComPtr<IDesignText> text;
    const HRESULT hr = unknown->QueryInterface(IID_IDesignText, reinterpret_cast<void**>(text.ReleaseAndGetAddressOf()));
    // E_NOINTERFACE falls through, and text is then still null.
    if (FAILED(hr) && hr != E_NOINTERFACE)
        ThrowComError(hr);
    return text;
}

} // namespace

// Exactly 0 picks the setting: with its default of 5.0 the page is 5 by 3.5 inches, while a width
// of 4 gives 4 by 3.5.
CSCRCutter::CHeaderPage::CHeaderPage(float width, std::uint32_t batchNumber)
    : CPage(nullptr)
    , m_pageSize{qyvImage::kUnitInches, width == 0.0f ? TheScrCutterSettings().headerWidth : double(width), kHeight, 0.0}
    , m_batchNumber(batchNumber)
{
    m_design = MakeEngineObject<IDesignPage>(CLSID_DesignPage, IID_IDesignPage);
    const auto element = Query<IDesignElement>(m_design.Get(), IID_IDesignElement);
    if (!element)
        throw ComError(E_POINTER);
    ThrowIfComFailed(element->SetExtent(PageExtent{m_pageSize.unit, m_pageSize.width, m_pageSize.height, m_pageSize.rotation}));

    // From here on a missing interface only costs the caption; the page element is already
    // complete and sized.
    const ComPtr<IDesignText> text = MakeTextElement();
    if (!text)
        return;
    qyvImage::TextParaFormat centred;
    centred.mask = qyvImage::kTextParaAlignment;
    centred.alignment = 1;
    ThrowIfComFailed(text->SetParaFormat(0, 1, centred));
    qyvImage::TextCharFormat format;
    format.mask = qyvImage::kTextCharFace | qyvImage::kTextCharColour | qyvImage::kTextCharBold;
    format.effects = qyvImage::kTextEffectBold;
    format.colour = 0;
    format.SetFace(QStringLiteral("Courier New"));
    ThrowIfComFailed(text->SetInsertionFormat(format));
    // The caption is a named local because SetText gets a pointer into its buffer.
    const QString caption = QStringLiteral("Batch %1").arg(m_batchNumber);
    ThrowIfComFailed(text->SetText(reinterpret_cast<const char16_t*>(caption.utf16()), std::int32_t(caption.size())));
    const auto textElement = Query<IDesignElement>(text.Get(), IID_IDesignElement);
    if (!textElement)
        return;
    ThrowIfComFailed(m_design->AddChild(textElement.Get(), u"", kTextFrame));
}

CSCRCutter::CHeaderPage::~CHeaderPage() = default;

PageDigest CSCRCutter::CHeaderPage::GetPageKey()
{
    // The 14 bytes are the 13 characters and the terminating zero. The number follows as four
    // bytes, lowest first, whatever the machine's byte order: 32767 adds FF 7F 00 00.
    QByteArray key("cutterheader/", 14);
    for (int shift = 0; shift < 32; shift += 8)
        key.append(char((m_batchNumber >> shift) & 0xFF));
    return MD5OfByteArray(key);
}

QString CSCRCutter::CHeaderPage::GetTitle()
{
    return QStringLiteral("Cutter batch %1").arg(m_batchNumber);
}

FrameSize CSCRCutter::CHeaderPage::GetPageSize()
{
    return m_pageSize;
}

ComPtr<IDesignElement> CSCRCutter::CHeaderPage::GetRootItem(std::int32_t)
{
    // The level is ignored: the same page element answers for each of them.
    return Query<IDesignElement>(m_design.Get(), IID_IDesignElement);
}

CCutMarks CSCRCutter::CHeaderPage::GetCutMarks()
{
    return m_cutMarks;
}
