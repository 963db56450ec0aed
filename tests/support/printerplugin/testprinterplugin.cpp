// A printer plug-in as an outside maker would write one: a Qt plug-in library that hands the
// program the factory of its COM object and shows a dialog of its own.

#include "support/printerplugin/testprinterplugin.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "com/persistpropertybag.h"
#include "document/images/comclassinfo.h"
#include "foundation/files/propertybag.h"
#include "printerplugins/printerpluginlibrary.h"

#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QObject>
#include <QVBoxLayout>

namespace {

// One COM object with three faces: the property bag fills and stores its two texts, the settings
// interface edits them, and the printing side reads the output name to place its files. The
// printing calls keep no job or page state, so GetImagePath depends on nothing but the name and
// the file title.
class TestDumpPrinter final : public MultiInterfaceObject<IPersistPropertyBag, IBmpDumpPlugIn, IBmpDumpSettings> {
public:
    // It prints Windows bitmaps at 100 dpi into the folder its output name gives (the
    // temporary folder's "test-dump-printer" when that is no absolute path).
    HRESULT GetOutputFormat(BmpDumpOutputFormat* format) override
    {
        *format = BmpDumpOutputFormat{6, 100, 2};
        return S_OK;
    }
    HRESULT BeginJob(BSTR, BSTR) override { return S_OK; }
    HRESULT BeginPage(BSTR, std::int32_t) override { return S_OK; }
    // Only builds the path and does not create the folder. With the name "/tmp/out" the title
    // "0001" gives "/tmp/out/0001.bmp"; an empty or relative name leads to the temporary folder
    // instead. The string is newly allocated and the caller's to free.
    HRESULT GetImagePath(BSTR, BSTR fileTitle, BSTR, float, float, std::int32_t, BSTR* path) override
    {
        const QString folder = QDir::isAbsolutePath(m_name) ? m_name : QDir::temp().filePath(QStringLiteral("test-dump-printer"));
        *path = oleauto::AllocBstr(QDir(folder).filePath(oleauto::ToQString(fileTitle) + QStringLiteral(".bmp")));
        return S_OK;
    }
    HRESULT ImageDone(BSTR, bool) override { return S_OK; }
    HRESULT EndPage(bool) override { return S_OK; }
    HRESULT EndJob(bool) override { return S_OK; }

    // Each interface is a base with a pointer of its own, so the casts matter, and an interface
    // added to the class must be added here too. IUnknown is answered through the same base every
    // time, because COM compares that pointer to tell whether two interfaces belong to one object.
    // IPersist is the base of IPersistPropertyBag and shares its pointer.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, static_cast<IBmpDumpPlugIn*>(this)},
                              {IID_IBmpDumpPlugIn, static_cast<IBmpDumpPlugIn*>(this)},
                              {IID_IPersistPropertyBag, static_cast<IPersistPropertyBag*>(this)},
                              {IID_IPersist, static_cast<IPersistPropertyBag*>(this)},
                              {IID_IBmpDumpSettings, static_cast<IBmpDumpSettings*>(this)}},
                             riid, ppv);
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = kTestPrinterPlugInClass;
        return S_OK;
    }
    HRESULT InitNew() override { return S_OK; }
    // A value that cannot be read becomes an empty text and the load still succeeds, so a bag
    // without these names resets both fields.
    HRESULT Load(IPropertyBag* bag, IErrorLog* log) override
    {
        m_name = ReadText(bag, u"OutputName", log);
        m_profile = ReadText(bag, u"Profile", log);
        return S_OK;
    }
    // Uses the same names as Load, which must stay in step. A failure on the first text is
    // returned without trying the second.
    HRESULT Save(IPropertyBag* bag, bool, bool) override
    {
        HRESULT hr = WriteText(bag, u"OutputName", m_name);
        if (SUCCEEDED(hr))
            hr = WriteText(bag, u"Profile", m_profile);
        return hr;
    }

    // Returns S_OK only when the name has changed; Cancel, or OK with the same text, gives
    // S_FALSE. Both pass SUCCEEDED, so a caller has to compare with S_OK to learn of a change.
    HRESULT ShowProperties(std::uintptr_t parentWindow) override
    {
        // The find gives null for a window that is no widget of this process, and the dialog then
        // opens without a parent.
        QDialog dialog(QWidget::find(WId(parentWindow)));
        dialog.setWindowTitle(QString::fromLatin1(kTestPlugInDialogTitle));
        auto* column = new QVBoxLayout(&dialog);
        auto* name = new QLineEdit(m_name, &dialog);
        // The object name is what a test can look the edit up by while the dialog is open.
        name->setObjectName(QString::fromLatin1(kTestPlugInNameEdit));
        column->addWidget(name);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        column->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted || name->text() == m_name)
            return S_FALSE;
        m_name = name->text();
        return S_OK;
    }
    HRESULT GetProfile(BSTR* profile) override
    {
        *profile = oleauto::AllocBstr(m_profile);
        return S_OK;
    }
    HRESULT SetProfile(BSTR profile) override
    {
        m_profile = oleauto::ToQString(profile);
        return S_OK;
    }
    HRESULT GetLut(VARIANT* lut) override
    {
        // Leaves the variant as VT_EMPTY, so no table is handed over.
        VariantInit(lut);
        return S_OK;
    }
    HRESULT GetSharpen(BmpDumpSharpen* sharpen) override
    {
        *sharpen = BmpDumpSharpen{};
        return S_OK;
    }

private:
    // Private, so that outside code can neither delete the object nor put it on the stack; its
    // life is governed by its reference count.
    ~TestDumpPrinter() override = default;

    static QString ReadText(IPropertyBag* bag, const char16_t* name, IErrorLog* log)
    {
        VARIANT value;
        VariantInit(&value);
        // The type set on the way in tells the bag which type the caller wants back.
        value.vt = VT_BSTR;
        if (FAILED(bag->Read(name, &value, log)))
            return QString();
        // The text has to be copied out before VariantClear frees the string.
        QString text = oleauto::ToQString(value.bstrVal);
        VariantClear(&value);
        return text;
    }
    static HRESULT WriteText(IPropertyBag* bag, const char16_t* name, const QString& text)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = oleauto::AllocBstr(text);
        const HRESULT hr = bag->Write(name, &value);
        // Frees the string allocated above whether or not the write succeeded, its result being
        // kept first.
        VariantClear(&value);
        return hr;
    }

    QString m_name;
    QString m_profile;
};

HRESULT CreateTestDumpPrinter(REFIID riid, void** ppv)
{
    auto* printer = new TestDumpPrinter;
    const HRESULT hr = printer->QueryInterface(riid, ppv);
    // Gives up the reference held since creation. After a successful query the caller's reference
    // keeps the object alive; after a failed one this call destroys it.
    printer->Release();
    return hr;
}

} // namespace

class TestDumpPrinterLibrary : public QObject, public IPrinterPlugInLibrary {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IPrinterPlugInLibrary_iid FILE "testprinterplugin.json")
    Q_INTERFACES(IPrinterPlugInLibrary)

public:
    // The factory is a function inside this library, so the library must stay loaded for as long
    // as the factory or an object made by it is in use.
    ClassFactory GetClassFactory() const override { return &CreateTestDumpPrinter; }
};

#include "testprinterplugin.moc"
