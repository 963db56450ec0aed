#pragma once

// Makes the group names import setup the one the import's Setup button opens.
void RegisterGroupNamesImportSetupDialog();
