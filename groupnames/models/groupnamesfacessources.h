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

// The model knows subjects only by key; whoever loads it (the names manager) says what a key
// is called, so that the model needs no document.
class GroupNamesFacesDescriptionSource {
public:
    virtual ~GroupNamesFacesDescriptionSource();
    virtual QString description(const QString& key) = 0;
};
