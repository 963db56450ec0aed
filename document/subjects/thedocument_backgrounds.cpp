// The document's background operations, forwarded to the back end.

#include "document/thedocument.h"

#include "document/documentlog.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QBuffer>

namespace {

// A picture with alpha keeps it as PNG; any other goes as JPEG of the default quality.
QByteArray EncodeBackground(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is only logged; the caller still gets whatever bytes were written, possibly
    // none.
    if (!picture.save(&buffer, picture.hasAlphaChannel() ? "PNG" : "JPG"))
        qCWarning(lcDocument) << "cannot encode a background picture of" << picture.size();
    return bytes;
}

// These two errors are the ones LoadBackgroundBitmapRetry offers to try again; another code added
// here would be retried as well.
bool CannotAccessFile(const CMyException& error)
{
    return error.GetHResult() == E_CANNOT_FIND_IMAGE_FILE || error.GetHResult() == E_CANNOT_OPEN_IMAGE_FILE;
}

} // namespace

CObjectID CTheDocument::AddBackgroundImage(const QString& key, const QString& code, const QString& source,
                                           const QImage& picture)
{
    // The picture is encoded only when there is a back end to take it, because the other branch of
    // the conditional is not evaluated.
    return m_impl ? m_impl->AddBackgroundImage(key, code, source, EncodeBackground(picture)) : CObjectID();
}

CObjectID CTheDocument::AddBackground(qyvImage::IImage* bitmap, const QString& code, const std::optional<QString>& key)
{
    // The caller's bitmap stays alive while the back end works on it.
    const ComPtr<qyvImage::IImage> held(bitmap);
    return m_impl ? m_impl->AddBackground(held.Get(), code, key) : CObjectID();
}

QString CTheDocument::GetBackgroundKey(const CObjectID& background)
{
    return m_impl ? m_impl->GetBackgroundKey(background) : QString();
}

QString CTheDocument::GetBackgroundCode(const CObjectID& background)
{
    return m_impl ? m_impl->GetBackgroundCode(background) : QString();
}

CObjectID CTheDocument::FindBackgroundByKey(const QString& key)
{
    return m_impl ? m_impl->FindBackgroundByKey(key) : CObjectID();
}

CObjectID CTheDocument::FindBackgroundByCode(const QString& code)
{
    return m_impl ? m_impl->FindBackgroundByCode(code) : CObjectID();
}

ImageBitmap CTheDocument::LoadBackgroundBitmapRetry(const CObjectID& background, const ErrorPolicy& onError)
{
    if (!m_impl)
        return {};
    // There is no limit on the attempts: the loop ends with a loaded bitmap, a refusal by onError
    // or an exception of another kind.
    for (;;) {
        try {
            return m_impl->LoadBackgroundBitmap(background);
        } catch (const CMyException& error) {
            // Other failures go on to the caller unchanged, without onError being asked.
            if (!CannotAccessFile(error))
                throw;
            QString message = LoadStringResource(IDS_CANNOT_ACCESS_BACKGROUND);
            // The placeholder is replaced by hand with the background's code, so the resource text
            // must contain it in exactly this spelling.
            message.replace(QStringLiteral("%1!s!"), m_impl->GetBackgroundCode(background));
            // True from onError means try again. False, or no policy at all, ends with an empty
            // bitmap, the same result as without a back end.
            if (!onError || !onError(message, nullptr))
                return {};
        }
    }
}
