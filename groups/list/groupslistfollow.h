#pragma once

class CGroupsListCtl;
class CTheDocument;
class Event;

// Keeps a list of group pages in line with the job, for every view that shows one: emptied as
// the job closes, refilled when a job opens and whenever pages, their images, versions or
// folders change. A fill that fails is logged and the rows filled so far stay: the event that
// asked for it is not the list's to fail, and the next change fills again.
void FollowJobInGroupsList(CGroupsListCtl& list, CTheDocument* document, Event& event);
