#pragma once

// The command ids of the main frame's menus and accelerator tables.
enum CommandId : unsigned int {
    // Modes.
    ID_MODE_DESIGN = 33201,
    ID_MODE_DETAILS = 33202,
    ID_MODE_IMAGES = 33203,
    ID_MODE_NAMES = 33208,
    ID_MODE_FORM = 33209,
    ID_MODE_ORDERS = 35212,

    // The job's file commands.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_CLOSE_COMPACT = 32821,
    ID_FILE_PRINT = 32822,
    ID_FILE_PRINT_SETUP = 32823,
    ID_FILE_PROPERTIES = 32825,
    ID_FILE_MERGE = 32828,
    ID_FILE_EXPORT = 32829,
    ID_FILE_SEND_TO_LAB = 32830,
    ID_FILE_NOTES = 32832,
    ID_FILE_IMAGE_PREVIEWS = 32835,
    ID_FILE_NEW_QZH = 32837,
    ID_FILE_OPEN_QZH = 32838,
    ID_FILE_NEW_SQL = 32839,
    ID_FILE_OPEN_SQL = 32840,
    ID_FILE_UPLOAD = 32841,
    ID_FILE_MERGE_QZH = 32842,
    ID_FILE_MERGE_SQL = 32843,
    ID_FILE_IMPORT_QZH = 32844,
    ID_FILE_DELETE = 32845,
    ID_FILE_IMPORT_TEXT = 34925,
    // The names mode's "Import row/positions ...", carried out by the document.
    ID_GROUP_NAMES_IMPORT = 33817,
    ID_GROUP_NAMES_EXPORT = 33816,
    ID_DETAIL_FIELDS = 32812,
    // The edit commands the frames pass on to their views.
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    // Commands the Details mode lists that nothing carries out yet: they show disabled.
    ID_DETAILS_EXPORT_SUBJECTS = 34004,
    ID_DETAILS_EXPORT_FAMILIES = 34011,
    ID_DETAILS_FAMILIES_FOR_UNMATCHED = 34012,
    ID_DETAILS_EXPORT_FOLDERS = 34013,
    ID_DETAILS_FOLDERS_FOR_UNMATCHED = 34014,
    ID_PROCESS_RAW_ORDERS = 34407,
    ID_LOOKUP_SUBJECT = 35400,
    ID_LOOKUP_IMAGE = 35401,
    // The images' commands the document carries out.
    ID_IMAGE_PREVIEWS_INDIVIDUAL = 32880,
    ID_IMAGE_PREVIEWS_GROUP = 32881,
    ID_EXPORT_IMAGES = 33002,
    // The job's crop guides.
    ID_ASPECT_RATIO_GUIDES = 32808,
    // The recent-file entries take the ids from here upward, one per entry.
    ID_FILE_MRU_FILE1 = 57616,

    // Settings and dialogs of the program.
    ID_OPTIONS = 32824,
    ID_COLOR_MANAGEMENT = 32826,
    ID_WORKSPACES = 35255,
    ID_TEMPLATE_REPORT = 35422,

    // Help.
    ID_HELP_QUICK_START = 34702,
    ID_HELP_MANUAL = 34703,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};
