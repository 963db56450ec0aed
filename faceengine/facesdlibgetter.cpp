/*
 * Keeps one face service in a function-local static and makes the engine's library objects from
 * it. Each creator goes through CreateWith, which fetches the service, builds a getter over it and
 * lets tryCreate call the creation operation named by the getter's template argument. Failures
 * leave by two routes: a missing service is thrown, while an object that cannot be made comes back
 * as a null pointer. The shared state has no lock.
 */
#include "faceengine/facesdlibgetter.h"

#include "faceengine/faceslog.h"
#include "document/settings/optionsvariables.h"

#include "faces/dlibfaceservice.h"

#include <stdexcept>
#include <utility>

namespace {

const char* const kNoServiceText =
    "Failed to create face detector/recognizer service. You may need to install the Face SDK.";

facesdk::FaceServicePtr MakeDefaultService()
{
    return facesdk::CreateDlibFaceService(facesdk::DefaultModelFolder());
}

struct ServiceState {
    FaceServiceMaker maker = MakeDefaultService;
    facesdk::FaceServicePtr service;
};

ServiceState& State()
{
    static ServiceState state;
    return state;
}

// The getter of one kind of object: Make is the service's creation operation.
template <class T, std::shared_ptr<T> (facesdk::FaceService::*Make)()>
class Getter : public FacesDlibGetter {
public:
    using FacesDlibGetter::FacesDlibGetter;

    std::shared_ptr<T> object;

protected:
    bool create(facesdk::FaceService& service) override
    {
        // A null from the service counts as failure too, with nothing logged and the error text
        // left as it was.
        object = (service.*Make)();
        return object != nullptr;
    }
};

using CapturerGetter = Getter<facesdk::Capturer, &facesdk::FaceService::createCapturer>;
using RecognizerGetter = Getter<facesdk::Recognizer, &facesdk::FaceService::createRecognizer>;
using FaceAttributesEstimatorGetter =
    Getter<facesdk::FaceAttributesEstimator, &facesdk::FaceService::createFaceAttributesEstimator>;

template <class TheGetter>
auto CreateWith() -> SdkCreateResult<typename decltype(TheGetter::object)::element_type>
{
    // Stands outside tryCreate's handler, so the exception of GetFaceService passes to the
    // creator's caller.
    TheGetter getter(GetFaceService());
    if (getter.tryCreate())
        return {getter.object, QString()};
    return {nullptr, getter.error};
}

} // namespace

FaceServiceMaker SetFaceServiceMaker(FaceServiceMaker maker)
{
    ServiceState& state = State();
    // Drops only this reference: a getter or caller that still holds the old service keeps it
    // alive.
    state.service.reset();
    return std::exchange(state.maker, maker ? std::move(maker) : FaceServiceMaker(MakeDefaultService));
}

facesdk::FaceServicePtr GetFaceService()
{
    ServiceState& state = State();
    if (state.service)
        return state.service;
    try {
        // A maker that throws a std::exception and one that returns null both leave the pointer
        // empty, and the check below turns either into the same exception.
        state.service = state.maker();
    } catch (const std::exception& e) {
        qCWarning(lcFaces).noquote() << "The face service cannot be made:" << e.what();
    }
    if (!state.service)
        throw std::runtime_error(kNoServiceText);
    return state.service;
}

FacesDlibGetter::FacesDlibGetter(facesdk::FaceServicePtr service) : service(std::move(service)) {}

FacesDlibGetter::~FacesDlibGetter() = default;

bool FacesDlibGetter::tryCreate()
{
    try {
        return create(*service);
    } catch (const std::exception& e) {
        qCWarning(lcFaces).noquote() << "A face library object cannot be made:" << e.what();
    }
    return false;
}

SdkCreateResult<facesdk::Capturer> CreateCapturer()
{
    SdkCreateResult<facesdk::Capturer> result = CreateWith<CapturerGetter>();
    // Read once, at creation: nothing here passes a later change of the option on to a capturer
    // already made.
    if (result.object)
        result.object->setParameter("score_threshold", GetOptionsVariables().FaceCaptureScoreThreshold);
    return result;
}

SdkCreateResult<facesdk::Recognizer> CreateRecognizer()
{
    return CreateWith<RecognizerGetter>();
}

SdkCreateResult<facesdk::FaceAttributesEstimator> CreateFaceAttributesEstimator()
{
    return CreateWith<FaceAttributesEstimatorGetter>();
}
