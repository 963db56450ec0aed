#pragma once

class EventSource;

// The application's event source (the application object's own), for the parts below the
// application that listen to it, such as the scanned codes: set by the application object
// for its lifetime; null before and after. User-interface thread only.
EventSource* GetApplicationEventSource();
void SetApplicationEventSource(EventSource* source);
