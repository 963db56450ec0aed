#pragma once

#include "foundation/eventbus.h"

#include <QString>

#include <utility>

// The job's file events, fired on the document's event source by its back ends. None carries
// data: sinks tell them apart by class, or catch the whole family through FileEvent.
class FileEvent : public Event {};

class FileNewEvent : public FileEvent {};      // a new job was created
class FileOpenEvent : public FileEvent {};     // a job was opened
class FileClosingEvent : public FileEvent {};  // the open job is about to close
class FileCloseEvent : public FileEvent {};    // the job has closed
class FileSavingEvent : public FileEvent {};   // the job is about to be saved
class FileSavingAsEvent : public FileEvent {}; // the job is about to be saved under a new name
class FileSavedEvent : public FileEvent {};    // the job was saved
class FileFreezeEvent : public FileEvent {};   // the outermost freeze began
class FileUnfreezeEvent : public FileEvent {}; // the outermost freeze ended

// The job's template folder changed; carries the new folder.
class TemplateFolderEvent : public Event {
public:
    explicit TemplateFolderEvent(QString folder) : Folder(std::move(folder)) {}
    QString Folder;
};

// A print run has ended.
class PostPrintEvent : public Event {};
