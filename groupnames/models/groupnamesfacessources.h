#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// Where the faces model gets a subject's reference portraits: each entry pairs the bytes of a
// face template with its image. The owner of the model implements it over the job.
class GroupNamesFacesImagesSource {
public:
    virtual ~GroupNamesFacesImagesSource();
    virtual QList<QPair<QByteArray, QImage>> images(const QString& key) = 0;
};

// Where the faces model gets the text that names the subject of a key.
class GroupNamesFacesDescriptionSource {
public:
    virtual ~GroupNamesFacesDescriptionSource();
    virtual QString description(const QString& key) = 0;
};
