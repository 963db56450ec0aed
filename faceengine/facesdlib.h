#pragma once

#include "document/images/faces.h"

#include "faces/faceservice.h"

#include <QSharedPointer>
#include <QStringList>

#include <exception>
#include <memory>
#include <string>
#include <vector>

// The face engine over the face library (dlib's detector and landmarks, OpenCV's LBPH
// templates). It keeps its capturer, recogniser and eye estimator for its whole life and makes
// a missing one again when an operation needs it. User-interface thread only.
class Faces_Dlib : public Faces {
public:
    // An engine failure: "Faces Error: <operation>\n\n<detail>" in Latin-1.
    class error : public std::exception {
    public:
        error(const QString& operation, const QString& detail);
        const char* what() const noexcept override;

    private:
        std::string m_message;
    };

    // Labelled templates. It holds its own reference to the recogniser, so it outlives the
    // engine; the library's search index is built again on the first search after an add.
    class TemplateIndexImpl : public Faces::TemplateIndex {
    public:
        explicit TemplateIndexImpl(facesdk::RecognizerPtr recognizer);
        // Bytes this engine cannot read are left out, and logged.
        void add(const QString& label, const QByteArray& faceTemplate) override;

    private:
        friend class Faces_Dlib;

        facesdk::RecognizerPtr recognizer;
        QStringList labels;
        std::vector<facesdk::TemplatePtr> templates;
        facesdk::TemplatesIndexPtr sdkIndex;
    };

    // A further engine for a batch's threads, and whether a living batch has it.
    struct Helper {
        QSharedPointer<Faces> engine;
        bool lent = false;
    };

    Faces_Dlib();
    ~Faces_Dlib() override;

    QString name() override;
    std::int32_t templateType() override;
    QRect detectFace(const QImage& image, const MinFaceSize& rule) override;
    QList<QRect> detectFaceRects(const QImage& image, const MinFaceSize& rule) override;
    QList<Face> process(const QImage& image, const MinFaceSize& rule) override;
    // Works ahead over every core (as many threads as held pictures, at most one a core),
    // each thread with an engine of its own (the library's objects are not shared between
    // threads). The engines are lent to the batch while it lives and kept for the next ones;
    // batches that live at once each have their own.
    std::unique_ptr<Batch> processPictures(const MinFaceSize& rule, int held) override;
    double verify(const QByteArray& first, const QByteArray& second) override;
    QSharedPointer<TemplateIndex> createIndex() override;
    FaceMatch search(TemplateIndex* index, const QByteArray& faceTemplate, std::uint32_t rank) override;

private:
    friend QSharedPointer<Faces> CreateFacesDlib();

    std::vector<facesdk::RawSamplePtr> capture(const QImage& image, const MinFaceSize& rule);
    facesdk::Capturer& requireCapturer();
    facesdk::Recognizer& requireRecognizer();
    facesdk::FaceAttributesEstimator& requireAttributesEstimator();
    bool haveCapturer();
    bool haveRecognizer();
    bool haveAttributesEstimator();
    void noteCaptureThreshold();
    // Detects with the threshold the engine's capturer was made with.
    void detectAs(const Faces_Dlib& engine);

    facesdk::CapturerPtr capturer;
    // The detection threshold the capturer works with.
    double captureThreshold = 0.0;
    facesdk::RecognizerPtr recognizer;
    facesdk::FaceAttributesEstimatorPtr attributesEstimator;
    std::shared_ptr<std::vector<Helper>> helpers = std::make_shared<std::vector<Helper>>();
};

// A new engine with all three objects made, or none when one of them cannot be made; throws
// std::runtime_error when the face service cannot be made (GetFaceService).
QSharedPointer<Faces> CreateFacesDlib();

// The picture as the face library takes it: packed RGB.
facesdk::RawImage PackedRgb(const QImage& image);

// The minimum face size in pixels a rule gives on an image of the width: kind 0 its size,
// kind 1 that fraction of the width, each truncated and at least 20; any other kind 50.
int MinFaceSizePixels(const MinFaceSize& rule, int imageWidth);
