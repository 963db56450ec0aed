#pragma once

#include "designengine/designpage.h"
#include "designengine/pagestore.h"
#include "storage/comptr.h"

#include <QString>

class IStorage;
class IStream;

// The template's side of the design engine: blank pages, the page store bound to a
// template's "@Images", and the page calls the model makes. Failed engine calls are raised
// as ComError; the template's own checks as CMyException (source "designimages").

// Raises ComError for a failed engine call.
void CheckEngine(HRESULT hr);

ComPtr<IDesignPage> NewBlankPage();
ComPtr<IDesignElement> ElementOfPage(IDesignPage* page);
ComPtr<IDesignPage> PageOfElement(IDesignElement* element);

// The store on "@Images" of storage, opened for writing when storage is; create makes a
// missing "@Images".
ComPtr<IDesignPageStore> OpenDesignPageStore(IStorage* storage, bool create);
// E_INVALIDARG for a name not stored; a page that is only looked at comes from the store's
// shared read path.
ComPtr<IDesignPage> OpenDesignPage(IDesignPageStore* store, const QString& name, bool editable);
void RemoveDesignPage(IDesignPageStore* store, const QString& name);
void StoreDesignPage(IDesignPageStore* store, const QString& name, IDesignPage* page);
bool DesignPageExists(IDesignPageStore* store, const QString& name);

// A stream of the template storage opened for writing from its start, made when missing; in
// a storage opened read-only the stream is opened for reading, and writing it fails. E_POINTER
// without a storage; other failures as they come.
ComPtr<IStream> OpenDesignStreamForWriting(IStorage* storage, const char16_t* name, bool readOnlyStorage);
