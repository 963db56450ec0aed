#pragma once

#include "images/imageprimattedlg.h"
#include "shell/controls/ownerctl.h"
#include "shell/controls/ownerctlowner.h"

#include <QWidget>

#include <cstdint>
#include <string>

class CButtonST;
class QSlider;
class QLabel;
class wcSliderButton_Percent;

// The auto-compute page: the two factors of the engine's first settings, in percent.
class CImagePrimatteDlg::AutoCompute : public QWidget {
public:
    explicit AutoCompute(QWidget* parent);
    // Both factors to 0, shown.
    void ClearFactors();
    void SetFactors(int fgFactor, int bgFactor);
    void OnFactorChange();
    void OnApply();
    int fgFactor = 0;
    int bgFactor = 0;

private:
    void DoDataExchange();

    wcSliderButton_Percent* m_fg = nullptr;
    wcSliderButton_Percent* m_bg = nullptr;
    bool m_loading = false;
};

// The fine-tune page: three sliders move the one selected image's profile around the colour
// sampled last; the swatch shows what that colour becomes.
class CImagePrimatteDlg::FineTune : public QWidget, public COwnerCtlOwner {
public:
    struct Swatch {
        bool ok = false;
        std::uint32_t colour = 0;
        float opacity = 0.0f;
    };
    // The slider notifications the page acts on.
    static constexpr int SB_THUMBTRACK = 5;
    static constexpr int SB_ENDSCROLL = 8;

    explicit FineTune(QWidget* parent);
    Swatch Evaluate(float l, float m, float s, std::string* profile = nullptr);
    void SetProfile(const std::string& text);
    void SetSample(std::int32_t colour);
    void Clear();
    void UpdateControls();
    void OnHScroll(int code);
    void OnApply();
    void OnCancel();
    void SetEnabledBySelection(bool enabled);
    QSlider* Slider(int index) const { return m_sliders[std::size_t(index)]; }
    CButtonST* ApplyButton() const { return m_apply; }
    CButtonST* ResetButton() const { return m_reset; }
    const std::string& WorkingProfile() const { return workingProfile; }
    std::int32_t SampleColor() const { return sampleColor; }
    const Swatch& GetSwatch() const { return swatch; }
    // The swatch as painted into the rectangle.
    static void PaintSwatch(QPainter* dc, const QRect& client, const Swatch& swatch);
    void OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint) override;

protected:
    // Escape in the page resets it, as the Reset button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLabel*, 3> m_labels{};
    COwnerCtl* m_swatch = nullptr;
    CButtonST* m_apply = nullptr;
    CButtonST* m_reset = nullptr;
    std::string savedProfile;
    std::string workingProfile;
    std::int32_t sampleColor = -1;
    Swatch swatch;
    bool enabled = false;
    bool modified = false;
};

// The spill colour page: hue, intensity and saturation bars, each drawn in the colours it
// would give.
class CImagePrimatteDlg::SpillSuppressColor : public QWidget {
public:
    // A bar of the page: it paints its own picture and takes its own mouse.
    template <class T>
    class CSliderCtl : public COwnerCtl {
    public:
        CSliderCtl(SpillSuppressColor* page, T minimum, T maximum, QWidget* parent);
        virtual std::uint32_t ColorAt(T value) = 0;
        T GetValue() const { return m_value; }
        void SetValue(T value);
        T Minimum() const { return m_min; }
        T Maximum() const { return m_max; }
        // Drops the cached picture and paints anew.
        void Redraw() override;

    protected:
        void DoPaint(QPainter* dc, const QRect& client, const QRect& paint) override;
        void DoLButtonDown(unsigned flags, const QPoint& point) override;
        void DoLButtonUp(unsigned flags, const QPoint& point) override;
        void DoMouseMove(unsigned flags, const QPoint& point) override;

        SpillSuppressColor* m_page;
        T m_min;
        T m_max;
        T m_value;
        QImage m_cache;
        bool m_cacheValid = false;
    };
    class CHueCtl : public CSliderCtl<int> {
    public:
        CHueCtl(SpillSuppressColor* page, QWidget* parent);
        std::uint32_t ColorAt(int value) override;
    };
    class CIntensityCtl : public CSliderCtl<float> {
    public:
        CIntensityCtl(SpillSuppressColor* page, QWidget* parent);
        std::uint32_t ColorAt(float value) override;
    };
    class CSaturationCtl : public CIntensityCtl {
    public:
        CSaturationCtl(SpillSuppressColor* page, QWidget* parent);
        std::uint32_t ColorAt(float value) override;
    };

    explicit SpillSuppressColor(QWidget* parent);
    void SetColor(std::uint32_t colour);
    void OnBarChange();
    void OnApply();
    // Saving reads the bars into the page; loading sets the bars from it.
    void DoDataExchange(bool save);
    std::uint32_t Color() const;
    CHueCtl* HueBar() const { return m_hueBar; }
    CIntensityCtl* IntensityBar() const { return m_intensityBar; }
    CSaturationCtl* SaturationBar() const { return m_saturationBar; }
    CButtonST* ApplyButton() const { return m_apply; }

    std::int32_t hue = 0;
    float intensity = 1.0f;
    float saturation = 1.0f;

private:
    CHueCtl* m_hueBar = nullptr;
    CIntensityCtl* m_intensityBar = nullptr;
    CSaturationCtl* m_saturationBar = nullptr;
    CButtonST* m_apply = nullptr;
};
