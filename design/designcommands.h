#pragma once

// The template designer's own commands: the file commands, the properties and options, and
// the version and orientation commands of the edited template.
enum DesignCommandId : unsigned int {
    ID_DESIGN_FILE_NEW = 33605,
    ID_DESIGN_FILE_OPEN = 33606,
    ID_DESIGN_FILE_SAVE = 33607,
    ID_DESIGN_FILE_SAVE_AS = 33608,
    ID_DESIGN_MAKE_ORIENTATION = 33619,
    ID_DESIGN_KEEP_ORIENTATION = 33620,
    ID_DESIGN_SHOW_HORIZONTAL = 33621,
    ID_DESIGN_SHOW_VERTICAL = 33622,
    ID_DESIGN_PROPERTIES = 33623,
    ID_DESIGN_OPTIONS = 33645,
    ID_DESIGN_OPEN_PRINTABLE = 33658,
    ID_DESIGN_CLOSE_COMPACT = 33661,
    ID_DESIGN_MAKE_PREVIEW = 34901,
    ID_DESIGN_DISCARD_PREVIEW = 34902,
    ID_DESIGN_OPEN_PREVIEW = 34903,
    ID_DESIGN_TOGGLE_PREVIEW = 34904,
    ID_DESIGN_MAKE_CUSTOMER = 34905,
    ID_DESIGN_DISCARD_CUSTOMER = 34906,
    ID_DESIGN_OPEN_CUSTOMER = 34907,
    ID_DESIGN_TOGGLE_CUSTOMER = 34908,
    ID_DESIGN_MAKE_CUSTOMIZE = 34909,
    ID_DESIGN_DISCARD_CUSTOMIZE = 34910,
    ID_DESIGN_OPEN_CUSTOMIZE = 34911,
    ID_DESIGN_TOGGLE_CUSTOMIZE = 34912,
};

// The status text of a version command (before the line break) and its tool-tip name
// (after it); null for a command without one.
const char* DesignCommandPrompt(unsigned int id);
