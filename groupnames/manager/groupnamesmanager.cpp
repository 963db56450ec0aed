/*
 * Moves a group page's names between the document's stored record and two editable models, and
 * runs the editor's subject commands on those models. Loading empties the models, sets the page
 * id, shows the picture and then fills the models. A change signal from either model marks the
 * page modified, and saving rebuilds the whole record from the models only when that mark is set.
 * Subjects are ids in the record but keys in the models, so both directions translate through the
 * document.
 */
#include "groupnames/manager/groupnamesmanager.h"

#include "document/groupnames/groupnames.h"
#include "document/settings/options.h"
#include "document/subjects/itemssort.h"
#include "document/details/itemrecord.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/rownames/groupnamesrownames.h"

#include <QMap>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// For type 2 the subject stored with the face decides, not the name's own SubjectID: with one the
// place loads as recognized, without one as matched.
std::int32_t StatusOfName(const CGroupNames::NAME& name)
{
    switch (name.Type) {
    case 2:
        return name.FaceData.SubjectID.isEmpty() ? GroupNameFace::StatusMatched : GroupNameFace::StatusRecognized;
    case 1:
        return GroupNameFace::StatusText;
    default:
        return GroupNameFace::StatusNone;
    }
}

} // namespace

// The faces model gets raw pointers to the two sources. The class declares the sources before the
// models, so they are built first and destroyed last; keep that order.
GroupNamesManager::GroupNamesManager(CTheDocument* document)
    : m_document(document)
    , m_imagesSource(std::make_unique<ImagesSource>(document))
    , m_descriptionSource(std::make_unique<DescriptionSource>(document))
    , m_facesModel(std::make_unique<GroupNamesFacesModel>(m_imagesSource.get(), m_descriptionSource.get(), this))
    , m_rowsModel(std::make_unique<GroupNamesRowsModel>(this))
{
    connect(m_facesModel.get(), &GroupNamesFacesModel::changed, this, &GroupNamesManager::modelChanged);
    connect(m_rowsModel.get(), &GroupNamesRowsModel::changed, this, &GroupNamesManager::modelChanged);
}

// Defined here because the header only forward-declares the models, and their unique_ptr members
// need the complete types to delete them.
GroupNamesManager::~GroupNamesManager() = default;

CObjectID GroupNamesManager::groupId() const
{
    return m_groupId;
}

std::int32_t GroupNamesManager::mode() const
{
    return m_mode;
}

GroupNamesFacesModel* GroupNamesManager::facesModel() const
{
    return m_facesModel.get();
}

GroupNamesRowsModel* GroupNamesManager::rowsModel() const
{
    return m_rowsModel.get();
}

void GroupNamesManager::modelChanged()
{
    m_modified = true;
    emit changed();
}

// On false, m_image keeps what it held before, so generate has to stop there instead of looking
// for faces in it.
bool GroupNamesManager::loadGroupImage()
{
    const std::vector<CObjectID> images = m_document->GetGroupImageIds(m_groupId);
    if (images.empty() || images.front().isEmpty())
        return false;
    showGroupImage(m_document->GetImageQImage(images.front(), true));
    return true;
}

void GroupNamesManager::showGroupImage(const QImage& picture)
{
    m_image = picture;
    m_facesModel->setImage(m_image);
}

void GroupNamesManager::load(CObjectID group_id)
{
    loadPage(group_id, nullptr);
}

void GroupNamesManager::load(CObjectID group_id, const QImage& picture)
{
    loadPage(group_id, &picture);
}

void GroupNamesManager::loadPage(const CObjectID& group_id, const QImage* picture)
{
    // Must come before the id is set, since it empties m_groupId too. Listeners to loaded() then
    // see the new id while the models are still empty and the mode is ModeNone.
    clear();
    m_groupId = group_id;
    emit loaded();
    if (picture)
        showGroupImage(*picture);
    else
        loadGroupImage();
    const CGroupNames names = m_document->GetGroupNames(group_id);
    if (names.IsEmpty()) {
        m_mode = ModeNames;
        return;
    }
    fillModels(names);
}

void GroupNamesManager::fillModels(const CGroupNames& names)
{
    QList<GroupNameFacesRow> rows;
    QList<GroupNameFace> faces;
    bool everyPlaceHasAFace = true;
    // Row -1 holds names outside the numbered rows. It gets no entry in the rows model, and its
    // faces carry position -1 instead of their place in the record.
    for (std::int32_t row = -1; row < names.GetRowCount(); ++row) {
        if (row >= 0)
            rows.append({names.GetRow(row).Description, names.GetRow(row).Type});
        for (std::int32_t position = 0; position < names.GetNameCount(row); ++position) {
            const CGroupNames::NAME& name = names.GetName(row, position);
            GroupNameFace face(row, row == -1 ? -1 : position);
            face.face = name.FaceData.FaceRecord;
            face.id = name.FaceData.FaceID;
            face.status = StatusOfName(name);
            face.recognizedKey = keyOfSubject(name.FaceData.SubjectID);
            face.matchedKey = keyOfSubject(name.SubjectID);
            face.text = name.Text;
            face.prefix = name.Prefix;
            face.suffix = name.Suffix;
            everyPlaceHasAFace = everyPlaceHasAFace && !face.id.isEmpty();
            faces.append(face);
        }
    }
    m_rowsModel->reset(rows);
    m_facesModel->reset(faces);
    // Cleared after both resets, so that a change signalled while filling does not count as the
    // user's edit.
    m_modified = false;
    // One name without a face id makes the whole page ModeNames. A record with rows but no names
    // ends as ModeFaces, because nothing cleared the flag.
    m_mode = everyPlaceHasAFace ? ModeFaces : ModeNames;
}

QString GroupNamesManager::keyOfSubject(const CObjectID& subject) const
{
    // Names outlive the subjects they name: a subject removed since leaves its place without a
    // key rather than the page unable to load.
    if (subject.isEmpty() || !m_document->SubjectExists(subject))
        return {};
    return m_document->GetSubjectRecord(subject).SubjectKey;
}

// The modified mark falls only after the names are stored and the folder references added. An
// exception from either step leaves it set, so the next save tries again.
void GroupNamesManager::save()
{
    if (m_groupId.isEmpty() || !m_modified)
        return;
    const CGroupNames names = namesFromModels();
    {
        // The document tells its views of the change at once; our own reload is not wanted.
        const QScopedValueRollback<bool> saving(m_saving, true);
        m_document->SetGroupNames(m_groupId, names);
    }
    referenceFolderMembers(names);
    m_modified = false;
    emit saved();
}

CGroupNames GroupNamesManager::namesFromModels() const
{
    const QList<GroupNameFacesRow> rows = m_rowsModel->rows();
    const QList<GroupNameFace> faces = m_facesModel->faces();
    // Row number to position to face; every row of the rows model stands, with faces or not.
    QMap<std::int32_t, QMap<std::int32_t, const GroupNameFace*>> placed;
    for (std::int32_t row = 0; row < rows.size(); ++row)
        placed[row];
    for (const GroupNameFace& face : faces) {
        QMap<std::int32_t, const GroupNameFace*>& row = placed[face.row];
        // A face without a position goes after those placed in its row so far: three faces of row
        // -1 get positions 0, 1 and 2, which keeps the order they were loaded in.
        const std::int32_t position = face.position == -1 ? row.size() : face.position;
        // One name per place: the later face takes it.
        row[position] = &face;
    }

    CGroupNames names;
    // A face may stand in a row past the rows model's, with rows between that hold nothing:
    // every row number up to the highest gets its row, so the record's rows keep their
    // numbers and the face's row exists to take it.
    const std::int32_t rowCount = placed.isEmpty() ? 0 : std::max<std::int32_t>(placed.lastKey() + 1, 0);
    // With two titled rows and a face in row 4, five rows are added, the last three untitled with
    // type 0. Faces in row -1 alone give a count of 0.
    for (std::int32_t row = 0; row < rowCount; ++row) {
        if (row < rows.size())
            names.AddRow(rows.at(row).title, rows.at(row).type);
        else
            names.AddRow(QString(), 0);
    }
    for (auto row = placed.cbegin(); row != placed.cend(); ++row) {
        if (row->isEmpty())
            continue;
        const std::int32_t last = row->lastKey();
        // Gaps are filled with default names so that later ones keep their position: with faces at
        // 0 and 2, value(1) is null and an empty name goes between them.
        for (std::int32_t position = 0; position <= last; ++position) {
            const GroupNameFace* face = row->value(position);
            CGroupNames::NAME name;
            if (face) {
                const CObjectID recognized =
                    face->recognizedKey.isEmpty() ? CObjectID() : m_document->FindSubjectByKey(face->recognizedKey);
                // The status picks which subject the name itself gets. The face data below takes
                // the recognized subject whatever the status, so a match does not overwrite what
                // recognition found.
                switch (face->status) {
                case GroupNameFace::StatusRecognized:
                    name.Type = 2;
                    name.SubjectID = recognized;
                    break;
                case GroupNameFace::StatusMatched:
                    name.Type = 2;
                    name.SubjectID =
                        face->matchedKey.isEmpty() ? CObjectID() : m_document->FindSubjectByKey(face->matchedKey);
                    break;
                case GroupNameFace::StatusText:
                    name.Type = 1;
                    name.Text = face->text;
                    break;
                default:
                    break;
                }
                name.Prefix = face->prefix;
                name.Suffix = face->suffix;
                if (!face->id.isEmpty()) {
                    name.FaceData.FaceID = face->id;
                    name.FaceData.FaceRecord = face->face;
                    name.FaceData.SubjectID = recognized;
                }
            }
            names.AddName(row.key(), name);
        }
    }
    return names;
}

// Adds the group's folder to each subject named in the numbered rows, unless it is the subject's
// home folder or already among its folders, so repeated saves add nothing twice. Does nothing when
// the group has no folder or the option is off.
void GroupNamesManager::referenceFolderMembers(const CGroupNames& names)
{
    const CObjectID folder = m_document->GetGroupFolder(m_groupId);
    if (folder.isEmpty() || !GetOptions().GroupAutoReference)
        return;
    for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
        for (std::int32_t position = 0; position < names.GetNameCount(row); ++position) {
            const CObjectID& subject = names.GetName(row, position).SubjectID;
            if (subject.isEmpty())
                continue;
            // Exact text: the home folder as the back end names it.
            if (static_cast<const QString&>(m_document->GetSubjectHomeFolder(subject)) != folder
                && !m_document->IsSubjectInFolder(subject, folder))
                m_document->AddSubjectFolder(subject, folder);
        }
    }
}

// A change to another page is ignored. A reload goes through clear, so the stored names replace
// whatever the models held.
void GroupNamesManager::changed(CObjectID group_id)
{
    if (!m_saving && static_cast<const QString&>(group_id) == m_groupId)
        load(group_id);
}

// Unlike clear, this keeps the page id and marks the page modified, so a following save stores the
// emptied names. After clear, save has no page and does nothing.
void GroupNamesManager::reset()
{
    if (m_groupId.isEmpty())
        return;
    m_facesModel->clear();
    m_rowsModel->clear();
    m_modified = true;
    emit cleared();
}

void GroupNamesManager::clear()
{
    m_facesModel->clear();
    m_rowsModel->clear();
    m_groupId = CObjectID();
    m_mode = ModeNone;
    m_modified = false;
    emit cleared();
}

// Drops only the template index; recognizeFaces builds a new one when it finds none. The page and
// its models stay as they are.
void GroupNamesManager::clean()
{
    m_templateIndex.reset();
    emit cleaned();
}

// Makes one title for each row up to the highest that holds a placed face: a highest row of 2
// gives three titles, no placed face gives none. Faces with row or position -1 do not count.
void GroupNamesManager::resetRows()
{
    std::int32_t highest = -1;
    for (const GroupNameFace& face : m_facesModel->faces()) {
        if (face.row != -1 && face.position != -1)
            highest = std::max(highest, face.row);
    }
    const std::unique_ptr<RowNames> titles = std::make_unique<GroupNamesRowNames>();
    m_rowsModel->reset(titles->names(highest + 1));
    // A reset of the rows model tells nobody of a change; without this the new titles would
    // never be stored.
    modelChanged();
}

void GroupNamesManager::refreshSubject(QString key)
{
    m_facesModel->refresh(key);
}

void GroupNamesManager::refreshFamily(QString)
{
}

void GroupNamesManager::refreshFolder(QString)
{
}

// An index equal to faceCount means a new place, which is inserted in row_ix first. For an
// existing place row_ix is not used, and one that already has a status is left alone, so the
// command never replaces a name.
void GroupNamesManager::setSubject(int row_ix, int face_ix, QString key)
{
    if (face_ix == m_facesModel->faceCount())
        face_ix = m_facesModel->insertRowName(row_ix);
    else if (m_facesModel->faceStatus(face_ix) != GroupNameFace::StatusNone)
        return;
    m_facesModel->match(face_ix, key);
}

void GroupNamesManager::addSubject(int row_ix, QString key)
{
    m_facesModel->match(m_facesModel->insertRowName(row_ix), key);
}

// Adds the subjects of the group's folder that no face names yet, all to the same row. With A, B
// and C in the folder and B on the page, A and C are added.
void GroupNamesManager::addMissing(int row_ix)
{
    CObjectIDSet bound;
    for (int face_ix = 0; face_ix < m_facesModel->faceCount(); ++face_ix) {
        const QString key = m_facesModel->faceKey(face_ix);
        if (!key.isEmpty())
            bound.Insert(m_document->FindSubjectByKey(key));
    }
    CObjectIDSet missing;
    for (const CObjectID& subject : m_document->GetSubjectsInFolder(m_document->GetGroupFolder(m_groupId))) {
        if (!bound.Contains(subject))
            missing.Insert(subject);
    }
    // Sorted before inserting, because places are added one by one in this order.
    for (const CObjectID& subject : m_document->SortSubjects(missing, CItemsSort(), nullptr)) {
        const QString key = m_document->GetSubjectKey(subject);
        m_facesModel->match(m_facesModel->insertRowName(row_ix), key);
    }
}
