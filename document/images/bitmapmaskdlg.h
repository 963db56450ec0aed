#pragma once

#include "imaging/interfaces.h"
#include "shell/controls/ownerctlowner.h"
#include "storage/comptr.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class COwnerCtl;
class QPushButton;

// "Set Bitmap Mask" (615): gives a bitmap a transparency, either the colour the user clicks in
// the preview, a mask image chosen in the image mask dialog, or none at all. The choices act
// on a preview copy; the caller's bitmap changes only on OK, by the last choice made, and the
// caller takes IDOK as a change of it.
class CBitmapMaskDlg : public QDialog, public COwnerCtlOwner {
    Q_OBJECT

public:
    static constexpr int IDD = 615;
    static constexpr int IDC_PREVIEW = 3135;
    static constexpr int IDC_RESET = 3136;
    static constexpr int IDC_FROM_FILE = 3249;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    // What OK does to the bitmap.
    enum Mode : std::int32_t { kModeNone = 0, kModeColour = 1, kModeMask = 2, kModeReset = 3 };

    // The dialog keeps a reference to the bitmap, which may be null.
    CBitmapMaskDlg(qyvImage::IImage* bitmap, QWidget* parent);
    ~CBitmapMaskDlg() override;

    // IDOK once OK changed the bitmap (or left it as it was, without a choice); IDCANCEL for
    // Cancel and at once when the dialog cannot start (see OnInitDialog).
    int DoModal();
    // Makes the preview copy and the pick image of the bitmap's place; false, with the
    // dialog to end at once, without a bitmap or when either cannot be made. A resample that
    // fails raises ComError.
    bool OnInitDialog();

    Mode GetMode() const { return m_mode; }
    // 0x00BBGGRR.
    std::int32_t GetPickedColour() const { return m_pickedColour; }
    qyvImage::IImage* GetPreviewBitmap() const { return m_previewBitmap.Get(); }
    qyvImage::IImage* GetMaskBitmap() const { return m_maskBitmap.Get(); }
    COwnerCtl* Preview() const { return m_previewCtl; }
    QPushButton* Button(int id) const;
    // Where the bitmap is drawn in the preview's client rectangle: the rectangle less a
    // twentieth of its size on each side, the bitmap fitted into that and centred.
    QRect BitmapPlace(const QRect& client) const;

    void OnFromFile();
    void OnReset();
    // OK: the pending choice applied to the bitmap; a failing engine call is reported and
    // the dialog stays open.
    void accept() override;

    void OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint) override;
    void OnOwnerLButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point) override;
    // Moving the mouse over the preview shows nothing.
    void OnOwnerMouseMove(COwnerCtl* ctl, unsigned flags, const QPoint& point) override;

private:
    // The bitmap resampled to the place's size, read for the colour under the mouse.
    QImage MakePickImage(const QSize& size) const;
    void PickColour(const QPoint& point);

    COwnerCtl* m_previewCtl;
    ComPtr<qyvImage::IImage> m_bitmap;
    ComPtr<qyvImage::IImage> m_previewBitmap;
    QImage m_pickImage;
    Mode m_mode = kModeNone;
    std::int32_t m_pickedColour = 0;
    ComPtr<qyvImage::IImage> m_maskBitmap;
};
