#pragma once

// Makes CTheDocument::ExportToJobFile the exporter the file commands use for their backups
// (SetJobFileExporter). Start-up calls it once; tests that want the real export too.
void RegisterJobFileExport();
