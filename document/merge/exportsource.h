#pragma once

#include <QString>
#include <QStringList>

class CTheDocument;
class CTheDocumentImpl;

// What a job file made from the open job takes from it beyond its detail fields and values.
struct ExportSource {
    bool PrimaryIsFirst = false;
};

// Makes sure a job file can carry everything of the open job that an export with these
// choices copies, and reads what the new file takes over. A job holding anything a job file
// cannot carry yet raises CMyException E_NOTIMPL with a text naming it, so that no backup
// that drops data is ever made: for an SQL job any folders, subjects, families, graphics or
// job tags, images when they are included, orders when included, an offer when included;
// a job-level graphic field with a value; a job file as the source.
ExportSource CheckExportSource(CTheDocument& document, CTheDocumentImpl& backEnd, bool includeImages,
                               bool includeOrders, bool includeOffer);

// The text of that exception for the kinds of data named.
QString NotCarriedText(const QStringList& what);
