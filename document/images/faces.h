#pragma once

#include "document/groupnames/face.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The smallest face an engine looks for: kind 0 a size in pixels, kind 1 a fraction of the
// image's width, any other kind 50 pixels.
struct MinFaceSize {
    std::int32_t kind = 0;
    double size = 50.0;
};

// The best match of a search: the label of the template found and its score; an empty label
// and 0 when nothing matched.
struct FaceMatch {
    QString label;
    double score = 0.0;
};

// The face engine: finds faces in images, makes their recognition templates and compares
// them. The document asks it through this interface of its own level, so that the engine
// itself can stand wherever the outside library is driven. User-interface thread only.
class Faces {
public:
    // A searchable set of labelled templates.
    class TemplateIndex {
    public:
        virtual ~TemplateIndex();
        virtual void add(const QString& label, const QByteArray& faceTemplate) = 0;
    };

    // A picture made where it is processed, which may be another thread: it reads nothing of
    // the job, only what was taken from it beforehand.
    using PictureMaker = std::function<QImage()>;

    // A picture as its maker made it, with the faces process found in it.
    struct PictureFaces {
        QImage picture;
        QList<Face> faces;
    };

    // The faces of several pictures, taken in the order their makers were added, each as
    // process gives them.
    class Batch {
    public:
        virtual ~Batch();
        virtual void add(PictureMaker maker) = 0;
        // The next picture with its faces; throws as its maker or process does. Not called
        // past the last picture added.
        virtual PictureFaces next() = 0;
        // True when next would not wait, after waiting for it at most the milliseconds.
        virtual bool ready(int milliseconds) = 0;
    };

    virtual ~Faces();

    virtual QString name() = 0;
    // The kind of the templates this engine makes.
    virtual std::int32_t templateType() = 0;
    // The smallest face found, in pixels; an empty rectangle for none.
    virtual QRect detectFace(const QImage& image, const MinFaceSize& rule) = 0;
    virtual QList<QRect> detectFaceRects(const QImage& image, const MinFaceSize& rule) = 0;
    // Every face found, with its box and landmarks in fractions of the image's size and its
    // template in plain form.
    virtual QList<Face> process(const QImage& image, const MinFaceSize& rule) = 0;
    // A batch of pictures to be added, holding at most held of them made and not yet taken.
    // Here each picture is made and processed as it is taken; an engine may work ahead on
    // other threads, and drops what was not taken when the batch goes.
    virtual std::unique_ptr<Batch> processPictures(const MinFaceSize& rule, int held);
    // A batch over the images, as processPictures gives it with every image added.
    std::unique_ptr<Batch> processAhead(const QList<QImage>& images, const MinFaceSize& rule);
    virtual double verify(const QByteArray& first, const QByteArray& second) = 0;
    virtual QSharedPointer<TemplateIndex> createIndex() = 0;
    virtual FaceMatch search(TemplateIndex* index, const QByteArray& faceTemplate, std::uint32_t rank) = 0;
};
