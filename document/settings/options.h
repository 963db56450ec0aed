#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The steps the numeric keypad's keys can apply to the current image's correction.
enum KeypadCorrectionStep : std::int32_t {
    kKeypadNothing = 0,
    kKeypadRedUp,
    kKeypadRedDown,
    kKeypadGreenUp,
    kKeypadGreenDown,
    kKeypadBlueUp,
    kKeypadBlueDown,
    kKeypadIntensityUp,
    kKeypadIntensityDown,
    kKeypadContrastUp,
    kKeypadContrastDown,
    kKeypadSaturationUp,
    kKeypadSaturationDown,
};

// The keypad keys, in the order of the correction table: the digits 0 to 9, then "/", "*",
// "-", "+" and ".".
constexpr int kKeypadKeyCount = 15;

// The program-wide options: one record, kept in the profile section "Settings" together with
// the values of that section that other parts of the program hold (optionsvariables.h,
// sqlsettings.h, and the document's own settings). Load reads them all at start-up; Save
// writes back those that are kept. A broken or missing registry value must never stop the
// program from starting, so reading falls back to the default without a word. User-interface
// thread only.
class COptions {
public:
    bool UseMetricUnits = false;
    // Inches.
    float ViewWidth = 11.0f;
    float ViewHeight = 11.0f;
    // The image-editing program, and the format (0 or 1) images are handed to it in.
    QString ImageEditor;
    std::int32_t ImageEditorFormat = 0;
    bool ViewImageTags = false;
    bool ViewImageTagExt = true;
    bool ViewImageTagged = true;
    bool ClickImageOnOff = true;
    bool SolidARLines = false;
    QStringList GroupRows;
    bool GroupAutoReference = false;
    bool ShowCorrectionButtons = false;
    bool ArrowKeysSelectImages = false;
    bool UseNumericKeyboard = false;
    std::array<std::int32_t, kKeypadKeyCount> KeypadCorrection = {
        kKeypadIntensityDown, kKeypadRedDown,    kKeypadGreenDown,   kKeypadBlueDown,   kKeypadRedUp,
        kKeypadGreenUp,       kKeypadBlueUp,     kKeypadNothing,     kKeypadContrastDown, kKeypadSaturationDown,
        kKeypadContrastUp,    kKeypadSaturationUp, kKeypadNothing,   kKeypadNothing,    kKeypadIntensityUp,
    };
    bool UseCaptureDevice = false;
    bool ShowFacesToolbar = true;

    // Every value of the section; a value that is missing takes what is held now.
    void Load();
    // Every value that is kept; a value at its nothing state is deleted where the section
    // says so, so that the next start uses the built-in default.
    void Save();
};

COptions& GetOptions();

// "Settings": other owners keep values of their own in the same section.
QString GetSettingsSectionName();
