// The background and mask commands of the images view: one file or, image by image, the file
// an image field names becomes the selected images' background or mask, and either can be
// switched on and off.
#include "images/imagesview.h"

#include "document/details/detailsfields.h"
#include "document/details/detailvalue.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "foundation/files/pathtext.h"
#include "images/imageslog.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/engineimage.h"
#include "shell/fileopendialog.h"
#include "shell/selectfielddlg.h"

#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <map>

// What a background and a mask command differ in.
struct CImagesView::LayerKind {
    CObjectID (*store)(CTheDocument& document, qyvImage::IImage* bitmap, const QString& name);
    void (CTheDocument::*give)(const CObjectID& image, const CObjectID& layer);
    void (CTheDocument::*turn)(const CObjectID& image, bool on);
    RememberedChoice& (*remembered)();
    unsigned int fieldTitle;
};

CImagesView::RememberedChoice& CImagesView::RememberedBackground()
{
    static RememberedChoice choice;
    return choice;
}

CImagesView::RememberedChoice& CImagesView::RememberedMask()
{
    static RememberedChoice choice;
    return choice;
}

const CImagesView::LayerKind& CImagesView::BackgroundLayer()
{
    static const LayerKind kind{
        [](CTheDocument& document, qyvImage::IImage* bitmap, const QString& name) {
            return document.AddBackground(bitmap, name, std::nullopt);
        },
        &CTheDocument::SetImageBackground, &CTheDocument::SetImageBackgroundOn, &RememberedBackground,
        IDS_SET_BACKGROUND_FROM_FIELD};
    return kind;
}

const CImagesView::LayerKind& CImagesView::MaskLayer()
{
    static const LayerKind kind{
        [](CTheDocument& document, qyvImage::IImage* bitmap, const QString& name) { return document.AddMask(bitmap, name); },
        &CTheDocument::SetImageMask, &CTheDocument::SetImageMaskOn, &RememberedMask, IDS_SET_MASK_FROM_FIELD};
    return kind;
}

void CImagesView::OnBackgroundSet()
{
    OnLayerSet(BackgroundLayer());
}

void CImagesView::OnBackgroundSetFromField()
{
    OnLayerSetFromField(BackgroundLayer());
}

void CImagesView::OnBackgroundOn()
{
    OnLayerOn(BackgroundLayer(), true);
}

void CImagesView::OnBackgroundOff()
{
    OnLayerOn(BackgroundLayer(), false);
}

void CImagesView::OnMaskSet()
{
    OnLayerSet(MaskLayer());
}

void CImagesView::OnMaskSetFromField()
{
    OnLayerSetFromField(MaskLayer());
}

void CImagesView::OnMaskOn()
{
    OnLayerOn(MaskLayer(), true);
}

void CImagesView::OnMaskOff()
{
    OnLayerOn(MaskLayer(), false);
}

void CImagesView::OnLayerOn(const LayerKind& kind, bool on)
{
    ForSelectedImages([&](const CObjectID& image) { (m_document->*kind.turn)(image, on); });
}

ComPtr<qyvImage::IImage> CImagesView::LoadLayerFile(const QString& path)
{
    // A failure to make the bitmap object at all is raised out of the command.
    ComPtr<qyvImage::IImage> bitmap = NewEngineImage();
    CheckResult(bitmap->Initialise(0));
    if (const HRESULT hr = bitmap->LoadFromFile(EnginePath(path), 0); FAILED(hr)) {
        qCWarning(lcImages).noquote() << "The file" << path << "could not be loaded:" << Qt::hex << hr;
        return {};
    }
    // The engine reads no more than a picture's header until its pixels are needed; the
    // whole picture is decoded once here so that a truncated file is refused before the job
    // keeps it.
    QImageReader reader(path);
    if (QImage pixels; !reader.read(&pixels)) {
        qCWarning(lcImages).noquote() << "The file" << path << "could not be decoded:" << reader.errorString();
        return {};
    }
    return bitmap;
}

void CImagesView::ShowCannotOpen(const QString& names)
{
    QString text = LoadStringResource(IDS_CANNOT_OPEN_BITMAP);
    text.replace(QStringLiteral("%1!s!"), names);
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, this);
}

void CImagesView::OnLayerSet(const LayerKind& kind)
{
    if (m_document->IsReadOnly())
        return;
    const QString filter = LoadStringResource(IDS_BITMAP_FILES)
                           + QStringLiteral(" (*.bmp;*.png;*.jpg;*.tif)|*.bmp;*.png;*.jpg;*.tif|")
                           + LoadStringResource(IDS_ALL_FILES) + QStringLiteral(" (*.*)|*.*||");
    RememberedChoice& remembered = kind.remembered();
    CFileOpenDialog dialog(QString(), remembered.folder, this, filter);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    const QString path = dialog.GetPathName();
    const QString name = GetFileNameFromPath(path);
    remembered.folder = path.left(path.size() - name.size());
    const ComPtr<qyvImage::IImage> bitmap = LoadLayerFile(path);
    // Ending quietly here would look as if the file had been set.
    if (!bitmap) {
        ShowCannotOpen(path);
        return;
    }
    const CObjectID layer = kind.store(*m_document, bitmap.Get(), name);
    ForSelectedImages([&](const CObjectID& image) {
        (m_document->*kind.give)(image, layer);
        (m_document->*kind.turn)(image, true);
    });
}

void CImagesView::OnLayerSetFromField(const LayerKind& kind)
{
    if (m_document->IsReadOnly())
        return;
    const DetailFields& fields = m_document->GetImageDetailFields();
    std::vector<SelectFieldChoice> choices;
    for (int index = 0; index < fields.GetCount(); ++index)
        choices.push_back({fields.GetAt(index).Name, fields.GetAt(index).Type});
    RememberedChoice& remembered = kind.remembered();
    CSelectFieldDlg dialog(std::move(choices), LoadStringResource(kind.fieldTitle), QString(), remembered.field, this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    remembered.field = dialog.FieldName();
    const CObjectID field = fields.GetByName(remembered.field).Id;

    // Remember only what was stored, so that a bad file never gives an image a layer, and
    // each failing text is reported rather than silently skipped. Case counts because the
    // texts name files, and file names here are case-sensitive.
    std::map<QString, CObjectID> stored;
    QStringList failed;
    for (const CObjectID& image : GetSelectedImages()) {
        const QString text = DetailValueToText(m_document->GetImageDetailValue(image, field));
        if (text.isEmpty())
            continue;
        CObjectID layer;
        if (const auto found = stored.find(text); found != stored.end()) {
            layer = found->second;
        } else {
            const QString path = m_document->LocateFieldFile(text);
            const ComPtr<qyvImage::IImage> bitmap = path.isEmpty() ? ComPtr<qyvImage::IImage>() : LoadLayerFile(path);
            if (!bitmap) {
                qCWarning(lcImages).noquote() << "No picture for" << text << "of image" << image;
                if (!failed.contains(text))
                    failed.append(text);
                continue;
            }
            layer = kind.store(*m_document, bitmap.Get(), GetFileNameFromPath(path));
            stored.emplace(text, layer);
        }
        (m_document->*kind.give)(image, layer);
        (m_document->*kind.turn)(image, true);
    }
    // One message for the whole run, so that skipped images do not pass unnoticed.
    if (!failed.isEmpty())
        ShowCannotOpen(failed.join(QStringLiteral(", ")));
}
