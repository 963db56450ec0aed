#pragma once

#include "imaging/interfaces.h"
#include "shell/controls/ownerctlowner.h"
#include "storage/comptr.h"

#include <QDialog>

#include <functional>

class COwnerCtl;
class QLineEdit;
class QPushButton;

// "Set Mask" (642): prepares a grey-level mask image on a copy of the caller's one: loads it
// from a file, makes a uniform one from a percentage, inverts, turns or mirrors it, or removes
// it. After OK the caller takes GetMask (null: no mask); Cancel leaves the caller's mask alone.
class CImageMaskDlg : public QDialog, public COwnerCtlOwner {
    Q_OBJECT

public:
    static constexpr int IDD = 642;
    static constexpr int IDC_PREVIEW = 3242;
    static constexpr int IDC_LOAD = 3243;
    static constexpr int IDC_PERCENT = 3453;
    static constexpr int IDC_MAKE = 3454;
    static constexpr int IDC_NONE = 3248;
    static constexpr int IDC_INVERT = 3455;
    static constexpr int IDC_ROTATE_CW = 3244;
    static constexpr int IDC_ROTATE_CCW = 3245;
    static constexpr int IDC_FLIP_X = 3246;
    static constexpr int IDC_FLIP_Y = 3247;

    // mask may be null. A copy that cannot be made raises ComError.
    CImageMaskDlg(qyvImage::IImage* mask, QWidget* parent);
    ~CImageMaskDlg() override;

    int DoModal();
    ComPtr<qyvImage::IImage> GetMask() const { return m_mask; }

    QPushButton* Button(int id) const;
    QLineEdit* PercentEdit() const { return m_percent; }
    COwnerCtl* Preview() const { return m_preview; }

    void OnLoad();
    void OnMake();
    void OnNone();
    void OnInvert();
    void OnRotateCW();
    void OnRotateCCW();
    void OnFlipX();
    void OnFlipY();

    void OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint) override;

private:
    void UpdateButtons();
    void Changed();
    // Runs step on the mask when there is one, under the standard error handling.
    void WithMask(const std::function<HRESULT(qyvImage::IImage*)>& step);
    QPushButton* AddButton(int id, const QString& text);

    int m_percentage = 50;
    COwnerCtl* m_preview;
    QLineEdit* m_percent;
    ComPtr<qyvImage::IImage> m_mask;
};
