// The templates of a set are opened with the template model, which builds on the catalogue:
// these look-ups are defined beside the model.
#include "document/templates/designset.h"

#include "document/templates/design.h"
#include "document/templates/designfile.h"
#include "document/templates/designtemplate.h"
#include "com/errorinfo.h"
#include "designengine/designelement.h"
#include "foundation/errors/myexception.h"

std::shared_ptr<CDesign> CDesignSet::GetDesign(const QString& title)
{
    const Entries::iterator entry = FindOrThrow(title);
    // When opening throws, the entry stays empty and the next request tries again.
    if (!entry->design)
        entry->design = OpenDesignTemplateOrThrow(entry->source);
    return entry->design;
}

const CCutMarks& CDesignSet::GetCutMarks(const QString& title)
{
    // The pointer returned by GetDesign ends with this statement, and the set's own reference
    // keeps the template alive. Don't hold the result across a change to the set.
    return GetDesign(title)->GetCutMarks();
}

ComPtr<IDesignPage> CDesignSet::GetPageObject(const QString& title, bool horizontal, int version)
{
    const std::shared_ptr<CDesign> design = GetDesign(title);
    ComPtr<IDesignPage> page;
    // Whether there are orientation pages is asked of the printable version, whichever version the
    // caller wants.
    if (!design->HasOrientationPages(kVersionPrintable))
        page = design->GetPage(version, false);
    else if (horizontal)
        page = design->GetHorizontalPage(version, false);
    else
        page = design->GetVerticalPage(version, false);
    if (!page)
        throw CMyException(E_FAIL, "page", __FILE__, __LINE__);
    ComPtr<IDesignElement> element;
    // The result is reached in two steps, page to element and element to page, and each step fails
    // in its own way: the first throws, the second returns empty.
    if (FAILED(page->QueryInterface(IID_IDesignElement, reinterpret_cast<void**>(element.ReleaseAndGetAddressOf()))))
        ThrowComError(E_POINTER);
    ComPtr<IDesignPage> drawn;
    if (FAILED(element->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(drawn.ReleaseAndGetAddressOf()))))
        return nullptr;
    return drawn;
}
