#pragma once

#include "imaging/textinterfaces.h"
#include "storage/comptr.h"

#include <QString>

namespace texttest {

// A new text item holding content, made by class id as the program makes them, with its
// caret after the content.
ComPtr<qyvImage::ITextLines> NewTextItem(const QString& content);
// The item's text without its terminating position.
QString TextOf(qyvImage::ITextItem& item);
// Another interface of the item; fails the test when it has none.
template <class T>
ComPtr<T> InterfaceOf(qyvImage::ITextItem& item, REFIID iid)
{
    ComPtr<T> result;
    item.QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    return result;
}

qyvImage::CharFormat Bold();
qyvImage::ParaFormat Aligned(std::int32_t alignment);

} // namespace texttest
