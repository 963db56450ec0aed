#pragma once

#include "design/editors/designeffects.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CColourPicker;
class CMenuList;
class QCheckBox;
class wcSliderButton_Degrees;
class wcSliderButton_Dimension;
class wcSliderButton_Percent;

// Control ids of the effect pages.
enum DesignEffectControl : int {
    kEffectOnBoxId = 3771,
    kEffectColourId = 3772,
    kEffectUnitListId = 3774,
    kEffectOpacityId = 3775,
    kEffectAngleId = 3776,
    kEffectDistanceId = 3777,
    kEffectSizeId = 3778,
    kEffectSpreadId = 3779,
    kEffectChokeId = 3780,
};

// One page of the effects sheet over one effect: its "On" box, opacity, colour, unit and
// lengths (the drop shadow's also an angle). Each change is written straight into the effect
// and reported through the sheet's callback, so that the element shows it at once. Lengths
// show as whole numbers of hundredths (relative, inch) or tenths (mm) of their unit; their
// slider offers up to a share of the element's larger side.
class CDesignEffectPpg : public QWidget {
    Q_OBJECT

public:
    // A length the page edits: its control, caption, parameter and the share of the
    // element's larger side its slider offers.
    struct LengthBinding {
        int id;
        QString caption;
        float* value;
        double factor;
    };
    // What a page binds of its effect; angle is null on pages without one.
    struct Binding {
        QString caption;
        CDesignEffects::Effect* effect;
        float* opacity;
        float* angle;
        std::uint32_t* colour;
        std::int32_t* unit;
        std::vector<LengthBinding> lengths;
    };

    CDesignEffectPpg(CDesignEffects& effects, Binding binding, std::function<void()> changed, QWidget* parent = nullptr);

    const QString& Caption() const { return m_binding.caption; }

    QCheckBox& OnBox() const { return *m_on; }
    wcSliderButton_Percent& OpacityEdit() const { return *m_opacity; }
    // Null on pages without an angle.
    wcSliderButton_Degrees* AngleEdit() const { return m_angle; }
    CColourPicker& ColourButton() const { return *m_colour; }
    CMenuList& UnitList() const { return *m_unitList; }
    wcSliderButton_Dimension& LengthEdit(int id) const;

    // Whole numbers per unit a length shows in: 100 for relative, abstract and inch lengths,
    // 10 for millimetres, 1 otherwise.
    static int ScaleOf(std::int32_t unit);

private:
    struct Length {
        LengthBinding binding;
        wcSliderButton_Dimension* edit = nullptr;
        // The value an empty edit stands for.
        int emptyInteger = 0;
    };

    void OnInitDialog();
    void SetLengthRanges();
    void EnableControls();
    void OnChange();
    void OnUnitChosen();
    int LengthInteger(const Length& length) const;

    CDesignEffects& m_effects;
    Binding m_binding;
    std::function<void()> m_changed;
    std::int32_t m_unit = 0;
    std::vector<Length> m_lengths;
    bool m_loading = true;

    QCheckBox* m_on = nullptr;
    wcSliderButton_Percent* m_opacity = nullptr;
    wcSliderButton_Degrees* m_angle = nullptr;
    CColourPicker* m_colour = nullptr;
    CMenuList* m_unitList = nullptr;
};

// The four pages, each over its effect of effects.
CDesignEffectPpg* NewDropShadowPage(CDesignEffects& effects, std::function<void()> changed);
CDesignEffectPpg* NewOuterGlowPage(CDesignEffects& effects, std::function<void()> changed);
CDesignEffectPpg* NewInnerGlowPage(CDesignEffects& effects, std::function<void()> changed);
CDesignEffectPpg* NewOutlinePage(CDesignEffects& effects, std::function<void()> changed);
