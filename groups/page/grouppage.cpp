/*
 * Answers for one version of a group page: its cache key, titles, size, cut marks and a private
 * copy of its template page. The constructor copies the version's design name, name format, images
 * and names out of the document; later methods combine those copies with lookups made at the time
 * of the call. HasDesign is the gate to the catalogue: GetPageSize and GetCutMarks pass it before
 * they touch the design set, and OpenComposition relies on its caller having done so.
 */
#include "groups/page/grouppage.h"

#include "com/errorinfo.h"
#include "document/groups/groupversions.h"
#include "document/templates/design.h"
#include "document/templates/designs.h"
#include "document/thedocument.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/myexception.h"
#include "foundation/graphics/colorcorrection.h"
#include "imaging/units.h"

#include <QtEndian>

#include <cmath>

namespace {

// What every group page's id starts with, its closing zero byte included.
constexpr char kPageIdPrefix[] = "grouppage/";

} // namespace

CGroupPage::CGroupPage(CTheDocument* document, const GroupVersionRef& group, const QString& secondName,
    std::int32_t /*reserved*/)
    : CPage(document)
    , m_group(group)
    , m_secondName(secondName)
{
    // Without a document the design name stays empty, so HasDesign answers false and the methods
    // it guards never dereference the null document.
    if (!document)
        return;
    const CGroupVersion version = document->GetGroupVersions(group.GroupID).GetVersion(group.Version);
    m_designName = version.PageLayout;
    m_nameFormat = version.NameFormat;
    m_images = document->GetGroupImages(group.GroupID);
    m_names = document->GetGroupNames(group.GroupID);
    // The first image alone stands for the page in its number, tag, colour correction and
    // orientation; a group without images leaves the id empty.
    if (!m_images.IsEmpty())
        m_imageID = m_images.GetFirst().ImageID;
}

CGroupPage::~CGroupPage() = default;

bool CGroupPage::HasDesign()
{
    if (m_designName.isEmpty())
        return false;
    CDesigns* designs = GetDesigns();
    return designs && designs->GetGroupSet().Contains(m_designName);
}

PageDigest CGroupPage::GetPageKey()
{
    MD5Context context;
    context.Update(kPageIdPrefix, sizeof kPageIdPrefix);
    // Characters and version are hashed in little-endian order, so the digest is the same on any
    // processor. An id of 3 characters gives 11 + 6 + 1 + 4 + 2 = 24 bytes. Changing any of these
    // pieces changes every key.
    for (const QChar unit : m_group.GroupID) {
        const quint16 little = qToLittleEndian(unit.unicode());
        context.Update(&little, sizeof little);
    }
    const char comma = ',';
    context.Update(&comma, 1);
    const qint32 version = qToLittleEndian(m_group.Version);
    context.Update(&version, sizeof version);
    context.Update(",,", 2);
    PageDigest digest{};
    context.Final(digest);
    return digest;
}

QString CGroupPage::GetTitle()
{
    const QString title = GetDocument() ? GetDocument()->GetGroupTitle(m_group.GroupID) : QString();
    return m_secondName.isEmpty() ? title : m_secondName + QStringLiteral(": ") + title;
}

QString CGroupPage::GetObjectNumber()
{
    return QString::number(GetDocument() ? GetDocument()->GetImageNumber(m_imageID) : 0);
}

QString CGroupPage::GetObjectTag()
{
    return GetDocument() ? GetDocument()->GetImageName(m_imageID, false) : QString();
}

QString CGroupPage::GetColorCorrections()
{
    return GetDocument() ? GetDocument()->GetImageColorCorrection(m_imageID).Text() : QString();
}

QString CGroupPage::GetProductCode()
{
    return QStringLiteral("[group]");
}

bool CGroupPage::NameWithOwner()
{
    return true;
}

bool CGroupPage::KeepInPageCache()
{
    // The page's id says what it shows, so a rendering may serve the next print of it.
    return true;
}

FrameSize CGroupPage::GetPageSize()
{
    if (!HasDesign())
        return {qyvImage::kUnitInches, 0.0, 0.0, 0.0};
    CTheDocument& document = *GetDocument();
    const bool landscape = document.ImageExists(m_imageID) && document.IsImageLandscape(m_imageID);
    PageExtent extent;
    ThrowIfComFailed(OpenComposition(landscape)->GetExtent(&extent));
    // The sizes pass through single precision, as the page frames of the output records do.
    float width = 0.0F;
    float height = 0.0F;
    // An extent of 254 mm becomes 10 inches; a unit other than these two leaves the size at 0 × 0.
    if (extent.unit == qyvImage::kUnitInches) {
        width = float(extent.width);
        height = float(extent.height);
    } else if (extent.unit == qyvImage::kUnitMillimetres) {
        width = float(extent.width / 25.4);
        height = float(extent.height / 25.4);
    }
    return {qyvImage::kUnitInches, double(width), double(height), 0.0};
}

CCutMarks CGroupPage::GetCutMarks()
{
    if (!HasDesign())
        return {};
    return GetDesigns()->GetGroupSet().GetCutMarks(m_designName);
}

ComPtr<IDesignElement> CGroupPage::OpenComposition(bool landscape)
{
    const ComPtr<IDesignPage> page = GetDesigns()->GetGroupSet().GetPageObject(m_designName, landscape,
        kVersionPrintable);
    // A template missing for the orientation, or a page that is no design element, ends in an
    // exception, so callers never get a null composition.
    ComPtr<IDesignElement> shared;
    if (!page || FAILED(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(shared.ReleaseAndGetAddressOf()))))
        throw CMyException(E_FAIL, "composition", __FILE__, __LINE__);
    // The catalogue's page is shared by every reader: the page fills a copy of its own.
    ComPtr<IDesignElement> composition;
    ThrowIfComFailed(shared->Clone(composition.ReleaseAndGetAddressOf()));
    return composition;
}
