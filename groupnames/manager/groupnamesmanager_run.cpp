// Generating names from the group image: detection, the size filter, rows, their titles and
// recognition against the subjects' reference templates.
#include "groupnames/manager/groupnamesmanager.h"

#include "document/settings/optionsvariables.h"
#include "document/thedocument.h"
#include "groupnames/arrange/groupnamesfacesarranger.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QSet>

#include <cmath>

namespace {

// Shared by detectFaces and groupPictureBatch, so faces found ahead by a batch obey the same limit
// as those generate finds itself.
constexpr MinFaceSize kGroupMinFace{0, 30.0};
constexpr MinFaceSize kCropMinFace{0, 50.0};
// Detections far smaller or larger than the photo's mean box are not people of the group.
constexpr double kSmallestAreaOfMean = 0.25;
constexpr double kLargestAreaOfMean = 4.0;

// The caller's label stays on the first line while a step shows on the second, and comes
// back when the step ends, also through an exception.
class ProgressSteps {
public:
    // Reads the label once, so one object must be gone before the next is made for the same
    // dialog; otherwise the next would take the step's text as part of the caller's label. A null
    // dialog turns every method into a no-op.
    explicit ProgressSteps(QProgressDialog* progress)
        : m_progress(progress)
        , m_label(progress ? progress->labelText() : QString())
    {
    }
    ~ProgressSteps()
    {
        if (m_progress)
            m_progress->setLabelText(m_label);
    }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    // Without an item count the dialog keeps its range. With one, the range starts at 1 to fit the
    // 1-based numbers given to item().
    void step(const char* text, int items = -1)
    {
        if (!m_progress)
            return;
        m_progress->setLabelText(QStringLiteral("%1\n%2").arg(m_label, QString::fromLatin1(text)));
        if (items >= 0)
            m_progress->setRange(1, items);
        // Once, so that the dialog shows the step before the work starts.
        QEventLoop().processEvents(QEventLoop::AllEvents);
    }
    // False when the user cancelled; otherwise shows the 1-based item.
    bool item(int number)
    {
        if (!m_progress)
            return true;
        if (m_progress->wasCanceled())
            return false;
        // For a modal dialog Qt handles pending events in setValue, so a press on Cancel during
        // one item is seen by the check for the next.
        m_progress->setValue(number);
        return true;
    }

private:
    QProgressDialog* m_progress;
    QString m_label;
};

double BoxArea(const Face& face)
{
    const FaceBox box = FaceBoxFromLandmarks(face);
    return box.cx * box.cy;
}

// The mean covers all faces, including those then dropped. Areas 100, 100, 100 and 10 give a mean
// of 77.5 and limits of 19.375 and 310, so only the last goes. The order of the kept faces does
// not change.
QList<Face> SizeFiltered(const QList<Face>& faces)
{
    if (faces.isEmpty())
        return {};
    QList<double> areas;
    double sum = 0.0;
    for (const Face& face : faces) {
        areas.append(BoxArea(face));
        sum += areas.back();
    }
    const double mean = sum / faces.size();
    QList<Face> kept;
    for (int i = 0; i < faces.size(); ++i) {
        if (areas.at(i) >= mean * kSmallestAreaOfMean && areas.at(i) < mean * kLargestAreaOfMean)
            kept.append(faces.at(i));
    }
    return kept;
}

QRect CropRect(const QImage& image, const Face& face)
{
    const double width = image.width();
    const double height = image.height();
    return QRect(static_cast<int>(std::trunc(width * (face.captureX - face.captureCX / 2))),
                 static_cast<int>(std::trunc(height * (face.captureY - face.captureCY / 2))),
                 static_cast<int>(std::trunc(width * face.captureCX)),
                 static_cast<int>(std::trunc(height * face.captureCY)));
}

} // namespace

// The order matters: resetRows counts the rows that detection arranged, and recognition works on
// the faces it left in the model. A page without an image ends with both models empty.
void GroupNamesManager::generate(Faces* faces, QProgressDialog* progress)
{
    if (m_groupId.isEmpty())
        return;
    m_facesModel->clear();
    m_rowsModel->clear();
    if (!loadGroupImage())
        return;
    detectFaces(progress, faces);
    resetRows();
    recognizeFaces(progress, faces);
}

// The faces must have been found in this very picture, and the picture must be the loaded page's;
// neither is checked. Only detection is skipped, the rest runs as in the other generate.
void GroupNamesManager::generate(const Faces::PictureFaces& found, Faces* faces, QProgressDialog* progress)
{
    if (m_groupId.isEmpty())
        return;
    m_facesModel->clear();
    m_rowsModel->clear();
    showGroupImage(found.picture);
    if (m_image.width() != 0 && m_image.height() != 0) {
        ProgressSteps steps(progress);
        steps.step("arranging faces");
        arrangeFaces(found.faces);
    }
    resetRows();
    recognizeFaces(progress, faces);
}

Faces::PictureMaker GroupNamesManager::groupPictureMaker(CTheDocument& document, const CObjectID& group_id)
{
    const std::vector<CObjectID> images = document.GetGroupImageIds(group_id);
    if (images.empty() || images.front().isEmpty())
        return {};
    // Same image and same flag as in loadGroupImage, so both ways of generating look at the same
    // picture.
    return document.GetImageQImageMaker(images.front(), true);
}

std::unique_ptr<Faces::Batch> GroupNamesManager::groupPictureBatch(Faces* faces, int held)
{
    return faces->processPictures(kGroupMinFace, held);
}

void GroupNamesManager::detectFaces(QProgressDialog* progress, Faces* faces)
{
    if (m_image.width() == 0 || m_image.height() == 0)
        return;
    ProgressSteps steps(progress);
    steps.step("detecting faces");
    const QList<Face> found = faces->process(m_image, kGroupMinFace);
    steps.step("arranging faces");
    arrangeFaces(found);
}

void GroupNamesManager::arrangeFaces(const QList<Face>& found)
{
    // Filtered before arranging, so that a stray detection can neither form a row nor shift one.
    const QList<Face> kept = SizeFiltered(found);
    const std::unique_ptr<GroupNamesFacesArranger> arranger = GroupNamesFacesArranger::create();
    m_facesModel->reset(arranger->arrange(kept));
}

QSharedPointer<Faces::TemplateIndex> GroupNamesManager::collectProfiles(QProgressDialog* progress, Faces* faces)
{
    QSet<QString> keys;
    for (const CObjectID& subject : m_document->GetSubjects())
        keys.insert(m_document->GetSubjectKey(subject));
    ProgressSteps steps(progress);
    steps.step("collecting profiles", keys.size());
    QSharedPointer<Faces::TemplateIndex> index = faces->createIndex();
    int number = 0;
    for (const QString& key : keys) {
        // A cancel discards the partly filled index. The null result leaves m_templateIndex unset,
        // so the next recognition collects again instead of searching only some of the subjects.
        if (!steps.item(++number))
            return {};
        const QList<QPair<QByteArray, QImage>> profiles = m_facesModel->sourceImages(key);
        for (int n = 0; n < profiles.size(); ++n)
            index->add(QStringLiteral("%1/%2").arg(key).arg(n), profiles.at(n).first);
    }
    return index;
}

void GroupNamesManager::recognizeFaces(QProgressDialog* progress, Faces* faces)
{
    if (m_image.width() == 0 || m_image.height() == 0)
        return;
    // The index outlives the page: later pages reuse it until clean() drops it.
    if (!m_templateIndex) {
        m_templateIndex = collectProfiles(progress, faces);
        if (!m_templateIndex)
            return;
    }
    QList<int> queue;
    for (int face_ix = 0; face_ix < m_facesModel->faceCount(); ++face_ix) {
        const int status = m_facesModel->faceStatus(face_ix);
        if (status == GroupNameFace::StatusMatched || status == GroupNameFace::StatusIgnored)
            continue;
        // Cleared before any search, so a face that finds nobody does not keep an earlier result.
        // Matched and ignored faces are never queued and keep what they have.
        m_facesModel->recognize(face_ix, QString());
        queue.append(face_ix);
    }
    if (queue.isEmpty())
        return;
    const double threshold = GetOptionsVariables().FaceTemplateSame;
    ProgressSteps steps(progress);
    steps.step("recognizing faces", queue.size());
    // The engine may process the crops ahead, over every core; the user still stops between
    // faces, and the faces not reached keep no recognition.
    QList<QImage> crops;
    for (const int face_ix : queue)
        crops.append(m_image.copy(CropRect(m_image, m_facesModel->face(face_ix))));
    // Results come in the order of the crops, so each turn of the loop must call next() exactly
    // once for result k to belong to queue.at(k).
    const std::unique_ptr<Faces::Batch> found = faces->processAhead(crops, kCropMinFace);
    for (int k = 0; k < queue.size(); ++k) {
        const int face_ix = queue.at(k);
        if (!steps.item(k + 1))
            return;
        double bestScore = 0.0;
        QString bestKey;
        // A crop can show more than one face, and the best score among them wins: 0.4 for one key
        // and 0.7 for another gives the second. No face leaves the score at 0.
        for (const Face& each : found->next().faces) {
            const FaceMatch match = faces->search(m_templateIndex.data(), each.templateValue, 0);
            // The label "k7/2" gives the key "k7".
            const QString key = match.label.section(QLatin1Char('/'), 0, 0);
            // Equal scores go to the greater key, so that the choice does not hang on the
            // order the index was filled in.
            if (match.score > bestScore || (match.score == bestScore && bestKey < key)) {
                bestScore = match.score;
                bestKey = key;
            }
        }
        // A score equal to the threshold is enough. Below it the face stays cleared, as the queue
        // loop left it.
        if (bestScore >= threshold)
            m_facesModel->recognize(face_ix, bestKey);
    }
}
