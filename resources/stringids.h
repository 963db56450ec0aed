#pragma once

// Numbers of the string table's texts that code refers to by name.
enum StringId : unsigned int {
    IDR_MAINFRAME = 101,
    IDS_SCHEMA_VERSION = 102,
    IDS_JOB_FILES = 560,
    IDS_NEW_JOB = 561,
    IDS_SAVE_JOB_NOW = 565,
    IDS_CANNOT_CREATE_FILE = 567,
    IDS_CANNOT_SAVE_FILE = 568,
    IDS_CANNOT_OPEN_FILE = 569,
    IDS_FILE_IN_USE = 570,
    IDS_FILE_INVALID = 572,
    IDS_FILE_TOO_NEW = 573,
    IDS_ALL_FILES = 576,
    IDS_TEXT_FILES = 577,
    IDS_GRAPHIC_FILES = 579,
    IDS_BITMAP_FILES = 580,
    IDS_VECTOR_FILES = 581,
    IDS_ERROR = 1346,
    IDS_UNTITLED = 1391,
    AFX_IDS_APP_TITLE = 57344,
};
