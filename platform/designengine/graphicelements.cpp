#include "designengine/graphicelements.h"

#include "com/classregistry.h"
#include "designengine/handout_p.h"
#include "designengine/vectordrawing.h"
#include "storage/comptr.h"

#include <new>

namespace {

// An element holding one picture of the interface Content.
template <class Graphic, IID GraphicId, class Content>
class ContentElement
    : public DualComObject<IDesignElement, IID_IDesignElement, Graphic, GraphicId> {
public:
    HRESULT GetIdentity(ElementIdentity* identity) override
    {
        if (!identity)
            return E_POINTER;
        *identity = m_identity;
        return S_OK;
    }

    HRESULT SetIdentity(const ElementIdentity& identity) override
    {
        m_identity = identity;
        return S_OK;
    }

protected:
    HRESULT GetContent(Content** content)
    {
        if (!content)
            return E_POINTER;
        *content = m_content.Get();
        if (*content)
            (*content)->AddRef();
        return S_OK;
    }

    HRESULT SetContent(Content* content)
    {
        m_content = ComPtr<Content>(content);
        return S_OK;
    }

    ~ContentElement() override = default;

private:
    ComPtr<Content> m_content;
    ElementIdentity m_identity{};
};

class CBitmapElement final : public ContentElement<IBitmapGraphic, IID_IBitmapGraphic, qyvImage::IImage> {
public:
    HRESULT GetBitmap(qyvImage::IImage** bitmap) override { return GetContent(bitmap); }
    HRESULT SetBitmap(qyvImage::IImage* bitmap) override { return SetContent(bitmap); }

private:
    ~CBitmapElement() override = default;
};

class CMetafileElement final : public ContentElement<IMetafileGraphic, IID_IMetafileGraphic, IVectorDrawing> {
public:
    HRESULT GetMetafile(IVectorDrawing** drawing) override { return GetContent(drawing); }
    HRESULT SetMetafile(IVectorDrawing* drawing) override { return SetContent(drawing); }

private:
    ~CMetafileElement() override = default;
};

template <class Element>
HRESULT CreateElement(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    auto* element = new (std::nothrow) Element;
    if (!element) {
        *ppv = nullptr;
        return E_OUTOFMEMORY;
    }
    return designEngine::HandOut(element, riid, ppv);
}

} // namespace

void RegisterGraphicElements()
{
    RegisterClassFactory(CLSID_BitmapElement, &CreateElement<CBitmapElement>);
    RegisterClassFactory(CLSID_MetafileElement, &CreateElement<CMetafileElement>);
    RegisterClassFactory(CLSID_VectorDrawing, &CreateVectorDrawing);
}
