#pragma once

#include "print/pagecache/printpagecache.h"
#include "render/pagedigest.h"

#include <QString>

#include <map>

// The files a file-writing back end made in one run, by page digest, with the program's print
// page cache behind them: a picture already written (in this run, or in an earlier one with
// the same device tag) is copied instead of rendered again. A digest of zeros is never
// reused or kept. User-interface thread only.
class RenderedPageFiles {
public:
    // Copies the run's file for the digest, else the page cache's, to path, replacing a file
    // there; true when one was copied. A copy that fails forgets the file it came from, so
    // that the page is rendered instead.
    bool CopyTo(const PageDigest& digest, const QString& path);
    // path holds the picture of digest from now on: the run keeps the first file of each
    // digest, and a page that may outlive the run (keepInCache) is given to the page cache
    // unless it holds the digest already.
    void Remember(const PageDigest& digest, const QString& path, bool keepInCache);

private:
    struct DigestLess {
        bool operator()(const PageDigest& left, const PageDigest& right) const
        {
            return PageDigestLess(left, right);
        }
    };

    std::map<PageDigest, QString, DigestLess> m_files;
};
