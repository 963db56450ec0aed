#pragma once

class Archive;
class CTheDocument;

// The colour section of a print-job file's header: the job's image colour spaces (the
// individual images' set -2 and the group images' set -1), each with its ICC profile when
// the space is one (-2). A job whose images have no colour space gives the colour-management
// settings' bitmap space as set 0; a document of none is such a job. Raises ComError: the
// system's error when a profile file named by the settings cannot be found, E_FAIL when it
// cannot be read or is larger than 4 MiB, and the job's failure to hand its profile over.
void WritePrintJobColours(Archive& archive, CTheDocument* document);
