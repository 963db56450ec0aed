// The graphic operations of a job that keeps no graphics: every key is a file name to it.

#include "document/thedocumentimpl.h"

QString CTheDocumentImpl::AddGraphic(const CGraphic&, const QString&)
{
    return QString();
}

void CTheDocumentImpl::RemoveGraphic(const QString&) {}

QString CTheDocumentImpl::GetGraphicSource(const QString&)
{
    return QString();
}

QString CTheDocumentImpl::GetGraphicSourcePath(const QString&)
{
    return QString();
}

QList<QString> CTheDocumentImpl::GetGraphicKeys()
{
    return {};
}
