#pragma once

#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesfacessources.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The models of the names editor over faces the test lists, without a document: a subject's
// description is "Name " and its key.
class NoImages : public GroupNamesFacesImagesSource {
public:
    QList<QPair<QByteArray, QImage>> images(const QString&) override { return {}; }
};

class KeyNames : public GroupNamesFacesDescriptionSource {
public:
    QString description(const QString& key) override { return key.isEmpty() ? QString() : "Name " + key; }
};

// A face of the test: its id (empty for a place without a box), its box's centre and size as
// fractions, its place, and its status with the key it is named by.
struct EditorFace {
    EditorFace(QString id, double x, double y, int row = -1, int position = -1, int status = 0, QString key = {},
               double width = 0.08, double height = 0.12)
        : id(std::move(id)), x(x), y(y), row(row), position(position), status(status), key(std::move(key)),
          width(width), height(height)
    {
    }

    QString id;
    double x;
    double y;
    int row;
    int position;
    int status;
    QString key;
    double width;
    double height;
};

QList<GroupNameFace> MakeFaces(const QList<EditorFace>& faces);

// "id row:position" for every face, in face order.
QStringList Places(const GroupNamesFacesModel& model);

struct EditorModels {
    NoImages images;
    KeyNames names;
    GroupNamesFacesModel faces{&images, &names};
    GroupNamesRowsModel rows{nullptr};

    // The rows model holds `rowCount` untitled rows.
    void load(const QList<EditorFace>& list, int rowCount);
};
