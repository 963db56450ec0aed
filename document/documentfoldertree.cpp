/*
 * Adapts the document to the folder dialogs' two lookup callbacks, both holding it by reference
 * rather than copying any folders.
 */
#include "document/documentfoldertree.h"

#include "document/thedocument.h"

FolderTree DocumentFolderTree(CTheDocument& document)
{
    return FolderTree{[&document](const CObjectID& parent) { return document.GetChildFolders(parent); },
                      [&document](const CObjectID& folder) { return document.GetFolderName(folder); }};
}
