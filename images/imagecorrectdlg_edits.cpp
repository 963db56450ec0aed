// What the correction bar writes: the fields' changes, the resets, the colour steps and the
// "Apply to" commands.
#include "images/imagecorrectdlg.h"

#include "document/images/imageevents.h"
#include "document/images/newimagedefaults.h"
#include "document/thedocument.h"
#include "foundation/errors/messagepresenter.h"
#include "resources/stringtable.h"
#include "resources/stringids.h"
#include "shell/controls/sliderbutton.h"

#include <QScopedValueRollback>

#include <algorithm>

// Keeps the order of the list. Without a document the result is empty, so the loops of the callers
// that go through it never reach m_document.
QList<CObjectID> CImageCorrectDlg::Editable(const QList<CObjectID>& images) const
{
    QList<CObjectID> editable;
    // A job opened read-only keeps what it stores, as the other image commands leave it.
    if (!m_document || m_document->IsReadOnly())
        return editable;
    for (const CObjectID& image : images) {
        if (!m_document->IsBlankImage(image))
            editable.append(image);
    }
    return editable;
}

// With nothing selected the list is empty, and an edit handler then runs through without writing.
QList<CObjectID> CImageCorrectDlg::EditableSelection() const
{
    if (m_selectionMode == kOneImage)
        return Editable({m_singleImageId});
    if (m_selectionMode == kSeveralImages)
        return Editable(m_imageList);
    return {};
}

CImageCorrectDlg::ORIGINAL& CImageCorrectDlg::Original(const CObjectID& image)
{
    // An image without an entry gets one here with default values and rotation 0. The reference
    // points into the map, so the resets can write a new starting point through it.
    return m_originals[image];
}

// With one image, or none, the answer is yes without a message.
bool CImageCorrectDlg::ConfirmSeveral(unsigned int question)
{
    if (m_selectionMode != kSeveralImages)
        return true;
    return ShowMessage(LoadStringResource(question), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, this)
           == QMessageBox::Yes;
}

void CImageCorrectDlg::OnCropChange()
{
    ReadValues();
    ImageCropScale crop;
    if (!FieldCropScale(crop))
        return;
    // The rollback puts the former value back on every way out of the function, so the flag cannot
    // stay set.
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        // The amounts are laid over the values from the time of selection, not over the present
        // ones, so repeated changes do not add up.
        if (m_selectionMode == kSeveralImages) {
            m_document->SetImageView(image, m_currentViewId,
                                     Original(image).cropScale.Compose(crop.CropX, crop.CropY, crop.Scale));
            continue;
        }
        // One image keeps its trim and whatever field was not typed in.
        ImageCropScale typed;
        if (TypedCropScale(m_document->GetImageView(image, m_currentViewId), typed))
            m_document->SetImageView(image, m_currentViewId, typed);
    }
}

void CImageCorrectDlg::OnRotationChange()
{
    ReadValues();
    // One step of the field is five units of the stored rotation with the sign turned: a field of
    // 3 gives -15.
    const std::int32_t amount = -5 * rotationValue;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        // With several images, an original of 20 and a field of 2 give the target 10; if the
        // document holds 15 by now, the step passed on is -5.
        const std::int32_t target = m_selectionMode == kOneImage ? amount : Original(image).rotation + amount;
        // The document adds to what it has, so the step is the way from there to the target.
        m_document->SetImageRotation(image, target - m_document->GetImageRotation(image));
    }
}

void CImageCorrectDlg::OnColorChange()
{
    ReadValues();
    CColorCorrection colors;
    // Values that Set refuses leave all images as they are.
    if (!colors.Set(red, green, blue, intensity, contrast, saturation))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        m_document->SetImageColorCorrection(
            image, m_selectionMode == kOneImage ? colors : Original(image).colorCorrection.Add(colors));
    }
}

// ShowValues does not run the change handlers, so the reset has to write to the images itself.
void CImageCorrectDlg::OnCropReset()
{
    size = 100;
    offsetX = 0;
    offsetY = 0;
    ShowValues();
    if (!ConfirmSeveral(IDS_RESET_CROP_SCALE))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        m_document->SetImageView(image, m_currentViewId, ImageCropScale());
        // The starting point becomes neutral too; otherwise the next change of a field would bring
        // the old crop back.
        if (m_selectionMode == kSeveralImages)
            Original(image).cropScale = ImageCropScale();
    }
}

void CImageCorrectDlg::OnRotationReset()
{
    rotationValue = 0;
    ShowValues();
    if (!ConfirmSeveral(IDS_RESET_ROTATION))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        // The document adds what it is given, so the negative of the present rotation brings it to
        // 0.
        m_document->SetImageRotation(image, -m_document->GetImageRotation(image));
        if (m_selectionMode == kSeveralImages)
            Original(image).rotation = 0;
    }
}

void CImageCorrectDlg::OnColorReset()
{
    SetFieldColors(CColorCorrection());
    ShowValues();
    if (!ConfirmSeveral(IDS_RESET_COLOR_CORRECTIONS))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : EditableSelection()) {
        m_document->SetImageColorCorrection(image, CColorCorrection());
        if (m_selectionMode == kSeveralImages)
            Original(image).colorCorrection = CColorCorrection();
    }
}

void CImageCorrectDlg::StepColor(std::int32_t component, std::int32_t step)
{
    struct Component {
        int field;
        std::int32_t* value;
        int low;
        int high;
    };
    // The order of the rows is the numbering of the components: 1 is red, 6 is saturation. Each
    // row points at the member itself, so a step through it changes the bar's own value.
    const Component components[] = {
        {IDC_RED, &red, -CColorCorrection::kBalanceLimit, CColorCorrection::kBalanceLimit},
        {IDC_GREEN, &green, -CColorCorrection::kBalanceLimit, CColorCorrection::kBalanceLimit},
        {IDC_BLUE, &blue, -CColorCorrection::kBalanceLimit, CColorCorrection::kBalanceLimit},
        {IDC_INTENSITY, &intensity, -CColorCorrection::kBalanceLimit, CColorCorrection::kBalanceLimit},
        {IDC_CONTRAST, &contrast, -CColorCorrection::kContrastLimit, CColorCorrection::kContrastLimit},
        {IDC_SATURATION, &saturation, CColorCorrection::kSaturationLow, CColorCorrection::kSaturationHigh},
    };
    if (component < 1 || component > 6)
        return;
    const Component& stepped = components[component - 1];
    // A step of zero changes no value and only moves the focus to the component's field.
    if (step == 0) {
        FocusField(stepped.field);
        return;
    }
    ReadValues();
    const std::int32_t old = *stepped.value;
    // A step past a limit stops at it: two below the upper limit, a step of 5 moves the value by
    // 2. The next step up then changes nothing and ends below.
    const std::int32_t moved = std::clamp(old + step, stepped.low, stepped.high);
    if (moved == old)
        return;
    *stepped.value = moved;
    // The fields must show the new value before OnColorChange, which reads them back into the
    // members and would otherwise lose the step.
    ShowValues();
    // Paints the bar at once, before the images are written.
    repaint();
    OnColorChange();
}

// Fire has to return before the answer is read: whoever handles the event fills in the request
// itself. An unanswered request counts as an empty set.
QList<CObjectID> CImageCorrectDlg::RequestImageSet(std::int32_t setType)
{
    ImageSetRequestEvent request(setType);
    m_document->Fire(request);
    return request.Answered ? Editable(request.ImageIDs) : QList<CObjectID>();
}

void CImageCorrectDlg::ApplyCropTo(std::int32_t setType)
{
    ReadValues();
    ImageCropScale crop;
    const QList<CObjectID> images = RequestImageSet(setType);
    if (!FieldCropScale(crop))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    // The same values go to each image as they stand, without Compose, even when several are
    // selected.
    for (const CObjectID& image : images)
        m_document->SetImageView(image, m_currentViewId, crop);
}

void CImageCorrectDlg::ApplyRotationTo(std::int32_t setType)
{
    ReadValues();
    const std::int32_t amount = -5 * rotationValue;
    const QList<CObjectID> images = RequestImageSet(setType);
    const QScopedValueRollback<bool> busy(m_busy, true);
    // The rotation ends at the same amount for each image: a field of 1 gives -5, so an image at
    // 10 gets a step of -15.
    for (const CObjectID& image : images)
        m_document->SetImageRotation(image, amount - m_document->GetImageRotation(image));
}

void CImageCorrectDlg::ApplyColorTo(std::int32_t setType)
{
    ReadValues();
    CColorCorrection colors;
    const QList<CObjectID> images = RequestImageSet(setType);
    if (!colors.Set(red, green, blue, intensity, contrast, saturation))
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    for (const CObjectID& image : images)
        m_document->SetImageColorCorrection(image, colors);
}

// Writes only the defaults, not the job, so neither the selection nor Editable plays a part.
// Fields out of bounds leave the earlier default in place.
void CImageCorrectDlg::ApplyCropToNew()
{
    ReadValues();
    ImageCropScale crop;
    if (FieldCropScale(crop))
        GetNewImageDefaults().cropScale = crop;
}

void CImageCorrectDlg::ApplyColorToNew()
{
    ReadValues();
    CColorCorrection colors;
    if (colors.Set(red, green, blue, intensity, contrast, saturation))
        GetNewImageDefaults().colorCorrection = colors;
}
