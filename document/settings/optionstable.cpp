// The values of the section "Settings", in the order they are read and written.

#include "document/settings/detailscolumns.h"
#include "document/settings/optionrows_p.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"

#include "document/documentsettings.h"
#include "document/images/facecapturelimits.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/orders/ordersfilter.h"
#include "document/sql/sqlsettings.h"
#include "registry/profile.h"

namespace {

using enum WriteRule;

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

OptionRow PreviewSizeRow(const QString& name, std::int32_t key)
{
    return {[name, key](const QString& section) {
                SetImagePreviewSize(key, GetProfileInt(section, name, GetImagePreviewSize(key)));
            },
            [name, key](const QString& section) {
                if (const std::int32_t size = GetImagePreviewSize(key); size != 0)
                    WriteProfileInt(section, name, size);
                else
                    DeleteProfileValue(section, name);
            }};
}

OptionRow PasswordRow()
{
    return {LoadSqlPassword, SaveSqlPassword};
}

OptionRow DetailsColumnsRow()
{
    const QString name = Name("DetailsColumns");
    return {[name](const QString& section) {
                auto& columns = GetDetailsColumnList();
                columns = ReadDetailsColumns(GetProfileString(section, name), columns);
            },
            [name](const QString& section) {
                WriteProfileString(section, name, WriteDetailsColumns(GetDetailsColumnList()));
            }};
}

// The keypad keys' value names: "ImagesCorrect" and the digit, then the five other keys.
QString KeypadValueName(int key)
{
    static const char* const kOtherKeys[] = {"Divide", "Multiply", "Minus", "Plus", "Dot"};
    return QStringLiteral("ImagesCorrect")
        + (key < 10 ? QString::number(key) : QString::fromLatin1(kOtherKeys[key - 10]));
}

} // namespace

std::vector<OptionRow> SettingsRows(COptions& o)
{
    OptionsVariables& v = GetOptionsVariables();
    SqlConnectionSettings& sql = GetSqlConnectionSettings();
    DocumentSettings& document = GetDocumentSettings();
    JobFileSettings& jobFile = GetJobFileSettings();
    FaceCaptureLimits& faces = GetFaceCaptureLimits();
    OrdersFilterSettings& ordersFilter = GetOrdersFilterSettings();

    std::vector<OptionRow> rows = {
        TextRow(Name("FilesPath"), jobFile.FilesPath, Always),
        BoolRow(Name("UseMetricUnits"), o.UseMetricUnits, Always),
        SizeRow(Name("ViewSizeWidth"), o.ViewWidth, 11.0f),
        SizeRow(Name("ViewSizeHeight"), o.ViewHeight, 11.0f),
        TextRow(Name("EditImageEXE"), o.ImageEditor, Always),
        RangeRow(Name("EditImageFormat"), o.ImageEditorFormat, 0, 1, Always),
        BoolRow(Name("ViewImageTags"), o.ViewImageTags, Always),
        BoolRow(Name("ViewImageTagExt"), o.ViewImageTagExt, Always),
        BoolRow(Name("ViewImageTagged"), o.ViewImageTagged, Always),
        BoolRow(Name("ClickImageOnOff"), o.ClickImageOnOff, Always),
        BoolRow(Name("SolidARLines"), o.SolidARLines, Always),
        ListRow(Name("GroupRows"), o.GroupRows, u'\t'),
        BoolRow(Name("GroupAutoReference"), o.GroupAutoReference, Always),
        IntRow(Name("DefaultDraftSize"), jobFile.DefaultDraftSize, Always),
        BoolRow(Name("ResizeDraftOnly"), document.ResizeDraftOnly, Always),
        PreviewSizeRow(Name("ImagePreviewSizeGroup"), -2),
        PreviewSizeRow(Name("ImagePreviewSizeIndividual"), -1),
        RangeRow(Name("ImagesFilter"), v.ImagesFilter, 0, 6, Always),
        BoolRow(Name("ImagesFilterUsingPrimary"), v.ImagesFilterUsingPrimary, Always),
        BoolRow(Name("ImagesFilterUsingPoses"), v.ImagesFilterUsingPoses, Always),
        TextRow(Name("ImagesFilterUsingPose"), v.ImagesFilterUsingPose, Always),
        BoolRow(Name("ImagesFilterNot"), v.ImagesFilterNot, Always),
        BoolRow(Name("ImagesFilterDefault"), v.ImagesFilterDefault, Always),
        IntRow(Name("ImagesFilterMatched"), v.ImagesFilterMatched, Always),
        RangeRow(Name("OrdersFilter"), ordersFilter.OrdersFilter, 0, 4, Always),
        RangeRow(Name("OrdersSort"), v.OrdersSort, 0, 2, Always),
        BoolRow(Name("OrdersSortDescending"), v.OrdersSortDescending, Always),
        BoolRow(Name("OrdersShowCompleted"), v.OrdersShowCompleted, Always),
        RangeRow(Name("OrdersQueue"), v.OrdersQueue, 0, 2, Always),
        BoolRow(Name("OrdersOrdersOpenCustomerEdit"), v.OrdersOpenCustomerEdit, Always),
        BoolRow(Name("CheckPreOrders"), v.CheckPreOrders, Always),
        BoolRow(Name("HasOrderedQueue"), v.HasOrderedQueue, Always),
        BoolRow(Name("HasOrderedQueueAny"), v.HasOrderedQueueAny, Always),
        BoolRow(Name("HasOrderedOrder"), v.HasOrderedOrder, Always),
        BoolRow(Name("HasOrderedOrderPack"), v.HasOrderedOrderPack, Always),
        TextRow(Name("HasOrderedOrderPackIgnore"), v.HasOrderedOrderPackIgnore, Always),
        BoolRow(Name("HasOrderedOrderComposite"), v.HasOrderedOrderComposite, Always),
        BoolRow(Name("HasOrderedOrderGroup"), v.HasOrderedOrderGroup, Always),
        BoolRow(Name("PagePopup"), v.PagePopup, Always),
        BoolRow(Name("ImagesCorrectSpins"), o.ShowCorrectionButtons, Always),
        BoolRow(Name("ImagesCorrectDirectionKeys"), o.ArrowKeysSelectImages, Always),
        BoolRow(Name("ImagesCorrectUseKbd"), o.UseNumericKeyboard, Always),
    };
    // A key the user set to nothing is stored as 0 like any other step: deleting its value
    // would bring the key's built-in step back at the next start.
    for (int key = 0; key < kKeypadKeyCount; ++key)
        rows.push_back(RangeRow(KeypadValueName(key), o.KeypadCorrection[key], kKeypadNothing, kKeypadSaturationDown,
                                Always));
    const std::vector<OptionRow> rest = {
        BoolRow(Name("ImagesCorrectUseDevice"), o.UseCaptureDevice, Always),
        BoolRow(Name("ImagesCorrectUseFaceDetect"), o.ShowFacesToolbar, Always),
        BoolRow(Name("FileOnNew"), jobFile.FileOnNew, Never),
        CharRow(Name("PrintSectionChar"), v.PrintSectionChar),
        CharRow(Name("PrintIndexChar"), v.PrintIndexChar),
        BoolRow(Name("FilterTemplates"), v.FilterTemplates, Always),
        IntRow(Name("Primatte\\SpillSuppressColor"), v.SpillSuppressColor, Always),
        BoolRow(Name("MonitorTemplatePaths"), v.MonitorTemplatePaths, Never),
        TextRow(Name("SQL\\Host"), sql.Host, DeleteEmpty),
        TextRow(Name("SQL\\Username"), sql.Username, DeleteEmpty),
        PasswordRow(),
        TextRow(Name("SQL\\DbName"), sql.DbName, DeleteEmpty),
        IntRow(Name("SQL\\LastOpenSeason"), sql.LastOpenSeason, DeleteEmpty),
        IntRow(Name("SQL\\LastOpenWorkspace"), sql.LastOpenWorkspace, DeleteEmpty),
        IntRow(Name("SQL\\LastOpenAccount"), sql.LastOpenAccount, DeleteEmpty),
        RangeRow(Name("JobTypes"), document.JobTypes, 0, 3, Always),
        BoolRow(Name("JobIndependentFromFrom"), jobFile.JobIndependentFromFrom, Always),
        BoolRow(Name("JobSentToSQL"), v.JobSentToSQL, Always),
        BoolRow(Name("ExportToQZHIncludeImages"), jobFile.ExportToQZHIncludeImages, Always),
        BoolRow(Name("ExportToQZHIncludeOrders"), jobFile.ExportToQZHIncludeOrders, Always),
        BoolRow(Name("ExportToQZHIncludeOffer"), jobFile.ExportToQZHIncludeOffer, Always),
        BoolRow(Name("FaceDetailsOn"), v.FaceDetailsOn, Never),
        BoolRow(Name("FaceLinesOn"), v.FaceLinesOn, Always),
        PercentRow(Name("FaceCaptureScoreThreshold"), v.FaceCaptureScoreThreshold),
        PercentRow(Name("FaceCaptureScoreThreshold1"), v.FaceCaptureScoreThreshold1),
        PercentRow(Name("FaceCaptureScoreThreshold2"), v.FaceCaptureScoreThreshold2),
        PercentRow(Name("FaceCaptureRemoveMaxPitch"), faces.maxPitch),
        PercentRow(Name("FaceCaptureRemoveMaxYaw"), faces.maxYaw),
        PercentRow(Name("s_FaceCaptureRemoveMaxRoll"), faces.maxRoll),
        PercentRow(Name("FaceTemplateSame"), v.FaceTemplateSame),
        PercentRow(Name("FaceEyesClosed"), v.FaceEyesClosed),
        BoolRow(Name("CorrectTemplateHolePlacement"), v.CorrectTemplateHolePlacement, Always),
        TextRow(Name("DesignsReportPath"), v.DesignsReportPath, Always),
        DetailsColumnsRow(),
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}
