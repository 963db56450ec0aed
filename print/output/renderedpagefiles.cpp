/*
 * Answers a page's digest with a picture already on disk. The files of this run are tried first,
 * and the page cache only for a digest the run doesn't hold. A copy that fails drops its entry and
 * answers false, so the page can be rendered and registered again through Remember.
 */
#include "print/output/renderedpagefiles.h"

#include "print/output/outputfilecopy.h"
#include "print/output/printoutputlog.h"

namespace {

bool IsNone(const PageDigest& digest)
{
    return digest == PageDigest{};
}

bool Copied(const QString& source, const QString& target)
{
    if (const int error = CopyOutputFile(source, target)) {
        qCInfo(lcPrintOutput) << "cannot copy the page file" << source << "to" << target << ":" << error
                              << "; the page is rendered instead";
        return false;
    }
    return true;
}

} // namespace

bool RenderedPageFiles::CopyTo(const PageDigest& digest, const QString& path)
{
    if (IsNone(digest))
        return false;
    if (const auto found = m_files.find(digest); found != m_files.end()) {
        if (Copied(found->second, path))
            return true;
        m_files.erase(found);
        return false;
    }
    PrintPageCache& cache = GetPrintPageCache();
    const QString cached = cache.Lookup(digest);
    if (cached.isEmpty())
        return false;
    if (Copied(cached, path))
        return true;
    cache.Remove(digest);
    return false;
}

void RenderedPageFiles::Remember(const PageDigest& digest, const QString& path, bool keepInCache)
{
    if (IsNone(digest))
        return;
    m_files.emplace(digest, path);
    PrintPageCache& cache = GetPrintPageCache();
    if (!keepInCache || cache.Contains(digest))
        return;
    // The cache already holds this file while it is still empty, so a failed copy must take it out
    // again, or a later Lookup would give out a file without the picture.
    const QString file = cache.NewCacheFile(digest);
    if (!file.isEmpty() && !Copied(path, file))
        cache.Remove(digest);
}
