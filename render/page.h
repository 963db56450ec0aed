#pragma once

#include "designengine/designelement.h"
#include "document/infosource.h"
#include "document/orders/objectref.h"
#include "document/templates/cutmarks.h"
#include "imaging/interfaces.h"
#include "render/finalimages.h"
#include "render/pagedigest.h"
#include "render/rendercontext.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDesigns;
class CObjectID;
class CTheDocument;
class RenderDevice;

// One printable sheet built from the job and a design template: the back ends print pages,
// the render entries draw them, the page digest identifies them and the output names and
// backprints read their texts. The page kinds say what the page holds; the base answers as a
// page without identity, owner or texts. As a field source the base knows no field.
// User-interface thread only.
class CPage : public CInfoSource {
public:
    // The quality levels of a page's design items: the views and the digest ask the preview,
    // the print-job file the draft, every printing back end the print level.
    static constexpr std::int32_t kLevelPreview = 0;
    static constexpr std::int32_t kLevelDraft = 1;
    static constexpr std::int32_t kLevelPrint = 2;

    using FinalImages = ::FinalImages;

    ~CPage() override;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // 16 zero bytes: the page has no identity.
    virtual PageDigest GetPageKey();
    virtual CObjectRef GetOwner();
    virtual CObjectRef GetSecondOwner();
    virtual QString GetTitle();
    virtual QString GetObjectNumber();
    virtual QString GetObjectTag();
    virtual QString GetUnique();
    virtual QString GetColorCorrections();
    virtual QString GetProductCode();
    virtual QString GetProductKey();
    virtual bool NameWithOwner();
    virtual bool TitleHasOwner();
    // Whether the page's rendering may outlive the print run in the print page cache.
    virtual bool KeepInPageCache();
    virtual bool HasDesign();
    virtual FrameSize GetPageSize() = 0;
    // The page's root design item for the level; none when there is nothing to draw.
    virtual ComPtr<IDesignElement> GetRootItem(std::int32_t level) = 0;
    virtual CCutMarks GetCutMarks();

    // Fills the device rectangle of frame white and draws the root item of the level in it
    // through the device. A page without a root item draws nothing at all, not even the
    // white. A failing draw raises the COM error after the white is made.
    virtual void Draw(RenderDevice& device, std::int32_t level, const DrawContext& context,
        const qyvImage::TQyvFrame& frame, const RenderTarget& target, std::uint32_t flags);

    // The document's template catalogue; none without a document.
    virtual CDesigns* GetDesigns();

    bool GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
        std::int32_t mode) override;

    CTheDocument* GetDocument() const { return m_document; }

protected:
    // document may be null (a page drawn without a job); it is not owned.
    explicit CPage(CTheDocument* document);

    // The image's bitmap for the print level: the draft while the print run asks for drafts,
    // else the processed bitmap from the image's file. A missing or unreadable file is asked
    // about (Abort, Retry, Ignore): Ignore gives none, Abort passes the error on. An image the
    // job does not know gives none without asking.
    ComPtr<qyvImage::IImage> LoadItemImage(const CObjectID& image);

private:
    // First, so that it goes last: its release may end the document's state.
    std::shared_ptr<FinalImages> m_finalImages;
    CTheDocument* m_document;
};
