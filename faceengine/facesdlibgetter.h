#pragma once

#include "faces/faceservice.h"

#include <QString>

#include <functional>
#include <memory>

// The process-wide face service and the creators of the engine's three library objects.
// User-interface thread only.

// How the service is made; the default reads the models of the system's model folder.
using FaceServiceMaker = std::function<facesdk::FaceServicePtr()>;
// Installs another maker (tests: their own folder or a fake) and drops the service made so
// far; an empty function brings back the default. Returns the maker replaced.
FaceServiceMaker SetFaceServiceMaker(FaceServiceMaker maker);

// The shared service. Loading the models costs seconds and a hundred megabytes, so a made
// service stays for the run; a failure is not remembered, so that a model folder put right
// while the program runs is picked up by the next call. Throws std::runtime_error with the
// user's text when the service cannot be made.
facesdk::FaceServicePtr GetFaceService();

// One attempt to make one library object over a reference to the service, which the getter
// holds for its life.
class FacesDlibGetter {
public:
    explicit FacesDlibGetter(facesdk::FaceServicePtr service);
    virtual ~FacesDlibGetter();

    // True when the object was made.
    bool tryCreate();

    // A creation error of the getter's own; the library's failures are logged, not kept.
    QString error;

protected:
    virtual bool create(facesdk::FaceService& service) = 0;

private:
    facesdk::FaceServicePtr service;
};

// A created object, or none with the creator's error.
template <class T>
struct SdkCreateResult {
    std::shared_ptr<T> object;
    QString error;
};

// Each gets the service (throwing what GetFaceService throws) and makes one object. A new
// capturer takes the face capture score threshold of the options as they stand now.
SdkCreateResult<facesdk::Capturer> CreateCapturer();
SdkCreateResult<facesdk::Recognizer> CreateRecognizer();
SdkCreateResult<facesdk::FaceAttributesEstimator> CreateFaceAttributesEstimator();
