// Turning a picture file in place, for the drivers that write each page as a picture on paper
// turned from the one the user set.

#include "print/output/turnpicturefile.h"

#include "com/classregistry.h"
#include "imaging/fileinterfaces.h"
#include "imaging/interfaces.h"
#include "print/output/printoutputlog.h"
#include "storage/comptr.h"

namespace {

template <class Object>
HRESULT CreateEngineObject(REFCLSID clsid, REFIID iid, ComPtr<Object>* object)
{
    const HRESULT hr = CreateRunningObject(clsid, iid, reinterpret_cast<void**>(object->ReleaseAndGetAddressOf()));
    // A success without an object counts as a failure, since the steps after it call through the
    // pointer.
    if (SUCCEEDED(hr) && !*object)
        return E_NOINTERFACE;
    return hr;
}

} // namespace

HRESULT TurnPictureFile(const QString& path, float turn)
{
    // The pointer reaches into path's own buffer, which the caller's string keeps alive for the
    // whole call.
    const auto* file = reinterpret_cast<const char16_t*>(path.utf16());
    ComPtr<qyvImage::IImageFileReader> reader;
    HRESULT hr = CreateEngineObject(qyvImage::CLSID_ImageFileReader, qyvImage::IID_IImageFileReader, &reader);
    std::int32_t format = 0;
    // Each step runs only while hr is still a success, so the first failure skips the rest and is
    // the one returned.
    if (SUCCEEDED(hr))
        hr = reader->Open(file);
    // The format is read before the picture is changed, because saving needs it to keep the file's
    // kind.
    if (SUCCEEDED(hr))
        hr = reader->GetSaveFormat(&format);
    ComPtr<qyvImage::IImage> image;
    if (SUCCEEDED(hr))
        hr = CreateEngineObject(qyvImage::CLSID_Image, qyvImage::IID_IImage, &image);
    if (SUCCEEDED(hr))
        hr = image->Initialise(0);
    if (SUCCEEDED(hr))
        hr = image->LoadFromFile(file, 0);
    // A turn of 0.25 is a quarter turn clockwise.
    if (SUCCEEDED(hr))
        hr = image->Rotate(turn);
    if (SUCCEEDED(hr))
        hr = image->SaveToFile(file, format, 0, 0);
    if (FAILED(hr))
        qCWarning(lcPrintOutput).noquote() << "Cannot turn the printed picture" << path << Qt::hex << "0x" << quint32(hr);
    return hr;
}
