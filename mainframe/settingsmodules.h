#pragma once

// The start and stop lists: every settings owner loads its profile section at start-up and
// saves it at exit, the same owners in the same order. The window state and the options
// come first, so that every later owner and the document see the job types and paths.
void StartModules();
void StopModules();
