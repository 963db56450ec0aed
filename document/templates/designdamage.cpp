/*
 * Wraps the reading of a template's storage and turns failures that mean damaged contents into one
 * logged CMyException that names the file. ReadDesignStorage sorts the failures, and ThrowDamaged
 * does the logging and raising.
 */
#include "document/templates/designdamage.h"

#include "document/templates/designsource.h"
#include "document/templates/templateslog.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace {

[[noreturn]] void ThrowDamaged(const DesignSource& source, HRESULT code, const char* cause)
{
    qCWarning(lcTemplates).noquote() << "The template" << source.path << "is damaged:" << cause;
    QString text = LoadStringResource(IDS_FILE_INVALID);
    if (!source.path.isEmpty())
        text += u'\n' + source.path;
    throw CMyException(code, text);
}

} // namespace

void ReadDesignStorage(const DesignSource& source, const std::function<void()>& read)
{
    try {
        read();
    } catch (const Archive::Exception& error) {
        ThrowDamaged(source, STG_E_DOCFILECORRUPT, error.what());
    } catch (const CMyException& error) {
        // A missing stream of a storage that opened, or streams that contradict each other.
        const HRESULT code = error.GetHResult();
        // A missing stream keeps STG_E_FILENOTFOUND and gets the new text; a code such as
        // E_ACCESSDENIED leaves through the bare throw with its original exception object.
        if (code != STG_E_FILENOTFOUND && code != E_FILE_INVALID)
            throw;
        ThrowDamaged(source, code, error.what());
    }
}
