#pragma once

// The template designer's process-wide choices, kept in the profile section "Designer
// Settings": loaded at start-up, saved at exit. The design view, the geometry bar and the
// composite control read them; the view's commands and the designer's grid page change them.
// The "Abstract" grid serves designs measured in relative units, the "Absolute" grid layouts
// measured in physical units.
struct DesignerSettings {
    bool ShowRulers = true;
    bool ShowCutMarks = true;
    bool ShowGrid = false;
    bool SnapToGrid = true;

    bool GridAbstractAuto = true;
    // 0 "Units", 1 "Percent".
    int GridAbstractUnits = 0;
    float GridAbstractSpacing = 1.0f;
    int GridAbstractSubdivisions = 2;

    bool GridAbsoluteAuto = true;
    // 0 "Inche(s)", 1 "Cm", 2 "Percent".
    int GridAbsoluteUnits = 0;
    float GridAbsoluteSpacing = 1.0f;
    int GridAbsoluteSubdivisions = 4;

    double NudgeAbstractX = 0.1;
    double NudgeAbstractY = 0.1;
    int NudgeAbsoluteUnits = 0;
    double NudgeAbsoluteX = 0.1;
    double NudgeAbsoluteY = 0.1;
};

DesignerSettings& TheDesignerSettings();

// A missing value keeps the default. The stored units are 1-based ("GridAbstractUnits" 1 is
// "Units", anything else "Percent"; "GridAbsoluteUnits" 2 "Cm", 3 "Percent", anything else
// "Inche(s)"); spacings and nudge steps are texts.
void LoadDesignOptions();
// Writes all seventeen values; spacings and nudge steps keep one decimal.
void SaveDesignOptions();
