#pragma once

class CTheDocumentQZH;

// The job-level part of a job file's details storage "@Details": the detail field set
// ("@Attributes"), the job values with the job's tags ("@File") and the empty folders
// storage that readers expect beside them. The folder, subject and family streams are
// neither written nor read: a job that is transferred holds none of them.

// Writes it from the back end's tables. Storage errors pass on.
void WriteJobLevelDetails(CTheDocumentQZH& backEnd);
// Reads it into the back end's tables of the open job file, for a source of a transfer;
// what the file does not hold stays as it was. Storage and schema errors pass on.
void ReadJobLevelDetails(CTheDocumentQZH& backEnd);
