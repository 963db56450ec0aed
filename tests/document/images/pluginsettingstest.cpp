// The settings of COM add-ins in the registry through their own property bags, and the colour
// profile of a printer plug-in.
#include "document/images/comclassinfo.h"
#include "document/images/pluginsettings.h"

#include "com/classregistry.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "com/persistpropertybag.h"
#include "foundation/files/propertybag.h"
#include "platform/registry/temporarysettings.h"
#include "registry/regkey.h"
#include "storage/comptr.h"
#include "win/win32error.h"
#include "support/silentplugin/silentbmpdumpplugin.h"

#include <gtest/gtest.h>


namespace {

constexpr CLSID kTestClass = {0x00000001, 0x0002, 0x0003, {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B}};

// An add-in with three settings, a name, a number and a colour profile (which older bags lack);
// it can leave out its persistence and its plug-in interfaces.
class TestAddIn final : public MultiInterfaceObject<IPersistPropertyBag, SilentBmpDumpPlugIn, IBmpDumpSettings> {
public:
    struct Offers {
        bool persistence = true;
        bool settings = true;
    };

    explicit TestAddIn(Offers offers)
        : m_offers(offers)
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        IUnknown* persist = m_offers.persistence ? static_cast<IPersistPropertyBag*>(this) : nullptr;
        IUnknown* settings = m_offers.settings ? static_cast<IBmpDumpSettings*>(this) : nullptr;
        const IID none = {};
        return FindInterface({{IID_IUnknown, static_cast<IBmpDumpPlugIn*>(this)},
                              {IID_IBmpDumpPlugIn, static_cast<IBmpDumpPlugIn*>(this)},
                              {persist ? IID_IPersistPropertyBag : none, persist},
                              {persist ? IID_IPersist : none, persist},
                              {settings ? IID_IBmpDumpSettings : none, settings}},
                             riid, ppv);
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = kTestClass;
        return S_OK;
    }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag* bag, IErrorLog* log) override
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        HRESULT hr = bag->Read(u"Name", &value, log);
        if (FAILED(hr))
            return hr;
        name = oleauto::ToQString(value.bstrVal);
        VariantClear(&value);
        value.vt = VT_I4;
        hr = bag->Read(u"Number", &value, log);
        if (FAILED(hr))
            return hr;
        number = value.lVal;
        VariantInit(&value);
        value.vt = VT_BSTR;
        if (SUCCEEDED(bag->Read(u"Profile", &value, log))) {
            profile = oleauto::ToQString(value.bstrVal);
            VariantClear(&value);
        }
        return S_OK;
    }
    HRESULT Save(IPropertyBag* bag, bool, bool) override
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = oleauto::AllocBstr(name);
        HRESULT hr = bag->Write(u"Name", &value);
        VariantClear(&value);
        value.vt = VT_I4;
        value.lVal = number;
        if (SUCCEEDED(hr))
            hr = bag->Write(u"Number", &value);
        value.vt = VT_BSTR;
        value.bstrVal = oleauto::AllocBstr(profile);
        if (SUCCEEDED(hr))
            hr = bag->Write(u"Profile", &value);
        VariantClear(&value);
        return hr;
    }

    HRESULT ShowProperties(std::uintptr_t) override { return S_FALSE; }
    HRESULT GetProfile(BSTR* text) override
    {
        *text = oleauto::AllocBstr(profile);
        return S_OK;
    }
    HRESULT SetProfile(BSTR text) override
    {
        profile = oleauto::ToQString(text);
        return S_OK;
    }
    HRESULT GetLut(VARIANT*) override { return E_NOTIMPL; }
    HRESULT GetSharpen(BmpDumpSharpen*) override { return E_NOTIMPL; }

    QString name;
    std::int32_t number = 0;
    QString profile;

private:
    ~TestAddIn() override = default;

    Offers m_offers;
};

ComPtr<TestAddIn> NewAddIn(TestAddIn::Offers offers = {})
{
    ComPtr<TestAddIn> addIn;
    addIn.Attach(new TestAddIn(offers));
    return addIn;
}

bool KeyExists(const QString& path)
{
    RegKey key;
    return key.Open(HKEY_CURRENT_USER, path) == ERROR_SUCCESS;
}

class PluginSettings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    TemporarySettingsFolder m_folder;
};

TEST_F(PluginSettings, TheKeyOfAClassEndsInItsSectionAndClassIdText)
{
    EXPECT_EQ(ClassIdText(kTestClass), "{00000001-0002-0003-0405-060708090A0B}");
    const QString key = ObjectSettingsKey(GetBmpDumpSection(), kTestClass);
    EXPECT_TRUE(key.startsWith(QStringLiteral("Software\\"))) << key.toStdString();
    EXPECT_TRUE(key.endsWith(QStringLiteral("\\Print\\BmpDump\\{00000001-0002-0003-0405-060708090A0B}"))) << key.toStdString();
}

TEST_F(PluginSettings, AnObjectsPropertiesRoundTripUnderItsKey)
{
    const ComPtr<TestAddIn> saved = NewAddIn();
    saved->name = QStringLiteral("Sepia");
    saved->number = 12;
    const ComPtr<TestAddIn> loaded = NewAddIn();
    EXPECT_FALSE(LoadObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(loaded.Get())));
    ASSERT_TRUE(SaveObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(saved.Get())));
    EXPECT_TRUE(KeyExists(ObjectSettingsKey(GetBmpDumpSection(), kTestClass)));
    ASSERT_TRUE(LoadObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(loaded.Get())));
    EXPECT_EQ(loaded->name, "Sepia");
    EXPECT_EQ(loaded->number, 12);
}

TEST_F(PluginSettings, AnObjectWithoutAPropertyBagGivesFalseAndWritesNothing)
{
    const ComPtr<TestAddIn> addIn = NewAddIn({false, true});
    EXPECT_FALSE(SaveObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(addIn.Get())));
    EXPECT_FALSE(LoadObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(addIn.Get())));
    EXPECT_FALSE(KeyExists(ObjectSettingsKey(GetBmpDumpSection(), kTestClass)));
    EXPECT_FALSE(KeyExists(QStringLiteral("Software")));
}

TestAddIn::Offers g_offers;

HRESULT CreateTestAddIn(REFIID riid, void** ppv)
{
    auto* addIn = new TestAddIn(g_offers);
    const HRESULT hr = addIn->QueryInterface(riid, ppv);
    addIn->Release();
    return hr;
}

TEST_F(PluginSettings, APluginReportsItsProfileWithItsSettingsLoaded)
{
    const ComClassInfo info(kTestClass);
    EXPECT_EQ(GetPlugInProfileName(info), QString());

    RegisterClassFactory(kTestClass, &CreateTestAddIn);
    g_offers = {};
    const ComPtr<TestAddIn> saved = NewAddIn();
    saved->name = QStringLiteral("Sepia");
    saved->number = 3;
    saved->profile = QStringLiteral("sepia.icc");
    ASSERT_TRUE(SaveObjectSettings(GetBmpDumpSection(), static_cast<IBmpDumpPlugIn*>(saved.Get())));
    EXPECT_EQ(GetPlugInProfileName(info), "sepia.icc");

    g_offers = {true, false};
    EXPECT_EQ(GetPlugInProfileName(info), QString());
    RevokeClassFactory(kTestClass);
}

TEST_F(PluginSettings, APluginTakesItsProfileAndKeepsItInItsBag)
{
    const ComClassInfo info(kTestClass);
    EXPECT_EQ(GetPlugInProfileName(info), QString());
    SetPlugInProfileName(info, QStringLiteral("nothing.icc")); // no such plug-in: nothing happens
    EXPECT_FALSE(KeyExists(ObjectSettingsKey(GetBmpDumpSection(), kTestClass)));

    RegisterClassFactory(kTestClass, &CreateTestAddIn);
    g_offers = {};
    SetPlugInProfileName(info, QStringLiteral("lab.icc"));
    EXPECT_TRUE(KeyExists(ObjectSettingsKey(GetBmpDumpSection(), kTestClass)));
    EXPECT_EQ(GetPlugInProfileName(info), QStringLiteral("lab.icc"));

    // Without a settings interface there is no profile to ask for.
    g_offers = {true, false};
    EXPECT_EQ(GetPlugInProfileName(info), QString());
    RevokeClassFactory(kTestClass);
}

TEST_F(PluginSettings, AClassIsDescribedByItsRegisteredNameOrElseItsProgId)
{
    const ComClassInfo unknown(kTestClass);
    EXPECT_TRUE(unknown.set);
    EXPECT_TRUE(unknown.GetDisplayName().isEmpty());

    RegKey classKey;
    const QString path = QStringLiteral("CLSID\\") + ClassIdText(kTestClass);
    ASSERT_EQ(classKey.Create(HKEY_CLASSES_ROOT, path + QStringLiteral("\\ProgID")), ERROR_SUCCESS);
    ASSERT_EQ(classKey.SetString(QString(), QStringLiteral("Lab.Dump.1")), ERROR_SUCCESS);
    EXPECT_EQ(ComClassInfo(kTestClass).progId, QStringLiteral("Lab.Dump.1"));
    EXPECT_EQ(ComClassInfo(kTestClass).GetDisplayName(), QStringLiteral("Lab.Dump.1"));

    ASSERT_EQ(classKey.Create(HKEY_CLASSES_ROOT, path), ERROR_SUCCESS);
    ASSERT_EQ(classKey.SetString(QString(), QStringLiteral("Lab dump")), ERROR_SUCCESS);
    EXPECT_EQ(ComClassInfo(kTestClass).GetDisplayName(), QStringLiteral("Lab dump"));
}

} // namespace
