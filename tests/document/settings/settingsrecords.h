#pragma once

// Every record of the section "Settings" back to its built-in state: the options, the
// variables the views keep there, and the values the document and its back ends keep there.
void ResetSettingsRecords();
