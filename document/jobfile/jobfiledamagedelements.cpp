// Elements of an open job file that are read only when a view first asks for them (bitmaps,
// graphics): one that cannot be read is reported once, and the view goes on without it.

#include "document/jobfile/thedocumentqzh.h"

#include "document/jobfile/jobfilelog.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <new>

bool CTheDocumentQZH::ReadElementOrReport(const QString& element, const std::function<void()>& read)
{
    QString failure;
    try {
        read();
        return true;
    } catch (const CMyException& error) {
        // The user's cancel of the work under way is no damage.
        if (error.GetHResult() == E_ABORT)
            throw;
        failure = DescribeCurrentException();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        failure = DescribeCurrentException();
    }
    qCWarning(lcJobFile).noquote() << "The element" << element << "of" << m_path << "cannot be read:" << failure;
    if (m_reportedDamage.insert(element).second) {
        const CMyException damaged(E_FILE_INVALID, LoadStringResource(IDS_FILE_INVALID) + u'\n' + m_path + u'\n' + element);
        ShowExceptionMessage(damaged);
    }
    return false;
}
