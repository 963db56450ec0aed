#pragma once

#include <QString>

#include <functional>

class CTheDocument;

// How the open job is written whole into a new job file, as the backup that Delete makes
// before an SQL job goes. The transfer operations register the real one; tests their own.
using JobFileExporter = std::function<bool(CTheDocument& document, const QString& path, bool includeImages,
                                           bool includeOrders, bool includeOffer)>;

// Installs the exporter; an empty function leaves none registered.
void SetJobFileExporter(JobFileExporter exporter);

// The registered exporter's answer: true when the file was made, filled and saved. Without
// one nothing can be backed up, which raises CMyException E_NOTIMPL, so that nothing is
// deleted unsaved.
bool ExportToJobFile(CTheDocument& document, const QString& path, bool includeImages, bool includeOrders,
                     bool includeOffer);
