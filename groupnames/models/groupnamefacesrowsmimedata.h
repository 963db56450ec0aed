#pragma once

#include <QList>
#include <QMimeData>
#include <QString>

// Faces dragged between the names editor's views. The drag never leaves the program, so the
// indexes stay in the object and no bytes are stored under the type: formats() stays empty.
class GroupNameFacesRowsMimeData : public QMimeData {
public:
    static const QString MimeType;

    bool hasFormat(const QString& mimeType) const override;

    QList<int> face_ixs;
};
