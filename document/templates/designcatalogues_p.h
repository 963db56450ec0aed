#pragma once

class CDesigns;

// Every catalogue stands in one registry from construction to destruction, so that watching,
// option changes and folder changes reach them all.
void EnterDesigns(CDesigns& designs);
void LeaveDesigns(CDesigns& designs);

// Whether the watchers follow the folders.
bool MonitorsDesignFolders();

// DesignsChange on the application's events, when there are any.
void AnnounceDesignsChange();
