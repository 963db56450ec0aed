#pragma once

class CTheDocumentQZH;

// Writes the job-level part of the open job file's details storage "@Details" from the back
// end's tables: the detail field set ("@Attributes"), the job values ("@File", without tags)
// and the empty folders storage that readers expect beside them. The folder, subject and
// family streams are not written: the job must hold none of them. Storage errors pass on.
void WriteJobLevelDetails(CTheDocumentQZH& backEnd);
