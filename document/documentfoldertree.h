#pragma once

#include "shell/folderselectdlg.h"

class CTheDocument;

// The open job's folders as the folder dialogs read them: each folder's children and name
// from the document, asked as the tree is filled. The document must outlive the tree.
FolderTree DocumentFolderTree(CTheDocument& document);
