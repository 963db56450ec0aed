#pragma once

// Whether print-job files are written without page previews: the value "NoPreview" (a
// REG_DWORD) of the machine's key "SOFTWARE\Vellacord\PrintJobFlags". A missing key or
// value, or a value of another kind, reads as no. Read from the registry on every call.
bool ReadPrintJobNoPreview();
// ReadPrintJobNoPreview, read once for the process: an administrator's setting that does not
// change while the program runs.
bool PrintJobNoPreview();
