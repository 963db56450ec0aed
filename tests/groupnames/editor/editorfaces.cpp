/*
 * Turns the short face lists of the editor tests into model data and back into strings that are
 * easy to compare. MakeFaces builds the faces, EditorModels::load puts them into the models, and
 * Places reads the resulting rows and positions.
 */
#include "editorfaces.h"

QList<GroupNameFace> MakeFaces(const QList<EditorFace>& faces)
{
    QList<GroupNameFace> made;
    for (const EditorFace& face : faces) {
        GroupNameFace place(face.row, face.position);
        place.id = face.id;
        // A face without an id stands for a place without a box, so its capture fields keep their
        // defaults.
        if (!face.id.isEmpty()) {
            place.face.captureX = face.x;
            place.face.captureY = face.y;
            place.face.captureCX = face.width;
            place.face.captureCY = face.height;
        }
        place.status = face.status;
        // The status decides which field receives the key. With other statuses the key is dropped.
        if (face.status == GroupNameFace::StatusRecognized)
            place.recognizedKey = face.key;
        if (face.status == GroupNameFace::StatusMatched)
            place.matchedKey = face.key;
        made.append(place);
    }
    return made;
}

QStringList Places(const GroupNamesFacesModel& model)
{
    QStringList places;
    for (const GroupNameFace& face : model.faces())
        places << QStringLiteral("%1 %2:%3").arg(face.id).arg(face.row).arg(face.position);
    return places;
}

void EditorModels::load(const QList<EditorFace>& list, int rowCount)
{
    QList<QString> titles;
    for (int row = 0; row < rowCount; ++row)
        titles.append(QStringLiteral("Row %1").arg(row + 1));
    rows.reset(titles);
    faces.reset(MakeFaces(list));
}
