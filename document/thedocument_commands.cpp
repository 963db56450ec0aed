// The job-level commands: which of them the document enables, and when.

#include "document/thedocument.h"

#include <algorithm>
#include <array>

namespace {

// When a job-level command is enabled.
enum class CommandRule {
    Always,
    JobOpen,        // a job is open
    BackEndJobOpen, // the document has a back end and a job is open
    JobFileOpen,    // a job file is open (kind 2)
    SqlJobOpen,     // an SQL job is open (kind 1)
    FindsImages,    // the back end has its lookup of images (an SQL job)
    EditsDraftSize, // the back end has its dialog of the image previews (an SQL job)
};

struct DocumentCommand {
    unsigned int id; // the command id of the menus, toolbars and accelerators
    CommandRule rule;
};

using enum CommandRule;

constexpr std::array kDocumentCommands = {
    DocumentCommand{57600, Always},         // New
    DocumentCommand{57601, Always},         // Open ...
    DocumentCommand{57602, BackEndJobOpen}, // Close
    DocumentCommand{57603, JobFileOpen},    // Save
    DocumentCommand{57604, JobFileOpen},    // Save as ...
    DocumentCommand{32821, JobFileOpen},    // Close & Compact
    DocumentCommand{32845, SqlJobOpen},     // Delete ...
    DocumentCommand{32828, BackEndJobOpen}, // Merge ...
    DocumentCommand{32842, BackEndJobOpen}, // Merge a job file ...
    DocumentCommand{32843, BackEndJobOpen}, // Merge an SQL job ...
    DocumentCommand{32837, Always},         // New job file
    DocumentCommand{32838, Always},         // Open job file ...
    DocumentCommand{32834, Always},         // New job from a job file ...
    DocumentCommand{32836, SqlJobOpen},     // Export to a job file ...
    DocumentCommand{32844, Always},         // Import a job file ...
    DocumentCommand{32839, Always},         // New SQL job
    DocumentCommand{32840, Always},         // Open SQL job ...
    DocumentCommand{32825, JobOpen},        // Properties ...
    DocumentCommand{32832, JobOpen},        // Notes ...
    DocumentCommand{32812, JobOpen},        // Fields ...
    DocumentCommand{34002, JobOpen},        // Import text file ...
    DocumentCommand{34925, JobOpen},        // Import text file ... (the File menu's)
    DocumentCommand{33817, JobOpen},        // Import row/positions ...
    DocumentCommand{33816, JobOpen},        // Export group names ...
    DocumentCommand{32822, JobOpen},        // Print
    DocumentCommand{33002, JobOpen},        // Export images ...
    DocumentCommand{32808, JobOpen},        // Aspect ratio guides ... (carried out by the main frame)
    DocumentCommand{32846, JobOpen},        // Upload digital page images (carried out elsewhere)
    DocumentCommand{35292, JobOpen},        // Purge images (carried out elsewhere)
    DocumentCommand{35401, FindsImages},    // Image ...
    DocumentCommand{32835, EditsDraftSize}, // Image previews ...
    DocumentCommand{32880, EditsDraftSize}, // Image previews of the individual images
    DocumentCommand{32881, EditsDraftSize}, // Image previews of the group images
};

} // namespace

std::optional<bool> CTheDocument::UpdateCommand(unsigned int commandId)
{
    const auto it = std::find_if(kDocumentCommands.begin(), kDocumentCommands.end(),
                                 [commandId](const DocumentCommand& command) { return command.id == commandId; });
    if (it == kDocumentCommands.end())
        return std::nullopt;
    switch (it->rule) {
    case Always:
        return true;
    case JobOpen:
    case BackEndJobOpen:
        return IsOpen();
    case JobFileOpen:
        return GetKind() == kJobFileBackEnd && IsOpen();
    case SqlJobOpen:
        return GetKind() == kSqlBackEnd && IsOpen();
    case FindsImages:
        return m_impl && m_impl->CanFindImage();
    case EditsDraftSize:
        return m_impl && m_impl->CanEditDraftSize();
    }
    return false;
}
