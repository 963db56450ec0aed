// Image objects are made by class id, as every caller makes them, and answer the engine's
// interfaces as one object.
#include "imagingtestsupport.h"

#include "com/classregistry.h"
#include "imaging/engine.h"

#include <gtest/gtest.h>

namespace imagingtest {
namespace {

using namespace qyvImage;

// The registry test below registers this id for a while and revokes it again, so the row for an
// unknown class holds whichever test runs first.
constexpr CLSID kNoSuchClass = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID kNoSuchInterface = {0x76543210, 0xBA98, 0xFEDC, {8, 7, 6, 5, 4, 3, 2, 1}};

struct CreationCase {
    const char* name;
    CLSID clsid;
    bool outer;
    DWORD context;
    IID iid;
    HRESULT expected;
};

class Creation : public ::testing::TestWithParam<CreationCase> {
protected:
    // Runs before each case, so the engine is registered many times in one process, and a repeated
    // registration must do no harm.
    void SetUp() override { RegisterImagingEngine(); }
};

TEST_P(Creation, GivesTheObjectOrTheFailure)
{
    const CreationCase& c = GetParam();
    // The outer object must stay alive during the call, so it is held here after NewImage's own
    // pointer is gone.
    ComPtr<IUnknown> outer = c.outer ? ComPtr<IUnknown>(NewImage().Get()) : nullptr;
    // Starts as a non-null value so that a failing call is seen to write null instead of leaving
    // the variable alone.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(c.clsid, outer.Get(), c.context, c.iid, &object), c.expected);
    if (SUCCEEDED(c.expected)) {
        ASSERT_NE(object, nullptr);
        // COM interfaces begin with IUnknown's methods, so Release can be called this way
        // whichever interface the row asked for.
        static_cast<IUnknown*>(object)->Release();
    } else {
        EXPECT_EQ(object, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByClassId, Creation,
    ::testing::Values(
        CreationCase{"ImageForIUnknown", CLSID_Image, false, CLSCTX_ALL, IID_IUnknown, S_OK},
        CreationCase{"ImageForItsBitmapInterface", CLSID_Image, false, CLSCTX_INPROC_SERVER, IID_IBitmapPersist, S_OK},
        CreationCase{"ImageForAnInterfaceItLacks", CLSID_Image, false, CLSCTX_ALL, kNoSuchInterface, E_NOINTERFACE},
        CreationCase{"UnknownClass", kNoSuchClass, false, CLSCTX_ALL, IID_IUnknown, REGDB_E_CLASSNOTREG},
        CreationCase{"OutOfProcessOnly", CLSID_Image, false, CLSCTX_LOCAL_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
        CreationCase{"Aggregated", CLSID_Image, true, CLSCTX_ALL, IID_IUnknown, CLASS_E_NOAGGREGATION}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

TEST(ClassRegistry, ForgetsARevokedClassAndRunsLiveObjects)
{
    // The factory forwards to the image class when it is called, not when it is registered, so the
    // engine need only be registered before the first creation.
    RegisterClassFactory(kNoSuchClass, [](REFIID riid, void** ppv) {
        return CoCreateInstance(CLSID_Image, nullptr, CLSCTX_ALL, riid, ppv);
    });
    RegisterImagingEngine();
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kNoSuchClass, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(OleRun(object.Get()), S_OK);
    // Revoking affects later creations. The object made before is still held at this point and is
    // released by ReleaseAndGetAddressOf on the next attempt.
    RevokeClassFactory(kNoSuchClass);
    EXPECT_EQ(CoCreateInstance(kNoSuchClass, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

TEST(ImageObject, IsOneObjectBehindAllItsInterfacesAndStartsEmpty)
{
    ComPtr<IBitmapPersist> bitmap = NewImage();
    ComPtr<IImage> image;
    ComPtr<ILookupTable> table;
    ComPtr<IUnknown> fromImage;
    ComPtr<IUnknown> fromTable;
    ASSERT_EQ(bitmap->QueryInterface(IID_IImage, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(bitmap->QueryInterface(IID_ILookupTable, reinterpret_cast<void**>(table.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(image->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(fromImage.ReleaseAndGetAddressOf())), S_OK);
    ASSERT_EQ(table->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(fromTable.ReleaseAndGetAddressOf())), S_OK);
    // COM identity: asking for IUnknown through different interfaces must give one pointer, even
    // if the interface pointers themselves differ.
    EXPECT_EQ(fromImage.Get(), fromTable.Get());

    EXPECT_EQ(ShapeOf(image.Get()), (Shape{0, 0, 0}));
    // Starts as true, so the false below must have been written by the call.
    VARIANT_BOOL alpha = VARIANT_TRUE;
    EXPECT_EQ(image->HasAlpha(&alpha), S_OK);
    EXPECT_EQ(alpha, VARIANT_FALSE);
    // Only the refusal of 1 is checked here; the next test passes 0, which empties the image.
    EXPECT_EQ(image->Initialise(1), E_INVALIDARG);
}

TEST(ImageObject, InitialiseAndCopyReplaceThePicture)
{
    ComPtr<IBitmapPersist> source = ImageOf(Encoded(Pattern(12, 9), "png"));
    ComPtr<IBitmapPersist> copy = NewImage();
    ASSERT_EQ(copy->Copy(source.Get()), S_OK);
    EXPECT_EQ(ShapeOf(copy.Get()), (Shape{12, 9, 24}));
    EXPECT_EQ(LinesOf(copy.Get()), LinesOf(source.Get()));

    // Emptying the source must leave the copy at 12 by 9, so the copy cannot depend on what the
    // source holds later.
    ASSERT_EQ(source->Initialise(0), S_OK);
    EXPECT_EQ(ShapeOf(source.Get()), (Shape{0, 0, 0}));
    EXPECT_EQ(ShapeOf(copy.Get()), (Shape{12, 9, 24}));
    // Copying an empty image succeeds and empties the target; a null source is an error instead.
    ASSERT_EQ(copy->Copy(source.Get()), S_OK);
    EXPECT_EQ(ShapeOf(copy.Get()), (Shape{0, 0, 0}));
    EXPECT_EQ(copy->Copy(nullptr), E_POINTER);
}

} // namespace
} // namespace imagingtest
