#pragma once

#include "foundation/graphics/graphic.h"
#include "shell/controls/ownerctlowner.h"

#include <QDialog>
#include <QImage>

class COwnerCtl;
class QLabel;
class QPushButton;

// "Graphic value" (622): edits a graphic detail value. It works on a copy of the caller's
// bitmap (with a transparent colour picked by clicking the preview, or a mask image), or on a
// vector graphic, or on nothing; it can load a new graphic from a file, hand the bitmap to the
// outside image editor or empty the value. OK is enabled once something changed; the caller
// then reads GetResult, GetFileName and IsEmpty.
class CGraphicDlg : public QDialog, public COwnerCtlOwner {
    Q_OBJECT

public:
    static constexpr int IDD = 622;
    static constexpr int IDC_PREVIEW = 3157;
    static constexpr int IDC_PICK_NOTE = 3159;
    static constexpr int IDC_SELECT_FILE = 3160;
    static constexpr int IDC_EMPTY = 3161;
    static constexpr int IDC_EDIT = 3162;
    static constexpr int IDC_NAME = 3163;
    static constexpr int IDC_MASK_FILE = 3252;
    static constexpr int IDC_NO_MASK = 3158;

    CGraphicDlg(const CGraphicEntry& graphic, QWidget* parent);
    ~CGraphicDlg() override;

    int DoModal();

    CGraphic GetResult() const;
    QString GetFileName() const { return m_name; }
    QString GetPath() const { return m_path; }
    bool IsEmpty() const { return m_kind == CGraphic::Empty; }
    std::uint32_t GetKind() const { return m_kind; }
    std::int32_t GetMaskColor() const { return m_maskColor; }

    QPushButton* Button(int id) const;
    QLabel* NameLabel() const { return m_nameLabel; }
    QLabel* PickNote() const { return m_pickNote; }
    COwnerCtl* Preview() const { return m_preview; }
    // Where the graphic is drawn in a preview client rectangle.
    QRect PictureRect(const QRect& client) const;

    void OnSelectFile();
    void OnMaskFile();
    void OnNoMask();
    void OnEdit();
    void OnEmpty();
    void accept() override;

    void OnOwnerPaint(COwnerCtl* ctl, QPainter* dc, const QRect& client, const QRect& paint) override;
    void OnOwnerLButtonDown(COwnerCtl* ctl, unsigned flags, const QPoint& point) override;

private:
    void LoadFile(const QString& path);
    void TakeBitmap(ComPtr<qyvImage::IImage> bitmap);
    void Changed();
    void UpdateControls();
    QPushButton* AddButton(int id, const QString& text);

    std::uint32_t m_kind = CGraphic::Empty;
    QString m_path;
    QString m_name;
    bool m_changed = false;
    ComPtr<qyvImage::IImage> m_bitmap;
    // The bitmap as shown in the preview, for picking colours; made on the first click.
    QImage m_picking;
    std::int32_t m_maskColor = CGraphic::kNoColor;
    ComPtr<qyvImage::IImage> m_maskImage;
    ComPtr<IVectorDrawing> m_vector;
    COwnerCtl* m_preview;
    QLabel* m_nameLabel;
    QLabel* m_pickNote;
};
