/*
 * Creates text items through COM activation, reads their text back and fills in format structs for
 * the tests that use them. A COM call that returns anything but S_OK is recorded as a non-fatal
 * failure, so the helper runs on.
 */
#include "platform/imaging/texttestsupport.h"

#include "com/classregistry.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

namespace texttest {

using namespace qyvImage;

ComPtr<ITextLines> NewTextItem(const QString& content)
{
    RegisterImagingEngine();
    ComPtr<ITextLines> item;
    EXPECT_EQ(CoCreateInstance(CLSID_TextItem, nullptr, CLSCTX_INPROC_SERVER, IID_ITextLines,
                               reinterpret_cast<void**>(item.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(item->InsertText(reinterpret_cast<const char16_t*>(content.utf16()), int(content.size())), S_OK);
    return item;
}

QString TextOf(ITextItem& item)
{
    std::int32_t length = 0;
    EXPECT_EQ(item.GetLength(&length), S_OK);
    BSTR text = nullptr;
    // The length includes the terminating position, so "abc" reports 4 and the range read is 0 to
    // 3.
    EXPECT_EQ(item.GetText(0, length - 1, &text), S_OK);
    const QString result = oleauto::ToQString(text);
    SysFreeString(text);
    return result;
}

CharFormat Bold()
{
    CharFormat format;
    format.mask = kCharBold;
    format.effects = kEffectBold;
    return format;
}

ParaFormat Aligned(std::int32_t alignment)
{
    ParaFormat format;
    format.mask = kParaAlignment;
    format.alignment = alignment;
    return format;
}

} // namespace texttest
