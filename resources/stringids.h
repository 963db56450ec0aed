#pragma once

// Numbers of the string table's texts that code refers to by name.
enum StringId : unsigned int {
    IDR_MAINFRAME = 101,
    IDS_SCHEMA_VERSION = 102,
    AFX_IDS_APP_TITLE = 57344,
};
