/*
 * Checks that the section "Settings" survives a load and a save through GetOptions(). A row of the
 * settings table pairs a stored value with the expression that reads what the program holds for
 * it, and one suite runs the rows against an empty section and against a filled one. Data goes
 * from WriteStoredValue through Load into global records, then through Save back to the store,
 * where ReadStoredValue fetches it with its kind. Because the records are global, the fixture
 * resets them around a test and keeps a temporary settings folder for its lifetime. Further tests
 * cover values that reading replaces, the details columns and the SQL password, which is kept as
 * binary data.
 */
#include "document/settings/settingsrecords.h"
#include "document/settings/storedvalue.h"
#include "platform/registry/temporarysettings.h"

#include "document/documentsettings.h"
#include "document/images/facecapturelimits.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/orders/ordersfilter.h"
#include "document/settings/detailscolumns.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "document/sql/sqlsettings.h"
#include "dpapi/dpapi.h"
#include "registry/profile.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// Load and Save take no section name, so this must be the section they use themselves; with
// another name the tests would write and read beside them.
const QString kSection = QStringLiteral("Settings");

class OptionsTest : public ::testing::Test {
protected:
    // The member m_settings is built before this body runs and destroyed after the destructor's
    // body, so both resets happen while the temporary folder is in place.
    OptionsTest() { ResetSettingsRecords(); }
    ~OptionsTest() override { ResetSettingsRecords(); }

    // A run: loads the section into built-in values, then saves it back.
    static void LoadAndSave()
    {
        // Without this reset a setting that Load leaves alone would show what an earlier step put
        // in the record, not the built-in value.
        ResetSettingsRecords();
        GetOptions().Load();
        GetOptions().Save();
    }

    TemporarySettingsFolder m_settings;
};

// The Held overloads turn a setting of whatever type into text, so that one table can hold the
// expected values of them all.
QString Held(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString Held(std::int32_t value) { return QString::number(value); }
// One fixed decimal, so 11 reads "11.0"; the double overload below keeps the digits it needs, so
// 0.75 reads "0.75" and 0.9 reads "0.9".
QString Held(float value) { return QString::number(value, 'f', 1); }
QString Held(double value) { return QString::number(value); }
QString Held(const QString& value) { return value; }
QString Held(QChar value) { return QString(value); }
// An empty list gives an empty text, which is what GroupRows expects from an empty section.
QString Held(const QStringList& value) { return value.join(u'|'); }

// One value of the section: what the program holds after reading an empty section, what the
// save then writes, a stored value other than the default and what the program holds after
// reading that. Every stored value must come back unchanged from a load and a save.
struct SettingCase {
    // The name as stored, with a backslash where the value lies in a subkey, as in SQL\Host.
    const char* name;
    // A function, not a value, because the table is built before any test runs and the record must
    // be read after the load.
    std::function<QString()> held;
    const char* emptyHeld;
    // Absent() here means that the save writes nothing for a setting left at its built-in value;
    // Of(0) means that it writes a zero.
    StoredValue emptySaved;
    // Must be a value that reading accepts, since one out of range would be replaced and could not
    // come back unchanged.
    StoredValue sample;
    // May differ from the stored form: the number 75 is held as 0.75 for a face threshold, and the
    // text "$x" is held as the single character "$".
    const char* sampleHeld;
};

// GoogleTest finds this overload by argument type and prints the setting's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const SettingCase& setting, std::ostream* os)
{
    *os << setting.name;
}

using V = StoredValue;
// These shorthands return references to the global records. ResetSettingsRecords assigns into the
// same objects, so an expression in the table sees the state at the moment it is called.
COptions& O() { return GetOptions(); }
OptionsVariables& W() { return GetOptionsVariables(); }
SqlConnectionSettings& S() { return GetSqlConnectionSettings(); }
JobFileSettings& J() { return GetJobFileSettings(); }
DocumentSettings& D() { return GetDocumentSettings(); }
FaceCaptureLimits& F() { return GetFaceCaptureLimits(); }
OrdersFilterSettings& R() { return GetOrdersFilterSettings(); }

// A macro because the expression has to be wrapped unevaluated in a lambda; a function argument
// would be read while the table is being built.
#define HELD(expression) [] { return Held(expression); }

// A new setting needs a row here to be covered by both EverySetting tests. The rows also fix the
// stored form: view sizes are texts with one decimal, GroupRows is split at tabs, so
// "Back\tMiddle\tFront" is held as three entries, and the face limits are whole hundredths, so 20
// is held as 0.2. DetailsColumns is a list of number,shown pairs in display order; its sample
// differs from the default only in the first pair, 1,0 for 1,1.
const SettingCase kSettingCases[] = {
    {"FilesPath", HELD(J().FilesPath), "", V::Of(""), V::Of("/srv/jobs"), "/srv/jobs"},
    {"UseMetricUnits", HELD(O().UseMetricUnits), "0", V::Of(0), V::Of(1), "1"},
    {"ViewSizeWidth", HELD(O().ViewWidth), "11.0", V::Of("11.0"), V::Of("8.5"), "8.5"},
    {"ViewSizeHeight", HELD(O().ViewHeight), "11.0", V::Of("11.0"), V::Of("12.5"), "12.5"},
    {"EditImageEXE", HELD(O().ImageEditor), "", V::Of(""), V::Of("/usr/bin/gimp"), "/usr/bin/gimp"},
    {"EditImageFormat", HELD(O().ImageEditorFormat), "0", V::Of(0), V::Of(1), "1"},
    {"ViewImageTags", HELD(O().ViewImageTags), "0", V::Of(0), V::Of(1), "1"},
    {"ViewImageTagExt", HELD(O().ViewImageTagExt), "1", V::Of(1), V::Of(0), "0"},
    {"ViewImageTagged", HELD(O().ViewImageTagged), "1", V::Of(1), V::Of(0), "0"},
    {"ClickImageOnOff", HELD(O().ClickImageOnOff), "1", V::Of(1), V::Of(0), "0"},
    {"SolidARLines", HELD(O().SolidARLines), "0", V::Of(0), V::Of(1), "1"},
    {"GroupRows", HELD(O().GroupRows), "", V::Absent(), V::Of("Back\tMiddle\tFront"), "Back|Middle|Front"},
    {"GroupAutoReference", HELD(O().GroupAutoReference), "0", V::Of(0), V::Of(1), "1"},
    {"DefaultDraftSize", HELD(J().DefaultDraftSize), "2097152", V::Of(2097152), V::Of(500000), "500000"},
    {"ResizeDraftOnly", HELD(D().ResizeDraftOnly), "0", V::Of(0), V::Of(1), "1"},
    {"ImagePreviewSizeGroup", HELD(GetImagePreviewSize(-2)), "0", V::Absent(), V::Of(640), "640"},
    {"ImagePreviewSizeIndividual", HELD(GetImagePreviewSize(-1)), "0", V::Absent(), V::Of(320), "320"},
    {"ImagesFilter", HELD(W().ImagesFilter), "0", V::Of(0), V::Of(6), "6"},
    {"ImagesFilterUsingPrimary", HELD(W().ImagesFilterUsingPrimary), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesFilterUsingPoses", HELD(W().ImagesFilterUsingPoses), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesFilterUsingPose", HELD(W().ImagesFilterUsingPose), "", V::Of(""), V::Of("Pose A"), "Pose A"},
    {"ImagesFilterNot", HELD(W().ImagesFilterNot), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesFilterDefault", HELD(W().ImagesFilterDefault), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesFilterMatched", HELD(W().ImagesFilterMatched), "0", V::Of(0), V::Of(2), "2"},
    {"OrdersFilter", HELD(R().OrdersFilter), "0", V::Of(0), V::Of(4), "4"},
    {"OrdersSort", HELD(W().OrdersSort), "0", V::Of(0), V::Of(2), "2"},
    {"OrdersSortDescending", HELD(W().OrdersSortDescending), "0", V::Of(0), V::Of(1), "1"},
    {"OrdersShowCompleted", HELD(W().OrdersShowCompleted), "0", V::Of(0), V::Of(1), "1"},
    {"OrdersQueue", HELD(W().OrdersQueue), "1", V::Of(1), V::Of(2), "2"},
    {"OrdersOrdersOpenCustomerEdit", HELD(W().OrdersOpenCustomerEdit), "0", V::Of(0), V::Of(1), "1"},
    {"CheckPreOrders", HELD(W().CheckPreOrders), "0", V::Of(0), V::Of(1), "1"},
    {"HasOrderedQueue", HELD(W().HasOrderedQueue), "1", V::Of(1), V::Of(0), "0"},
    {"HasOrderedQueueAny", HELD(W().HasOrderedQueueAny), "1", V::Of(1), V::Of(0), "0"},
    {"HasOrderedOrder", HELD(W().HasOrderedOrder), "0", V::Of(0), V::Of(1), "1"},
    {"HasOrderedOrderPack", HELD(W().HasOrderedOrderPack), "1", V::Of(1), V::Of(0), "0"},
    {"HasOrderedOrderPackIgnore", HELD(W().HasOrderedOrderPackIgnore), "", V::Of(""), V::Of("P1;P2"), "P1;P2"},
    {"HasOrderedOrderComposite", HELD(W().HasOrderedOrderComposite), "0", V::Of(0), V::Of(1), "1"},
    {"HasOrderedOrderGroup", HELD(W().HasOrderedOrderGroup), "0", V::Of(0), V::Of(1), "1"},
    {"PagePopup", HELD(W().PagePopup), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesCorrectSpins", HELD(O().ShowCorrectionButtons), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesCorrectDirectionKeys", HELD(O().ArrowKeysSelectImages), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesCorrectUseKbd", HELD(O().UseNumericKeyboard), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesCorrect0", HELD(O().KeypadCorrection[0]), "8", V::Of(8), V::Of(3), "3"},
    {"ImagesCorrect1", HELD(O().KeypadCorrection[1]), "2", V::Of(2), V::Of(3), "3"},
    {"ImagesCorrect2", HELD(O().KeypadCorrection[2]), "4", V::Of(4), V::Of(3), "3"},
    {"ImagesCorrect3", HELD(O().KeypadCorrection[3]), "6", V::Of(6), V::Of(3), "3"},
    {"ImagesCorrect4", HELD(O().KeypadCorrection[4]), "1", V::Of(1), V::Of(3), "3"},
    {"ImagesCorrect5", HELD(O().KeypadCorrection[5]), "3", V::Of(3), V::Of(12), "12"},
    {"ImagesCorrect6", HELD(O().KeypadCorrection[6]), "5", V::Of(5), V::Of(3), "3"},
    {"ImagesCorrect7", HELD(O().KeypadCorrection[7]), "0", V::Of(0), V::Of(4), "4"},
    {"ImagesCorrect8", HELD(O().KeypadCorrection[8]), "10", V::Of(10), V::Of(3), "3"},
    {"ImagesCorrect9", HELD(O().KeypadCorrection[9]), "12", V::Of(12), V::Of(3), "3"},
    {"ImagesCorrectDivide", HELD(O().KeypadCorrection[10]), "9", V::Of(9), V::Of(3), "3"},
    {"ImagesCorrectMultiply", HELD(O().KeypadCorrection[11]), "11", V::Of(11), V::Of(3), "3"},
    {"ImagesCorrectMinus", HELD(O().KeypadCorrection[12]), "0", V::Of(0), V::Of(3), "3"},
    {"ImagesCorrectPlus", HELD(O().KeypadCorrection[13]), "0", V::Of(0), V::Of(3), "3"},
    {"ImagesCorrectDot", HELD(O().KeypadCorrection[14]), "7", V::Of(7), V::Of(3), "3"},
    {"ImagesCorrectUseDevice", HELD(O().UseCaptureDevice), "0", V::Of(0), V::Of(1), "1"},
    {"ImagesCorrectUseFaceDetect", HELD(O().ShowFacesToolbar), "1", V::Of(1), V::Of(0), "0"},
    {"FileOnNew", HELD(J().FileOnNew), "0", V::Absent(), V::Of(1), "1"},
    {"PrintSectionChar", HELD(W().PrintSectionChar), "^", V::Absent(), V::Of("$x"), "$"},
    {"PrintIndexChar", HELD(W().PrintIndexChar), "#", V::Absent(), V::Of("*"), "*"},
    {"FilterTemplates", HELD(W().FilterTemplates), "0", V::Of(0), V::Of(1), "1"},
    {"Primatte\\SpillSuppressColor", HELD(W().SpillSuppressColor), "8355711", V::Of(8355711), V::Of(255), "255"},
    {"MonitorTemplatePaths", HELD(W().MonitorTemplatePaths), "1", V::Absent(), V::Of(0), "0"},
    {"SQL\\Host", HELD(S().Host), "", V::Absent(), V::Of("db.studio:3307"), "db.studio:3307"},
    {"SQL\\Username", HELD(S().Username), "", V::Absent(), V::Of("ann"), "ann"},
    {"SQL\\DbName", HELD(S().DbName), "vellacord", V::Of("vellacord"), V::Of("studio"), "studio"},
    {"SQL\\LastOpenSeason", HELD(S().LastOpenSeason), "0", V::Absent(), V::Of(5), "5"},
    {"SQL\\LastOpenWorkspace", HELD(S().LastOpenWorkspace), "0", V::Absent(), V::Of(6), "6"},
    {"SQL\\LastOpenAccount", HELD(S().LastOpenAccount), "0", V::Absent(), V::Of(7), "7"},
    {"JobTypes", HELD(D().JobTypes), "1", V::Of(1), V::Of(3), "3"},
    {"JobIndependentFromFrom", HELD(J().JobIndependentFromFrom), "0", V::Of(0), V::Of(1), "1"},
    {"JobSentToSQL", HELD(W().JobSentToSQL), "0", V::Of(0), V::Of(1), "1"},
    {"ExportToQZHIncludeImages", HELD(J().ExportToQZHIncludeImages), "1", V::Of(1), V::Of(0), "0"},
    {"ExportToQZHIncludeOrders", HELD(J().ExportToQZHIncludeOrders), "1", V::Of(1), V::Of(0), "0"},
    {"ExportToQZHIncludeOffer", HELD(J().ExportToQZHIncludeOffer), "0", V::Of(0), V::Of(1), "1"},
    {"FaceDetailsOn", HELD(W().FaceDetailsOn), "0", V::Absent(), V::Of(1), "1"},
    {"FaceLinesOn", HELD(W().FaceLinesOn), "1", V::Of(1), V::Of(0), "0"},
    {"FaceCaptureScoreThreshold", HELD(W().FaceCaptureScoreThreshold), "0.6", V::Absent(), V::Of(75), "0.75"},
    {"FaceCaptureScoreThreshold1", HELD(W().FaceCaptureScoreThreshold1), "0.5", V::Absent(), V::Of(75), "0.75"},
    {"FaceCaptureScoreThreshold2", HELD(W().FaceCaptureScoreThreshold2), "0.4", V::Absent(), V::Of(75), "0.75"},
    {"FaceCaptureRemoveMaxPitch", HELD(F().maxPitch), "0.11", V::Absent(), V::Of(20), "0.2"},
    {"FaceCaptureRemoveMaxYaw", HELD(F().maxYaw), "0.08", V::Absent(), V::Of(20), "0.2"},
    {"s_FaceCaptureRemoveMaxRoll", HELD(F().maxRoll), "0.06", V::Absent(), V::Of(20), "0.2"},
    {"FaceTemplateSame", HELD(W().FaceTemplateSame), "0.9", V::Absent(), V::Of(85), "0.85"},
    {"FaceEyesClosed", HELD(W().FaceEyesClosed), "0.1", V::Absent(), V::Of(25), "0.25"},
    {"CorrectTemplateHolePlacement", HELD(W().CorrectTemplateHolePlacement), "0", V::Of(0), V::Of(1), "1"},
    {"DesignsReportPath", HELD(W().DesignsReportPath), "", V::Of(""), V::Of("/srv/reports"), "/srv/reports"},
    {"DetailsColumns", HELD(WriteDetailsColumns(GetDetailsColumnList())),
     "1,1;2,1;3,1;21,1;22,1;4,0;5,0;6,0;7,0;8,0;20,0;19,0;9,0;10,1;11,1;12,1;13,1",
     V::Of("1,1;2,1;3,1;21,1;22,1;4,0;5,0;6,0;7,0;8,0;20,0;19,0;9,0;10,1;11,1;12,1;13,1"),
     V::Of("1,0;2,1;3,1;21,1;22,1;4,0;5,0;6,0;7,0;8,0;20,0;19,0;9,0;10,1;11,1;12,1;13,1"),
     "1,0;2,1;3,1;21,1;22,1;4,0;5,0;6,0;7,0;8,0;20,0;19,0;9,0;10,1;11,1;12,1;13,1"},
};

#undef HELD

// OptionsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EverySetting : public OptionsTest, public ::testing::WithParamInterface<SettingCase> {};

// Nothing is stored beforehand, so the held value must be the default. For ViewSizeWidth that is
// 11.0, and the save writes the text "11.0"; for FaceCaptureScoreThreshold 0.6 is held and the
// section stays without the value.
TEST_P(EverySetting, TakesItsDefaultFromAnEmptySection)
{
    const SettingCase& setting = GetParam();
    LoadAndSave();
    EXPECT_EQ(setting.held(), QString::fromUtf8(setting.emptyHeld));
    EXPECT_EQ(ReadStoredValue(kSection, QString::fromLatin1(setting.name)), setting.emptySaved);
}

// The sample differs from the default, so a load that skipped the value would show in the held
// text. PrintSectionChar shows why both ends are compared: the program holds only "$", yet the
// stored text must still be "$x" after the save.
TEST_P(EverySetting, ComesBackFromALoadAndASave)
{
    const SettingCase& setting = GetParam();
    const QString name = QString::fromLatin1(setting.name);
    WriteStoredValue(kSection, name, setting.sample);
    LoadAndSave();
    EXPECT_EQ(setting.held(), QString::fromUtf8(setting.sampleHeld));
    EXPECT_EQ(ReadStoredValue(kSection, name), setting.sample);
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized test, so
// the other characters are dropped: SQL\Host becomes SQLHost. Underscores go too. Two settings
// that differed only in dropped characters would get the same name, which GoogleTest rejects.
std::string SettingName(const ::testing::TestParamInfo<SettingCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast matters because std::isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Settings, EverySetting, ::testing::ValuesIn(kSettingCases), SettingName);

// Stored values the reading rules replace.
struct ReadingCase {
    // Names the test, since several cases share one stored name. It is used as it stands, without
    // the filtering of SettingName, so it may hold only letters, digits and underscores.
    const char* label;
    const char* name;
    StoredValue stored;
    std::function<QString()> held;
    // What the record holds after the load alone, in the text form that Held gives.
    const char* expected;
};

// A number out of range becomes 0, not the nearest allowed value and not the default: JobTypes has
// the default 1, yet 7 and -1 both read as 0. The cases sit just past a limit where they can:
// OrdersFilter keeps 4 in the table above but drops 5. View sizes fall back to 11 instead, for
// zero, a negative number or letters, while "7.5in" still gives 7.5. An empty print character is
// character 0 and does not bring back the built-in "^".
const ReadingCase kReadingCases[] = {
    {"JobTypesSevenIsZero", "JobTypes", V::Of(7), [] { return Held(D().JobTypes); }, "0"},
    {"JobTypesBelowZeroIsZero", "JobTypes", V::Of(-1), [] { return Held(D().JobTypes); }, "0"},
    {"ImagesFilterNineIsZero", "ImagesFilter", V::Of(9), [] { return Held(W().ImagesFilter); }, "0"},
    {"OrdersQueueThreeIsZero", "OrdersQueue", V::Of(3), [] { return Held(W().OrdersQueue); }, "0"},
    {"OrdersFilterFiveIsZero", "OrdersFilter", V::Of(5), [] { return Held(R().OrdersFilter); }, "0"},
    {"OrdersFilterSevenIsZero", "OrdersFilter", V::Of(7), [] { return Held(R().OrdersFilter); }, "0"},
    {"OrdersFilterBelowZeroIsZero", "OrdersFilter", V::Of(-1), [] { return Held(R().OrdersFilter); }, "0"},
    {"EditImageFormatTwoIsZero", "EditImageFormat", V::Of(2), [] { return Held(O().ImageEditorFormat); }, "0"},
    {"KeypadThirteenIsZero", "ImagesCorrectPlus", V::Of(13), [] { return Held(O().KeypadCorrection[13]); }, "0"},
    {"ViewSizeBelowZeroIsEleven", "ViewSizeWidth", V::Of("-2"), [] { return Held(O().ViewWidth); }, "11.0"},
    {"ViewSizeZeroIsEleven", "ViewSizeWidth", V::Of("0"), [] { return Held(O().ViewWidth); }, "11.0"},
    {"ViewSizeOfLettersIsEleven", "ViewSizeWidth", V::Of("wide"), [] { return Held(O().ViewWidth); }, "11.0"},
    {"ViewSizeReadsItsLeadingNumber", "ViewSizeHeight", V::Of("7.5in"), [] { return Held(O().ViewHeight); }, "7.5"},
    {"AnEmptyPrintCharacterIsCharacterZero", "PrintSectionChar", V::Of(""),
     [] { return Held(static_cast<int>(W().PrintSectionChar.unicode())); }, "0"},
};

void PrintTo(const ReadingCase& reading, std::ostream* os)
{
    *os << reading.label;
}

class ReadingRule : public OptionsTest, public ::testing::WithParamInterface<ReadingCase> {};

// There is no save, as only the reading rule is under test. The fixture's constructor has already
// put the records in their built-in state, so no further reset is needed before the load.
TEST_P(ReadingRule, ReplacesTheStoredValue)
{
    const ReadingCase& reading = GetParam();
    WriteStoredValue(kSection, QString::fromLatin1(reading.name), reading.stored);
    GetOptions().Load();
    EXPECT_EQ(reading.held(), QString::fromLatin1(reading.expected));
}

INSTANTIATE_TEST_SUITE_P(Settings, ReadingRule, ::testing::ValuesIn(kReadingCases),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.label); });

TEST_F(OptionsTest, AViewSizeIsWrittenWithOneDecimal)
{
    WriteStoredValue(kSection, QStringLiteral("ViewSizeWidth"), V::Of("8.5"));
    LoadAndSave();
    EXPECT_EQ(ReadStoredValue(kSection, QStringLiteral("ViewSizeWidth")), V::Of("8.5"));
    // The record keeps 8.54 while the text is rounded to one decimal, so the next load would give
    // 8.5.
    GetOptions().ViewWidth = 8.54f;
    GetOptions().Save();
    EXPECT_EQ(ReadStoredValue(kSection, QStringLiteral("ViewSizeWidth")), V::Of("8.5"));
}

// Key 0 has the built-in correction 8, so "nothing" has to be stored as an explicit 0. If the save
// left it out, or the load took 0 for a missing value, the key would go back to 8 at the next
// start.
TEST_F(OptionsTest, AKeypadKeySetToNothingStaysNothingAtTheNextStart)
{
    LoadAndSave();
    GetOptions().KeypadCorrection[0] = kKeypadNothing;
    GetOptions().Save();
    EXPECT_EQ(ReadStoredValue(kSection, QStringLiteral("ImagesCorrect0")), V::Of(0));
    // Stands for a new start: it brings the built-in 8 back into the record, so the value checked
    // below can come only from the store.
    ResetSettingsRecords();
    GetOptions().Load();
    EXPECT_EQ(GetOptions().KeypadCorrection[0], kKeypadNothing);
}

TEST_F(OptionsTest, DetailsColumnsTakeTheStoredOrderThenTheOtherBuiltInColumns)
{
    // Column 3 is Key and column 1 is Folder. The first 3,1 counts and the repeated 3,0 is
    // ignored; 25, x and 0 name no column and are dropped. That leaves Key shown and then Folder
    // hidden.
    WriteStoredValue(kSection, QStringLiteral("DetailsColumns"), V::Of("3,1;3,0;25,1;1,0;x;0,1"));
    GetOptions().Load();
    std::vector<DataColumn> expected = {{DataColumnKind::Key, true}, {DataColumnKind::Folder, false}};
    // The columns that the stored text does not name follow in their built-in order, with their
    // built-in visibility, so a short or old list loses no column.
    for (const DataColumn& column : DefaultDataColumns()) {
        if (column.kind != DataColumnKind::Key && column.kind != DataColumnKind::Folder)
            expected.push_back(column);
    }
    EXPECT_EQ(GetDetailsColumnList(), expected);
}

// The remembered SQL password.
class SqlPassword : public OptionsTest {
protected:
    static const QString& Name()
    {
        static const QString name = QStringLiteral("SQL\\Password");
        return name;
    }
    // Reads the raw file past the profile functions, so that a password written in clear text
    // shows up wherever in the file it lies.
    static QString SettingsFileText(const TemporarySettingsFolder& folder)
    {
        QFile file(folder.path() + QStringLiteral("/Vellacord/CurrentUser.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(SqlPassword, IsStoredProtectedAndReadBack)
{
    GetSqlConnectionSettings().Password = QStringLiteral("s3cret");
    // Asks the save to keep the password; NotRememberedLeavesNoValue covers the other setting of
    // this flag.
    GetSqlConnectionSettings().RememberPassword = true;
    GetOptions().Save();
    QByteArray stored;
    ASSERT_TRUE(GetProfileBinary(kSection, Name(), stored));
    EXPECT_TRUE(IsProtectedData(stored));
    EXPECT_FALSE(SettingsFileText(m_settings).contains(QStringLiteral("s3cret")));

    // Clears the password from memory, so that the one compared below must have been read from the
    // store and unprotected.
    ResetSettingsRecords();
    GetOptions().Load();
    EXPECT_EQ(GetSqlConnectionSettings().Password, QStringLiteral("s3cret"));
    EXPECT_TRUE(GetSqlConnectionSettings().RememberPassword);
}

// A password found as text is accepted by the load, and the save then replaces it under the same
// name with protected binary data, so the clear text does not stay in the settings file.
TEST_F(SqlPassword, InPlainTextIsTakenOnceAndSavedProtected)
{
    WriteStoredValue(kSection, Name(), V::Of("plain pass"));
    LoadAndSave();
    // ReadStoredValue gives kind None for binary data as well as for a missing value, so the
    // binary read below is needed to show that a password is still there.
    EXPECT_EQ(ReadStoredValue(kSection, Name()).kind, StoredValue::None); // no longer a text
    QByteArray stored;
    ASSERT_TRUE(GetProfileBinary(kSection, Name(), stored));
    QByteArray plain;
    ASSERT_EQ(CryptUnprotectData(stored, plain), ERROR_SUCCESS);
    // The protected content is UTF-16 with the low byte first and no terminator: 10 characters
    // make 20 bytes. The length is given because the constructor would otherwise stop at the first
    // zero byte.
    EXPECT_EQ(plain, QByteArray("p\0l\0a\0i\0n\0 \0p\0a\0s\0s\0", 20));
    EXPECT_FALSE(SettingsFileText(m_settings).contains(QStringLiteral("plain pass")));
}

// Turning the flag off must delete a password stored earlier, not merely stop writing a new one.
// The load comes first so that the record holds the password when the flag is cleared.
TEST_F(SqlPassword, NotRememberedLeavesNoValue)
{
    WriteStoredValue(kSection, Name(), V::Of("plain pass"));
    GetOptions().Load();
    GetSqlConnectionSettings().RememberPassword = false;
    GetOptions().Save();
    QByteArray stored;
    // Both checks are needed: this one rules out a binary value, which ReadStoredValue would
    // report as absent, and the next rules out a leftover text.
    EXPECT_FALSE(GetProfileBinary(kSection, Name(), stored));
    EXPECT_EQ(ReadStoredValue(kSection, Name()), V::Absent());
}

// Binary data that cannot be unprotected must neither fail the load nor reach the record as a
// password; the flag reads false as well.
TEST_F(SqlPassword, ThatCannotBeUnprotectedIsNoPassword)
{
    WriteProfileBinary(kSection, Name(), QByteArray("not protected"));
    GetOptions().Load();
    EXPECT_TRUE(GetSqlConnectionSettings().Password.isEmpty());
    EXPECT_FALSE(GetSqlConnectionSettings().RememberPassword);
}

} // namespace
