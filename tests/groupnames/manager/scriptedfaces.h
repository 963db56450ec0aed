#pragma once

#include "document/images/faces.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QStringList>

#include <functional>

class QProgressDialog;

// A face engine that finds what the test says: the faces of the group photo, and in a crop the
// faces listed for the colour at the crop's centre. A search scores each template of the index
// by the table and answers with the best. Every call is noted with the progress label showing.
class ScriptedFaces : public Faces {
public:
    class Index : public Faces::TemplateIndex {
    public:
        explicit Index(ScriptedFaces& engine);
        void add(const QString& label, const QByteArray& faceTemplate) override;

        ScriptedFaces& engine;
        QStringList labels;
    };

    QString name() override;
    std::int32_t templateType() override;
    QRect detectFace(const QImage& image, const MinFaceSize& rule) override;
    QList<QRect> detectFaceRects(const QImage& image, const MinFaceSize& rule) override;
    QList<Face> process(const QImage& image, const MinFaceSize& rule) override;
    double verify(const QByteArray& first, const QByteArray& second) override;
    QSharedPointer<TemplateIndex> createIndex() override;
    FaceMatch search(TemplateIndex* index, const QByteArray& faceTemplate, std::uint32_t rank) override;

    QList<Face> detected;
    QHash<QRgb, QList<Face>> inCrop;
    // A found face's template, then a label of the index: the score.
    QHash<QByteArray, QHash<QString, double>> scores;
    // Told "detect", "crop", "index", "add" and "search" before each is done; may throw.
    std::function<void(const char* call)> before;
    QProgressDialog* progress = nullptr;
    // "call: label" for each call.
    QStringList calls;
    int indexesMade = 0;
    // The labels added to any index, in order.
    QStringList added;
    // Minimum face sizes asked for, "kind size".
    QStringList rules;

private:
    void note(const char* call);
};
