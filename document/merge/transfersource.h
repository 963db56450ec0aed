#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CTheDocument;
class CTheDocumentImpl;

// What a transfer between jobs cannot carry yet is refused before anything is written, so
// that no job is filled, and no job deleted after its backup, with data missing.

// What a transfer asks of the source and can put into the target.
struct TransferChoices {
    // Whether the target takes the job's own graphic values (an SQL job does, a job file
    // not yet).
    bool TargetKeepsGraphics = false;
};

// The kinds of data the source holds that no transfer with these choices carries yet, named
// for the user; empty when everything goes: a job field holding a graphic when the target
// takes none. Folders, subjects, families, family sets, images, group pages, orders, the
// offer and the ordered products are carried, with the graphics their values name.
QStringList UncarriedContent(CTheDocument& source, const TransferChoices& choices);

// Raises CMyException E_NOTIMPL with one text naming what cannot be carried, when anything.
void RefuseUncarriedContent(CTheDocument& source, const TransferChoices& choices);

// Whether the source job has an offer of its own: the presence flag of a job file's offer
// record, an SQL job's offer. False for a job file without the record.
bool SourceHasOffer(CTheDocumentImpl& backEnd);

// What a job file made from the open job takes from it beyond what the engine copies.
struct ExportSource {
    bool PrimaryIsFirst = false;
};

// Makes sure a job file can carry everything of the open job that an export with these
// choices copies (UncarriedContent), and reads what the new file takes over. A job file as
// the source, and a job holding anything a job file cannot carry, raise CMyException E_NOTIMPL
// with a text saying that no backup was made.
ExportSource CheckExportSource(CTheDocument& document, CTheDocumentImpl& backEnd);
