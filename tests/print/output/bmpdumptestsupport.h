#pragma once

#include "com/persistpropertybag.h"
#include "render/letterpage.h"
#include "render/page.h"
#include "document/images/bmpdumpplugin.h"
#include "storage/comptr.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace printtest {

// The class the recording plug-in is registered under while a test runs.
constexpr CLSID kRecordingPlugInClass = {0x6A1E5C30, 0x2F4B, 0x4C8D, {0x9E, 0x11, 0x52, 0x7A, 0x0C, 0x3D, 0x44, 0x10}};

// What the recording plug-in does and what it was told. Each call is kept as its name with
// its arguments; an interface named in lacks is not offered; the call named failing answers
// failure. Paths are pathPattern in folder, "%1" standing for the file title and "%n" for the
// number of the call.
struct PlugInScript {
    std::vector<std::string> calls;
    std::set<std::string> lacks;
    std::string failing;
    HRESULT failure = E_FAIL;
    // Given as the failing call's error information when not empty.
    QString errorText;
    BmpDumpOutputFormat format{6, 20, 2};
    BmpDumpPageInfo jobInfo{};
    // Handed out for every image when set; the job's record is left as it is otherwise.
    bool answersPageInfo = false;
    BmpDumpPageInfo pageInfo{};
    QString folder;
    QString pathPattern = QStringLiteral("%1.bmp");
    // Registered with the info source when the plug-in gets it; their values are kept at each
    // GetImagePath.
    QStringList templates;
    std::vector<QString> templateValues;
    // The numbered values 0, 1, 8, 9 and 10 at each GetImagePath.
    std::vector<std::vector<QString>> numbered;
    ComPtr<IBmpDumpInfoSource> source;
    std::vector<QString> paths;
};

// A page holding a photograph, of the size and cut marks a test gives, that counts how often
// it is drawn and answers "Who" and the product fields a test sets.
class PhotoPage final : public CPage {
public:
    explicit PhotoPage(QString title, double width = 5, double height = 7)
        : CPage(nullptr)
        , title(std::move(title))
        , size{qyvImage::kUnitInches, width, height, 0.0}
    {
    }

    QString GetTitle() override { return title; }
    FrameSize GetPageSize() override { return size; }
    ComPtr<IDesignElement> GetRootItem(std::int32_t level) override { return m_sheet.GetRootItem(level); }
    CCutMarks GetCutMarks() override { return cutMarks; }
    QString GetProductCode() override { return QStringLiteral("[group]"); }
    bool KeepInPageCache() override { return keep; }
    void Draw(RenderDevice& device, std::int32_t level, const DrawContext& context, const qyvImage::TQyvFrame& frame,
              const RenderTarget& target, std::uint32_t flags) override
    {
        ++draws;
        CPage::Draw(device, level, context, frame, target, flags);
    }
    bool GetField(const QString* scope, const QString& key, std::int32_t, oleauto::Variant& result,
                  std::int32_t) override
    {
        const QString wanted = scope ? *scope + u':' + key : key;
        const auto found = fields.find(wanted);
        if (found == fields.end())
            return false;
        result = oleauto::Variant(found->second);
        return true;
    }

    QString title;
    FrameSize size;
    CCutMarks cutMarks;
    bool keep = false;
    int draws = 0;
    std::map<QString, QString> fields;

private:
    rendertest::LetterPage m_sheet{1, QSize(40, 30), QSize(80, 60)};
};

// The script the registered class plays; a fresh one for every test.
PlugInScript& Script();
// Registers the class with a fresh script, and forgets it again.
void RegisterRecordingPlugIn();
void RevokeRecordingPlugIn();
// Makes the print settings print through the registered recording plug-in into folder, with
// the engines registered, the cutter off, whole pages cut at their marks, copies reused and
// no backprint; the page cache starts empty.
void PrintThroughRecordingPlugIn(const QString& folder);

} // namespace printtest
