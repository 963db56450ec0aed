// The back-end interface's background defaults: a job without backgrounds.

#include "document/thedocumentimpl.h"

// The empty ID tells the caller that no background was added; the key, code, source and bytes are
// dropped.
CObjectID CTheDocumentImpl::AddBackgroundImage(const QString& /*key*/, const QString& /*code*/,
                                               const QString& /*source*/, const QByteArray& /*bytes*/)
{
    return {};
}

CObjectID CTheDocumentImpl::AddBackground(qyvImage::IImage* /*bitmap*/, const QString& /*code*/,
                                          const std::optional<QString>& /*key*/)
{
    return {};
}

ImageBitmap CTheDocumentImpl::GetBackgroundBitmap(const CObjectID& /*background*/, std::int32_t /*kind*/)
{
    return {};
}

ImageBitmap CTheDocumentImpl::LoadBackgroundBitmap(const CObjectID& /*background*/)
{
    return {};
}

// Removing does nothing and raises nothing, so it can be called without first asking whether the
// job has backgrounds.
void CTheDocumentImpl::RemoveBackground(const QString& /*key*/) {}

QString CTheDocumentImpl::GetBackgroundCode(const CObjectID& /*background*/)
{
    return {};
}

QString CTheDocumentImpl::GetBackgroundKey(const CObjectID& /*background*/)
{
    return {};
}

// An empty list, in step with the find operations below, which answer the empty ID for whatever
// code or key they are given.
std::vector<CObjectID> CTheDocumentImpl::GetBackgrounds()
{
    return {};
}

CObjectID CTheDocumentImpl::FindBackgroundByCode(const QString& /*code*/)
{
    return {};
}

CObjectID CTheDocumentImpl::FindBackgroundByKey(const QString& /*key*/)
{
    return {};
}

CTheDocumentImpl::BackgroundKeyMap CTheDocumentImpl::GetBackgroundKeyMap()
{
    return {};
}
