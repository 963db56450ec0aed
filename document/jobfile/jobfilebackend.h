#pragma once

// Teaches the documents the job-file back end as back-end kind 2, for the rest of the run.
// Start-up calls it before the first document is made (and tests that make documents of
// that kind): a registration made by a static object of this library alone would be dropped
// by the linker with the unreferenced object file. Calling it again does nothing.
void RegisterJobFileBackEnd();
