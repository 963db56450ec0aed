#pragma once

#include <QList>
#include <QMimeData>
#include <QString>

// Faces dragged between the names editor's views. Face indexes mean nothing outside this
// model, so they travel in the object itself; offering no formats keeps other programs (and
// other windows of this one) from accepting a drop they could not read.
class GroupNameFacesRowsMimeData : public QMimeData {
public:
    static const QString MimeType;

    bool hasFormat(const QString& mimeType) const override;

    QList<int> face_ixs;
};
