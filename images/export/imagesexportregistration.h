#pragma once

// Makes the export dialog the one the document shows for its "Export images" command.
void RegisterImagesExportDialog();
