/*
 * Ties an event subscription to an object's lifetime. The pointer is const, so the destructor
 * disconnects from the document the constructor connected to.
 */
#include "document/thedocumentuser.h"

#include "document/thedocument.h"

CTheDocumentUser::CTheDocumentUser(CTheDocument* document)
    : m_document(document)
{
    if (m_document)
        m_document->Connect(this);
}

CTheDocumentUser::~CTheDocumentUser()
{
    if (m_document)
        m_document->Disconnect(this);
}

CTheDocument* CTheDocumentUser::GetDocument() const
{
    return m_document;
}
