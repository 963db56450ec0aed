/*
 * Plays a printer plug-in whose behaviour a test scripts and whose calls it reads back afterwards.
 * The plug-in object keeps no state of its own: it takes its answers from the one static script
 * and writes down there what it was told. Recorded calls end in a common function that notes the
 * call and then decides between success and the scripted failure. A test first registers the
 * plug-in, which resets the script, then fills in the script, prints, and compares the recorded
 * lists. Revoking resets the script once more, so results have to be read before that.
 */
#include "bmpdumptestsupport.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/designengine.h"
#include "imaging/engine.h"
#include "print/pagecache/printpagecache.h"
#include "document/printsettings/printsettings.h"
#include "foundation/files/propertybag.h"

#include <QDir>

#include <cstring>

namespace printtest {
namespace {

std::string Text(BSTR text)
{
    return oleauto::ToQString(text).toStdString();
}

// Uses the short form of QString::number, with at most six significant digits: 5.0 becomes "5" and
// 3.5 becomes "3.5", where std::to_string would give "5.000000". A float such as 4.1f, widened to
// double, still reads "4.1".
std::string Number(double value)
{
    return QString::number(value).toStdString();
}

// The two page-size interfaces share their operation's signature: each comes through a base
// of its own so that the plug-in can tell which one was asked.
class PageSizeOne : public IBmpDumpPageSize {
public:
    HRESULT GetPageInfo(float width, float height, BmpDumpPageInfo* info) override
    {
        return AnswerPageInfo("GetPageInfo", width, height, info);
    }
    // PageSizeTwo declares the same function, so the single override in RecordingPlugIn serves
    // both bases, and the call name is what keeps the two apart in the record.
    virtual HRESULT AnswerPageInfo(const char* call, float width, float height, BmpDumpPageInfo* info) = 0;
};

class PageSizeTwo : public IBmpDumpPageSize2 {
public:
    HRESULT GetPageInfo(float width, float height, BmpDumpPageInfo* info) override
    {
        return AnswerPageInfo("GetPageInfo2", width, height, info);
    }
    virtual HRESULT AnswerPageInfo(const char* call, float width, float height, BmpDumpPageInfo* info) = 0;
};

// The destructor is private, so the object cannot live on the stack or be deleted from outside; it
// goes away through its reference count. Since its results are in the script, a test can read them
// after the object is gone.
class RecordingPlugIn final
    : public MultiInterfaceObject<IBmpDumpPlugIn, IBmpDumpPlugIn2, IBmpDumpSettings, IBmpDumpJobInfo, PageSizeOne,
                                  PageSizeTwo, IBmpDumpInfoSink, IPersistPropertyBag> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The names a test may put in lacks. IBmpDumpPlugIn and the property bag are not among
        // them, so these two are offered whatever the script says.
        const std::pair<const char*, IID> optional[] = {
            {"PlugIn2", IID_IBmpDumpPlugIn2},   {"Settings", IID_IBmpDumpSettings},
            {"JobInfo", IID_IBmpDumpJobInfo},   {"PageSize", IID_IBmpDumpPageSize},
            {"PageSize2", IID_IBmpDumpPageSize2}, {"InfoSink", IID_IBmpDumpInfoSink}};
        for (const auto& [name, iid] : optional) {
            if (iid == riid && Script().lacks.count(name)) {
                *ppv = nullptr;
                // COM wants the out pointer null when an interface is refused.
                return E_NOINTERFACE;
            }
        }
        // Several bases derive from IUnknown, so each entry names the base it goes through.
        // IUnknown has to give the same pointer at every request, because COM compares objects by
        // it.
        return FindInterface({{IID_IUnknown, static_cast<IBmpDumpPlugIn*>(this)},
                              {IID_IBmpDumpPlugIn, static_cast<IBmpDumpPlugIn*>(this)},
                              {IID_IBmpDumpPlugIn2, static_cast<IBmpDumpPlugIn2*>(this)},
                              {IID_IBmpDumpSettings, static_cast<IBmpDumpSettings*>(this)},
                              {IID_IBmpDumpJobInfo, static_cast<IBmpDumpJobInfo*>(this)},
                              {IID_IBmpDumpPageSize, static_cast<PageSizeOne*>(this)},
                              {IID_IBmpDumpPageSize2, static_cast<PageSizeTwo*>(this)},
                              {IID_IBmpDumpInfoSink, static_cast<IBmpDumpInfoSink*>(this)},
                              {IID_IPersistPropertyBag, static_cast<IPersistPropertyBag*>(this)},
                              {IID_IPersist, static_cast<IPersistPropertyBag*>(this)}},
                             riid, ppv);
    }

    HRESULT GetOutputFormat(BmpDumpOutputFormat* format) override
    {
        *format = Script().format;
        return Answer("GetOutputFormat");
    }
    HRESULT BeginJob(BSTR applicationName, BSTR jobTitle) override
    {
        return Answer("BeginJob " + Text(applicationName) + " | " + Text(jobTitle));
    }
    HRESULT BeginPage(BSTR pageTitle, std::int32_t imageCount) override
    {
        return Answer("BeginPage " + Text(pageTitle) + " " + std::to_string(imageCount));
    }
    // Notes the template values and numbered values as they stand at this image, then builds the
    // path. With the pattern "%1-%n.bmp" and the file title "Ann", the second call gives
    // "Ann-2.bmp" in the script's folder.
    HRESULT GetImagePath(BSTR imageName, BSTR fileTitle, BSTR backprintText, float width, float height,
                         std::int32_t copies, BSTR* path) override
    {
        PlugInScript& script = Script();
        // Without an info source, for instance when "InfoSink" is in lacks, there is nobody to ask
        // and no value is noted.
        for (const QString& fieldTemplate : script.source ? script.templates : QStringList()) {
            BSTR value = nullptr;
            script.source->GetFieldValue(oleauto::ScopedBstr(fieldTemplate), &value);
            script.templateValues.push_back(oleauto::ToQString(value));
            SysFreeString(value);
        }
        QString name = script.pathPattern;
        name.replace(QLatin1String("%1"), oleauto::ToQString(fileTitle));
        // The path is added to the list only further down, so the count plus one numbers this
        // call, starting at 1. "%1" is already filled in, so a "%n" within the file title is
        // replaced too.
        name.replace(QLatin1String("%n"), QString::number(script.paths.size() + 1));
        const QString file = QDir(script.folder).filePath(name);
        std::vector<QString> numbered;
        for (const std::int32_t number : script.source ? std::vector<std::int32_t>{0, 1, 8, 9, 10} : std::vector<std::int32_t>{}) {
            BSTR value = nullptr;
            script.source->GetValue(number, &value);
            numbered.push_back(oleauto::ToQString(value));
            SysFreeString(value);
        }
        // A row is added even without a source, an empty one then, so that numbered and paths keep
        // the same index for the same image.
        script.numbered.push_back(numbered);
        script.paths.push_back(file);
        *path = oleauto::AllocBstr(file);
        return Answer("GetImagePath " + Text(imageName) + " | " + Text(backprintText) + " | " + Number(width) + " x "
                      + Number(height) + " | " + std::to_string(copies));
    }
    HRESULT ImageDone(BSTR path, bool written) override
    {
        // The path is noted relative to the script's folder, so that expected calls do not depend
        // on where the temporary folder lies: "ImageDone First.bmp 1".
        return Answer("ImageDone " + QDir(Script().folder).relativeFilePath(oleauto::ToQString(path)).toStdString() + " "
                      + (written ? "1" : "0"));
    }
    HRESULT EndPage(bool succeeded) override { return Answer(std::string("EndPage ") + (succeeded ? "1" : "0")); }
    HRESULT EndJob(bool commit) override { return Answer(std::string("EndJob ") + (commit ? "1" : "0")); }

    HRESULT BeginPageWithBackprint(BSTR pageTitle, std::int32_t imageCount, BSTR backprintText,
                                   std::int32_t copies) override
    {
        return Answer("BeginPageWithBackprint " + Text(pageTitle) + " " + std::to_string(imageCount) + " | "
                      + Text(backprintText) + " | " + std::to_string(copies));
    }

    // The property and profile calls answer directly, without Answer: they do not show up in calls
    // and cannot be chosen as the failing one.
    HRESULT ShowProperties(std::uintptr_t) override { return S_FALSE; }
    HRESULT GetProfile(BSTR* profile) override
    {
        *profile = oleauto::AllocBstr(QString());
        return S_OK;
    }
    HRESULT SetProfile(BSTR) override { return S_OK; }
    HRESULT GetLut(VARIANT* lut) override
    {
        // Leaves the variant VT_EMPTY, that is, no table is handed out.
        VariantInit(lut);
        return Answer("GetLut");
    }
    HRESULT GetSharpen(BmpDumpSharpen* sharpen) override
    {
        *sharpen = BmpDumpSharpen{};
        return Answer("GetSharpen");
    }

    HRESULT GetJobInfo(BmpDumpPageInfo* info) override
    {
        // Copies only the first kBmpDumpJobInfoBytes bytes instead of assigning the structure, so
        // anything in the caller's record beyond them is not touched.
        std::memcpy(static_cast<void*>(info), &Script().jobInfo, kBmpDumpJobInfoBytes);
        return Answer("GetJobInfo");
    }
    HRESULT AnswerPageInfo(const char* call, float width, float height, BmpDumpPageInfo* info) override
    {
        // The record is filled before the failure is looked up, so a scripted failure can come
        // together with a filled record.
        if (Script().answersPageInfo)
            *info = Script().pageInfo;
        return Answer(std::string(call) + " " + Number(width) + " x " + Number(height));
    }

    HRESULT SetInfoSource(IBmpDumpInfoSource* source) override
    {
        PlugInScript& script = Script();
        script.source = source;
        // Templates put in the script after this call are not registered, though GetImagePath
        // would still ask for them.
        for (const QString& fieldTemplate : script.templates)
            source->AddField(oleauto::ScopedBstr(fieldTemplate));
        return Answer("SetInfoSource");
    }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = kRecordingPlugInClass;
        return S_OK;
    }
    // InitNew and Load leave the same entry, so an expected list of calls does not depend on
    // whether stored settings were found.
    HRESULT InitNew() override { return Answer("LoadSettings"); }
    HRESULT Load(IPropertyBag*, IErrorLog*) override { return Answer("LoadSettings"); }
    // Something to load again: the settings of a plug-in that wrote none are not read.
    HRESULT Save(IPropertyBag* bag, bool, bool) override
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = 1;
        return bag->Write(u"Saved", &value);
    }

private:
    ~RecordingPlugIn() override = default;

    // Notes the call first, so that a failing call appears in the record as well. The name is the
    // text up to the first space: "BeginPage First 1" is compared as "BeginPage", and
    // "GetPageInfo2" does not match a failing "GetPageInfo". An empty failing matches no call.
    static HRESULT Answer(const std::string& call)
    {
        PlugInScript& script = Script();
        script.calls.push_back(call);
        const std::string name = call.substr(0, call.find(' '));
        if (name != script.failing)
            return S_OK;
        // The description travels in the thread's error object, separately from the result code.
        // If creating it fails, the failure code is returned all the same.
        if (!script.errorText.isEmpty()) {
            ICreateErrorInfo* info = nullptr;
            if (SUCCEEDED(CreateErrorInfo(&info))) {
                info->SetDescription(script.errorText);
                IErrorInfo* published = nullptr;
                // SetErrorInfo takes an IErrorInfo, while the description can be set only through
                // ICreateErrorInfo, so the same object is asked for its other interface.
                if (SUCCEEDED(info->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&published)))) {
                    SetErrorInfo(0, published);
                    // SetErrorInfo holds a reference of its own, so both local ones are given
                    // back.
                    published->Release();
                }
                info->Release();
            }
        }
        return script.failure;
    }
};

HRESULT CreateRecordingPlugIn(REFIID riid, void** ppv)
{
    auto* plugIn = new RecordingPlugIn;
    const HRESULT hr = plugIn->QueryInterface(riid, ppv);
    // Gives back the reference the object was created with. After a successful query the caller's
    // reference keeps it alive; after a refused one this destroys it.
    plugIn->Release();
    return hr;
}

} // namespace

// Created at first use and reset by assignment, so a reference to it stays valid across tests
// while its contents change.
PlugInScript& Script()
{
    static PlugInScript script;
    return script;
}

void RegisterRecordingPlugIn()
{
    // Discards whatever was set before, so a test fills in its script after registering, not ahead
    // of it.
    Script() = PlugInScript();
    RegisterClassFactory(kRecordingPlugInClass, &CreateRecordingPlugIn);
}

void PrintThroughRecordingPlugIn(const QString& folder)
{
    qyvImage::RegisterImagingEngine();
    RegisterDesignEngine();
    RegisterRecordingPlugIn();
    // Has to follow the registration, which has just emptied the script.
    Script().folder = folder;
    // These are the shared settings, changed in place; putting them back is left to the caller.
    CPrintSettings& settings = GetPrintSettings();
    settings.outputKind = PrintOutputKind::PrinterPlugIn;
    settings.plugIn = ComClassInfo(kRecordingPlugInClass);
    settings.printCutter = false;
    settings.cutMarksOn = true;
    settings.rerenderCopies = false;
    settings.copyFiles = false;
    settings.backprintText.clear();
    // A page kept from an earlier test could otherwise be reused instead of being drawn.
    GetPrintPageCache().Clear();
}

void RevokeRecordingPlugIn()
{
    RevokeClassFactory(kRecordingPlugInClass);
    // Also releases the info source, if the script still holds one.
    Script() = PlugInScript();
}

} // namespace printtest
