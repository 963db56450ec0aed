#include "document/thedocument.h"

#include "document/documentlog.h"
#include "document/documentsettings.h"
#include "document/filecommandhost.h"
#include "document/sql/mysqllibrary.h"
#include "document/thedocumentimpl.h"
#include "foundation/errors/capturedexception.h"

#include <utility>

TheDocumentSignals::TheDocumentSignals() = default;

// The back end goes first, while the event source is still there for what it fires on the
// way out; the source then tells the sinks still connected.
TheDocumentSignals::~TheDocumentSignals()
{
    m_impl.reset();
}

void TheDocumentSignals::SetImpl(std::shared_ptr<CTheDocumentImpl> impl)
{
    if (impl == m_impl)
        return;
    if (m_impl) {
        QObject::disconnect(m_impl.get(), nullptr, nullptr, nullptr);
        m_impl.reset();
    }
    if (!impl)
        return;
    // Exactly the signals the back-end interface declares.
    try {
        connect(impl.get(), &CTheDocumentImpl::fileClosing, this, &TheDocumentSignals::fileClosing);
        connect(impl.get(), &CTheDocumentImpl::fileClosed, this, &TheDocumentSignals::fileClosed);
        connect(impl.get(), &CTheDocumentImpl::icmChanged, this, &TheDocumentSignals::icmChanged);
    } catch (...) {
        QObject::disconnect(impl.get(), nullptr, nullptr, nullptr);
        throw;
    }
    m_impl = std::move(impl);
}

CTheDocument::CTheDocument(std::int32_t kind)
    : m_defaultKind(DefaultKindOfJobTypes(GetDocumentSettings().JobTypes))
{
    // The SQL back end is made without looking at the connection: it fails in its own open.
    if (kind == kSqlBackEnd || kind == kJobFileBackEnd)
        SetImpl(CreateBackEnd(static_cast<DocumentKind>(kind), *this));
}

CTheDocument::~CTheDocument() = default;

BackEndHost* CTheDocument::GetBackEndHost() const
{
    return m_fileCommandHost;
}

std::int32_t CTheDocument::GetKind() const
{
    return KindOfBackEnd(m_impl.get());
}

bool CTheDocument::SetKind(std::int32_t kind)
{
    if (GetKind() == kind)
        return true;
    if (kind != kSqlBackEnd && kind != kJobFileBackEnd)
        return false;
    try {
        if (kind == kSqlBackEnd) {
            const auto& server = GetSqlServer();
            if (!server || !server->IsConnected())
                return false;
        }
        auto impl = CreateBackEnd(static_cast<DocumentKind>(kind), *this);
        if (!impl)
            return false;
        SetImpl(std::move(impl));
        return true;
    } catch (...) {
        qCWarning(lcDocument).noquote() << "The back end of kind" << kind
                                        << "could not be made:" << DescribeCurrentException();
        return false;
    }
}

bool CTheDocument::IsOpen()
{
    return m_impl && m_impl->IsOpen();
}
