#pragma once

#include "designengine/holderelements.h"

#include <QWidget>

class CSepiaHueSwatchCtl;
class CUpDownEdit;
class QCheckBox;
class QGridLayout;

// The tone an image holder draws its image through, as the holder dialogs show it: at most
// one of the three processes, the sepia hue in degrees and the three correction steps.
struct DesignTone {
    bool blackWhite = false;
    bool sepia = false;
    bool cross = false;
    int hue = 30;
    int intensity = 0;
    int contrast = 0;
    int saturation = 0;
};

// Reads the process attached to the holder: the first kind it is of (black and white, sepia,
// cross processing) with its factors turned into steps. No process leaves the tone as given.
void ReadDesignTone(IProcessHolder* holder, DesignTone& tone);
// Attaches a new process of the first set kind, configured from the steps (clamped to their
// ranges), or detaches the process when no kind is set.
void WriteDesignTone(IProcessHolder* holder, const DesignTone& tone);

// Control ids of the tone part, as both holder dialogs name them.
enum DesignToneControl : int {
    kBlackWhiteBoxId = 3267,
    kSepiaBoxId = 3268,
    kHueEditId = 3269,
    kHueLabelId = 3271,
    kHueSwatchId = 3272,
    kCrossBoxId = 3276,
    kSaturationEditId = 3373,
    kSaturationLabelId = 3375,
    kIntensityEditId = 3516,
    kIntensityLabelId = 3518,
    kContrastEditId = 3519,
    kContrastLabelId = 3521,
};

// The tone part of the holder dialogs: the three process boxes, which exclude each other, the
// hue with its swatch, which follow each other, and the intensity, contrast and saturation
// edits. Each number edit steps within its range (it stands for the edit and its spin button).
class CDesignToneControls : public QWidget {
    Q_OBJECT

public:
    explicit CDesignToneControls(QWidget* parent = nullptr);

    void Load(const DesignTone& tone);
    // What the controls show; the hue taken modulo 360, an empty number as 0.
    DesignTone Save() const;
    // The boxes are enabled with processesEnabled; the hue only then and with sepia set,
    // saturation only with cross processing; intensity and contrast with processesEnabled
    // and, when stepsNeedProcess, only with a process set.
    void UpdateControls(bool processesEnabled, bool stepsNeedProcess);
    // From now on the hue edit and the swatch follow each other.
    void SetInitialised();

    QCheckBox& Box(int id) const;
    CUpDownEdit& Edit(int id) const;
    CSepiaHueSwatchCtl& Swatch() const { return *m_swatch; }

signals:
    // A process box was clicked; the owner applies its enabling rules.
    void processChanged();

private:
    void OnProcessBox(QCheckBox* clicked);
    void OnHueEdited();
    void OnSwatchCommand(int controlId, int code);
    CUpDownEdit* AddNumber(int row, const QString& label, int labelId, int editId, int minimum, int maximum);

    QCheckBox* m_boxes[3] = {};
    CUpDownEdit* m_hue = nullptr;
    CUpDownEdit* m_intensity = nullptr;
    CUpDownEdit* m_contrast = nullptr;
    CUpDownEdit* m_saturation = nullptr;
    CSepiaHueSwatchCtl* m_swatch = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_initialised = false;
};
