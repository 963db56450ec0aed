/*
 * Builds what group page tests draw: a template file assembled from design elements, and a group
 * photo inserted into a document. Elements are created through the class registry, placed on the
 * template's page by frame and then saved, and the first failing step ends the work with false.
 */
#include "support/grouppages/grouppagesupport.h"

#include "com/classregistry.h"
#include "designengine/barcodeelements.h"
#include "designengine/designpage.h"
#include "designengine/groupnameselements.h"
#include "designengine/holderelements.h"
#include "document/documentbitmaps.h"
#include "document/images/imagesets.h"
#include "document/images/newimagedata.h"
#include "document/templates/designkinds.h"
#include "document/templates/designtemplate.h"
#include "document/thedocument.h"
#include "render/interfacequery.h"

#include <QBuffer>

#include <memory>

namespace {

// The result code is dropped: a class that can't be created leaves the pointer null, and callers
// detect it from that.
template <class Interface> ComPtr<Interface> Make(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    return object;
}

// The object added to the page by its element; false when either is missing or it fails.
bool Place(IDesignPage* page, IUnknown* object, const char16_t* name, const qyvImage::TQyvFrame& frame)
{
    const auto element = Query<IDesignElement>(object, IID_IDesignElement);
    return element && SUCCEEDED(page->AddChild(element.Get(), name, frame));
}

} // namespace

// The catalogue is kept as a plain pointer and not owned, so it must outlive the page.
CataloguedGroupPage::CataloguedGroupPage(CTheDocument& document, const GroupVersionRef& group, CDesigns* designs)
    : CGroupPage(&document, group)
    , m_designs(designs)
{
}

bool SaveGroupTemplate(const QString& path, std::int32_t unit, double width, double height, const QString& codeText,
    const MoreOnGroupTemplate& more)
{
    const std::unique_ptr<CDesignTemplate> design = CreateDesignTemplate(4);
    if (!design)
        return false;
    design->New();
    const ComPtr<IDesignPage> page = design->GetPage(true);
    const auto sheet = Query<IDesignElement>(page.Get(), IID_IDesignElement);
    if (!sheet || FAILED(sheet->SetExtent({unit, width, height, 0.0})))
        return false;
    const auto holder = Make<IImageHolder>(CLSID_HoleElement, IID_IImageHolder);
    const auto names = Make<IGroupNamesElement>(CLSID_GroupNamesElement, IID_IGroupNamesElement);
    // Frames give the centre first, then the size. On a page 100 high the photo covers 5 to 45,
    // the names 55 to 85 and the barcode 87 to 97, so none overlap.
    if (!Place(page.Get(), holder.Get(), u"photo", {unit, width / 2, height / 4, width * 0.8, height * 0.4, 0.0})
        || !Place(page.Get(), names.Get(), u"names", {unit, width / 2, height * 0.7, width * 0.9, height * 0.3, 0.0}))
        return false;
    if (!codeText.isEmpty()) {
        const auto code = Make<IBarcodeElement>(CLSID_BarcodeElement, IID_IBarcodeElement);
        // The code is used before Place could notice a null, hence the check here.
        if (!code || FAILED(code->PutText(reinterpret_cast<const char16_t*>(codeText.utf16())))
            || !Place(page.Get(), code.Get(), u"code", {unit, width / 2, height * 0.92, width * 0.6, height * 0.1, 0.0}))
            return false;
    }
    // The callback runs after the standard elements are in place and before the save, so what it
    // adds or changes reaches the file.
    if (more && !more(*page.Get(), *design))
        return false;
    return design->SaveTo(DesignSource::File(path));
}

CObjectID InsertGroupPhoto(CTheDocument& document, const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    NewImageData data;
    data.Bitmap = ImageBitmap(LoadBitmapFromBytes(bytes).Get());
    // The picture travels in the bitmap; the path is just a name.
    data.FilePath = QStringLiteral("/nowhere/group.png");
    return document.InsertImage(kGroupImages, -1, data, 0, ImageColorSettings());
}
