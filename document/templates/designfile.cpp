/*
 * Opens a template in two passes: the header is read first to learn the kind, then an object of
 * that kind opens the source itself. With strict off, a source that is no usable template gives
 * null, which OpenDesignTemplateOrThrow turns into a message.
 */
#include "document/templates/designfile.h"

#include "document/templates/designdamage.h"
#include "document/templates/designkinds.h"
#include "document/templates/designtemplate.h"
#include "foundation/errors/myexception.h"
#include "storage/storagetypes.h"

std::unique_ptr<CDesignTemplate> OpenDesignTemplate(const DesignSource& source, bool writable, bool strict)
{
    DesignHeader header;
    {
        // The storage is released at the end of this block, so it is no longer held here when Open
        // gets the same source.
        const ComPtr<IStorage> storage = OpenDesignStorage(source, writable, strict);
        if (!storage)
            return nullptr;
        ReadDesignStorage(source, [&] { header = ReadDesignHeader(storage.Get(), strict); });
    }
    if (header.kind == -1)
        return nullptr;
    std::unique_ptr<CDesignTemplate> design;
    // Flags of 0x12 contain 0x02, so no object is made and the source is refused like one of
    // unknown kind.
    if ((header.flags & DesignHeader::kFlagNeverOpen) == 0)
        design = CreateDesignTemplate(header.kind);
    if (!design) {
        if (strict)
            throw CMyException(E_FILE_INVALID, "E_FILE_INVALID", "designfile", __LINE__);
        return nullptr;
    }
    design->Open(source, writable);
    return design;
}

std::unique_ptr<CDesignTemplate> OpenDesignTemplateOrThrow(const DesignSource& source)
{
    std::unique_ptr<CDesignTemplate> design = OpenDesignTemplate(source, false, false);
    if (design)
        return design;
    if (source.type == DesignSource::kFile && !source.path.isEmpty())
        throw CMyException(E_FILE_INVALID, QStringLiteral("Cannot open template file %1.").arg(source.path));
    throw CMyException(E_FILE_INVALID, "Cannot open template file.");
}
