/*
 * Keeps the program's texts in one table fixed at compile time and finds them by number.
 * LoadStringResource and HasStringResource both go through Find, a binary search that relies on
 * the table's order, which is checked when the program is built. Texts come back exactly as
 * stored, with their insert marks, line breaks and ampersands. A caller that needs values in a
 * text loads it first and then passes it to FormatInserts, which knows nothing of the table.
 */
#include "resources/stringtable.h"

#include "resources/stringids.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// One row of the table. It holds just a number and a pointer to a literal, so the whole table can
// be a compile-time constant: it needs no set-up at start and no clean-up at the end, and the
// order check below can run in the compiler.
struct StringEntry {
    // The number callers ask by and the key of the search. Rows are ordered by its value, not by
    // the constant's name or the subject of the text, so a new row goes between its numeric
    // neighbours.
    unsigned int id;
    // Ends at the first zero byte and must not be null, since LoadStringResource converts it
    // without a check. Characters outside ASCII, such as the degree sign in the rotation prompts,
    // take more than one byte here.
    const char* text; // UTF-8
};

// Kept sorted by id: lookups are a binary search.
constexpr std::array kStrings = {
    StringEntry{IDR_MAINFRAME, "Brevanto"},
    StringEntry{IDS_SCHEMA_VERSION, "2460221"},
    StringEntry{IDP_OLE_INIT_FAILED, "OLE initialization failed. Make sure that the OLE libraries are the correct version."},
    StringEntry{IDS_CONTROL_BAR, "Control Bar"},
    StringEntry{IDS_IMAGE_CORRECTIONS, "Image Corrections"},
    StringEntry{IDS_IMAGES_IMPORT_PANEL, "Images Import Options Panel"},
    StringEntry{IDS_JOB_FILES, "Vellacord Ostrel Job Files"},
    StringEntry{IDS_NEW_JOB, "New job"},
    StringEntry{IDS_OPEN_JOB, "Open job"},
    StringEntry{IDS_SAVE_JOB, "Save job"},
    StringEntry{IDS_READ_ONLY_FILE, "This file is read only. You can perform any function except import or edit images.\nAny changes that you make, however, cannot be saved."},
    StringEntry{IDS_SAVE_JOB_NOW, "Job file has not been saved. Save it now?"},
    StringEntry{IDS_CANNOT_CREATE_FILE, "Cannot create file."},
    StringEntry{IDS_CANNOT_SAVE_FILE, "Cannot save file."},
    StringEntry{IDS_CANNOT_OPEN_FILE, "Cannot open file."},
    StringEntry{IDS_FILE_IN_USE, "Cannot open file as it is in use."},
    StringEntry{IDS_FILE_INVALID, "Cannot open file as it is invalid."},
    StringEntry{IDS_FILE_TOO_NEW, "Cannot open file as it was created in a more recent version of the application."},
    StringEntry{IDS_MERGE_FILE, "Merge file"},
    StringEntry{IDS_ALL_FILES, "All Files"},
    StringEntry{IDS_TEXT_FILES, "Text Files"},
    StringEntry{IDS_APPLICATION_FILES, "Application Files"},
    StringEntry{IDS_GRAPHIC_FILES, "Graphic Files"},
    StringEntry{IDS_BITMAP_FILES, "Bitmap Files"},
    StringEntry{IDS_VECTOR_FILES, "Vector Files"},
    StringEntry{IDS_IMPORT_FILE_OF, "File %1!d! of %2!d!"},
    StringEntry{IDS_EXPORT_IMAGE_OF, "Image %1!d! of %2!d!"},
    StringEntry{IDS_IMPORT_IMAGES_PATH, "Path to import images from"},
    StringEntry{IDS_IMPORT_IMAGES_SELECTED, "Images From Disk Selected"},
    StringEntry{IDS_IMPORT_MASK_NEEDS_WIDTH, "Cannot import to an file with indexed images when you have not specified a filename image number width. Click on Setup to set a filename image number width or change the file image numbering to sequential under File, Properties from the main menu"},
    StringEntry{IDS_IMPORT_INVALID_NUMBER, "Invalid image number for %1!s!"},
    StringEntry{IDS_IMPORT_FINISHED, "Finished, %1!d! imported"},
    StringEntry{IDS_IMPORT_STOPPED, "Stopped, %1!d! imported"},
    StringEntry{IDS_EXPORT_IMAGES_PATH, "Path to export images to"},
    StringEntry{IDS_EXPORT_IMAGES_FINISHED, "Finished, %1!d! exported"},
    StringEntry{IDS_EXPORT_IMAGES_STOPPED, "Stopped, %1!d! exported"},
    StringEntry{IDS_IMPORT_GROUP_NAMES_TITLE, "Text file to import group names"},
    StringEntry{IDS_IMPORT_DETAILS_TITLE, "Text file to import details"},
    StringEntry{IDS_EXPORT_DESIGNS_REPORT, "Text file to export designs report"},
    StringEntry{IDS_TEMPLATE_FILES, "Template files"},
    StringEntry{IDS_DELETE_IMAGES, "Are you sure you want to delete these images?"},
    StringEntry{IDS_DELETE_FOLDER, "Are you sure you want to delete this folder?"},
    StringEntry{IDS_DELETE_GROUP, "Are you sure you want to delete this group?"},
    StringEntry{IDS_DELETE_SUBJECTS, "Are you sure you want to delete these subjects?"},
    StringEntry{IDS_REMOVE_SUBJECTS_FROM_FOLDER, "Are you sure you want to remove these subjects from the folder?"},
    StringEntry{IDS_DELETE_FAMILIES, "Are you sure you want to delete these families?"},
    StringEntry{IDS_REMOVE_FAMILIES_FROM_FOLDER, "Are you sure you want to remove these families from the folder?"},
    StringEntry{IDS_DELETE_FOLDERS, "Are you sure you want to delete these folders?"},
    StringEntry{IDS_IMAGE_EDITING_APPLICATION, "Image Editing Application"},
    StringEntry{IDS_IMPORT_ASPECT_RATIOS_FROM, "Import aspect ratios from"},
    StringEntry{IDS_IMPORT_DETAIL_FIELDS_FROM, "Import detail fields from"},
    StringEntry{IDS_INDEX_CODE_PATH_FILENAME, "&Path+Filename"},
    StringEntry{IDS_INDEX_CODE_FILENAME, "&Filename"},
    StringEntry{IDS_INDEX_CODE_DATE, "&Date"},
    StringEntry{IDS_INDEX_CODE_TIME, "&Time"},
    StringEntry{IDS_INDEX_CODE_IMAGE_NUMBER, "Image &number"},
    StringEntry{IDS_INDEX_CODE_IMAGE_TAG, "Image ta&g"},
    StringEntry{IDS_INDEX_CODE_IMAGE_CORRECTIONS, "Image &corrections"},
    StringEntry{IDS_INDEX_CODE_PACK, "Pac&k"},
    StringEntry{IDS_INDEX_CODE_QUEUE, "&Queue"},
    StringEntry{IDS_COMPACTING_FILE, "Compacting file ... please wait."},
    StringEntry{IDS_SAVING_FILE, "Saving file ... please wait."},
    StringEntry{IDS_MERGING_FILE, "Merging file ... please wait."},
    StringEntry{IDS_IMPORTING_FILE, "Importing file ... please wait."},
    StringEntry{IDS_EXPORTING_FILE, "Exporting file ... please wait."},
    StringEntry{IDS_CANNOT_FIND_BITMAP, "Cannot find bitmap image file %1!s!"},
    StringEntry{IDS_CANNOT_OPEN_BITMAP, "Cannot open bitmap image file %1!s!"},
    StringEntry{IDS_CANNOT_ACCESS_BACKGROUND, "Cannot access background image file %1!s!"},
    // An image merge's question about a mask it cannot read.
    StringEntry{IDS_CANNOT_ACCESS_MASK, "Cannot access mask image file %1!s!"},
    StringEntry{IDS_DETAIL_FIELDS, "Detail Fields"},
    StringEntry{IDS_FILE_FIELDS, "File Fields"},
    StringEntry{IDS_FOLDER_FIELDS, "Folder Fields"},
    StringEntry{IDS_SUBJECT_FIELDS, "Subject Fields"},
    StringEntry{IDS_FAMILY_FIELDS, "Family Fields"},
    StringEntry{IDS_SUBJECTS, "Subjects"},
    StringEntry{IDS_FOLDERS, "Folders"},
    StringEntry{IDS_FAMILIES, "Families"},
    StringEntry{IDS_FIELD_TYPE_TEXT, "text"},
    StringEntry{IDS_FIELD_TYPE_INTEGER, "integer no."},
    StringEntry{IDS_FIELD_TYPE_REAL, "real no."},
    StringEntry{IDS_FIELD_TYPE_DATE, "date"},
    StringEntry{IDS_FIELD_TYPE_CURRENCY, "currency"},
    StringEntry{IDS_FIELD_TYPE_YES_NO, "yes/no"},
    StringEntry{IDS_FIELD_TYPE_GRAPHIC, "graphic"},
    StringEntry{IDS_DUPLICATE_FIELD_NAMES, "Duplicate field names are not allowed"},
    StringEntry{IDS_SPECIAL_WHOLE_NAME, "whole name"},
    StringEntry{IDS_SPECIAL_FIRST_NAME, "first name"},
    StringEntry{IDS_SPECIAL_LAST_NAME, "last name"},
    StringEntry{IDS_SPECIAL_MIDDLE_NAME, "middle name"},
    StringEntry{IDS_SPECIAL_BIRTHDATE, "birthdate"},
    StringEntry{IDS_SPECIAL_UNIQUE, "unique field"},
    StringEntry{IDS_SPECIAL_ORDER, "order field"},
    StringEntry{IDS_SPECIAL_PASSWORD, "password"},
    StringEntry{IDS_DUPLICATE_SPECIAL_FIELDS, "Duplicate special fields are not allowed"},
    StringEntry{IDS_SPECIAL_EMAIL, "email"},
    StringEntry{IDS_SPECIAL_HEIGHT, "height"},
    StringEntry{IDS_SPECIAL_SORT, "sort"},
    StringEntry{IDS_DESIGN_NOT_SAVED, "Template design has not been saved. Save?"},
    StringEntry{IDS_ENLARGE_TO_VIEW, "Enlarge to view contents."},
    StringEntry{IDS_SCREEN_TOO_SMALL, "Screen area must be at least 800x600 pixels for this application to run. You can adjust this under display properties in Control Panel."},
    StringEntry{IDS_RESTART_TO_TAKE_EFFECT, "You must restart the application for this to take effect."},
    StringEntry{IDS_ERROR, "Error"},
    StringEntry{IDS_NONE, "[none]"},
    StringEntry{IDS_NAME_ENTRY, "[name]"},
    StringEntry{IDS_UNDEFINED, "[undefined]"},
    StringEntry{IDS_TREE_ALL, "All"},
    StringEntry{IDS_TREE_UNALLOCATED, "Unallocated"},
    StringEntry{IDS_COLUMN_IMAGE, "Image"},
    StringEntry{IDS_TREE_FOLDERS, "Folders"},
    StringEntry{IDS_COLUMN_FOLDER, "Folder"},
    StringEntry{IDS_OTHER_DETAILS_FIELD, "Field"},
    StringEntry{IDS_OTHER_DETAILS_VALUE, "Value"},
    StringEntry{IDS_COLUMN_LABEL, "Label"},
    StringEntry{IDS_COLUMN_COST_PAID, "Cost/Paid"},
    StringEntry{IDS_COLUMN_COMMENT, "Comment"},
    StringEntry{IDS_UNTITLED, "<untitled>"},
    StringEntry{IDS_OPTIONS, "Options"},
    StringEntry{IDS_FILE_PROPERTIES, "File Properties"},
    StringEntry{IDS_IMAGE_FILE_PATHS, "Image Files"},
    StringEntry{IDS_TEMPLATE_FILE_PATHS, "Template Files"},
    StringEntry{IDS_PATH_SUBSTITUTION_HINT, "Use @+ to substitute job name, @<field> for a file field"},
    StringEntry{IDS_DONT_SEARCH, "don't search"},
    StringEntry{IDS_EFFECTS, "Effects"},
    StringEntry{IDS_GRAPHIC_FILE_PATHS, "Graphic Files"},
    StringEntry{IDS_COLUMN_NAME, "Name"},
    StringEntry{IDS_UNIT_ABSTRACT, "abstract"},
    StringEntry{IDS_DEFAULT_IMAGE_VIEW, "[default]"},
    StringEntry{IDS_ITEM_LABEL, "[item]"},
    StringEntry{IDS_KEY, "[key]"},
    StringEntry{IDS_SAMPLE_FIRST_ROW, "First Row"},
    StringEntry{IDS_SAMPLE_SECOND_ROW, "Second Row"},
    StringEntry{IDS_SAMPLE_THIRD_ROW, "Third Row"},
    StringEntry{IDS_SAMPLE_FOURTH_ROW, "Fourth Row"},
    StringEntry{IDS_SAMPLE_FIRST_NAME, "First Name"},
    StringEntry{IDS_SAMPLE_SECOND_NAME, "Second Name"},
    StringEntry{IDS_SAMPLE_THIRD_NAME, "Third Name"},
    StringEntry{IDS_SAMPLE_FOURTH_NAME, "Fourth Name"},
    StringEntry{IDS_SAMPLE_FIFTH_NAME, "Fifth Name"},
    StringEntry{IDS_SAMPLE_SIXTH_NAME, "Sixth Name"},
    StringEntry{IDS_SAMPLE_SEVENTH_NAME, "Seventh Name"},
    StringEntry{IDS_SAMPLE_EIGHTH_NAME, "Eighth Name"},
    StringEntry{IDS_NO_ROW, "No Row"},
    StringEntry{IDS_ROW_NUMBER, "Row %1!d!"},
    StringEntry{IDS_DUPLICATE_CODES, "Duplicate codes not allowed."},
    StringEntry{IDS_BLANK_CODE, "Blank code not allowed."},
    StringEntry{IDS_CANNOT_FIND_MANUAL, "Cannot find the user manual file. Please download it from our web site and copy it to:\n\n%1!s!"},
    StringEntry{IDS_DEFAULT_COLOR_SPACE_SET, "Default color space has been set in job."},
    StringEntry{IDS_CANNOT_READ_COLOR_SPACE, "Unable to read the color space information from this job. Color managagement has been "
                                             "temporarily disabled. Please go to File - Color Management and set the color space."},
    StringEntry{IDS_CANNOT_READ_DEFAULT_COLOR_SPACE, "An error occurred reading the default color space information. Color "
                                                     "managagement has been temporarily disabled. Please go to File - Color "
                                                     "Management and set the color space."},
    StringEntry{IDS_MISSING_WORKSPACE, "Job file uses a missing workspace with code %1!s!. Default workspace has been set for now."},
    StringEntry{IDS_REPLACE_PREVIOUS_VALUE, "Previous value was '%1!s!'. Replace with '%2!s!'?"},
    StringEntry{IDS_SET_BACKGROUND_FROM_FIELD, "Set Background From Field"},
    StringEntry{IDS_SET_MASK_FROM_FIELD, "Set Mask From Field"},
    StringEntry{IDS_TREE_FAMILIES, "Families"},
    StringEntry{IDS_DELETE_FAMILY, "Are you sure you want to delete this family?"},
    StringEntry{IDS_DELETE_FAMILY_SET, "Are you sure you want to delete this family set?"},
    StringEntry{IDS_REMOVE_SUBJECTS_FROM_FAMILY, "Are you sure you want to remove these subjects from the family?"},
    StringEntry{IDS_REMOVE_VERSIONS, "Are you sure you want to remove these versions?"},
    StringEntry{IDS_PROMPT_DELETE_ITEMS, "Delete the selected items\nDelete"},
    StringEntry{IDS_PROMPT_ACTIVATE_IMAGES, "Activate image window\nActivate Images"},
    StringEntry{IDS_PROMPT_EXPORT_IMAGES, "Export images to disk\nExport Images"},
    StringEntry{IDS_PROMPT_EDIT_IMAGE, "Edit image with editing program\nEdit image"},
    StringEntry{IDS_PROMPT_NO_IMAGE_TOOL, "Select no image tool\nNo Image Tool"},
    StringEntry{IDS_PROMPT_CROP_IMAGE_TOOL, "Select the crop image tool\nCrop Image Tool"},
    StringEntry{IDS_PROMPT_INSERT_BLANKS, "Insert blank image(s) at selected positions\nInsert blank(s)"},
    StringEntry{IDS_PROMPT_ADD_BLANK, "Add a blank image at the end\nAdd blank to end"},
    StringEntry{IDS_PROMPT_IMAGES_OFF, "Turn selected images off\nImages off"},
    StringEntry{IDS_PROMPT_IMAGES_ON, "Turn selected images on\nImages on"},
    StringEntry{IDS_PROMPT_REMOVE_IMAGES, "Remove selected images\nRemove Images"},
    StringEntry{IDS_PROMPT_IMAGE_FILENAMES, "Show or hide image filenames\nImage Filenames"},
    StringEntry{IDS_PROMPT_CLONE_IMAGE_TOOL, "Select the clone image tool\nClone Image Tool"},
    StringEntry{IDS_RESET_CROP_SCALE, "Are you sure you want to reset the crop/scale for the selected images?"},
    StringEntry{IDS_RESET_COLOR_CORRECTIONS, "Are you sure you want to reset the color corrections for the selected images?"},
    StringEntry{IDS_PROMPT_TAG_IMAGES, "Tag selected images\nTag Images"},
    StringEntry{IDS_PROMPT_UNTAG_IMAGES, "Untag selected images\nUntag Images"},
    StringEntry{IDS_PROMPT_IMAGE_TAGGED, "Show or hide image tagged\nImage Tagged"},
    StringEntry{IDS_PROMPT_CHROMA_KEY_IMAGE_TOOL, "Select the chroma key tool\nChroma Key Image Tool"},
    StringEntry{IDS_PROMPT_DELETE_ALSO_ASSOCIATED, "Delete the selected images and their associated subject\nDelete Also Associated"},
    StringEntry{IDS_RESET_ROTATION, "Are you sure you want to reset the rotation for the selected images?"},
    StringEntry{IDS_PROMPT_IMAGE_HEIGHT_TOOL, "Select the image height tool\nImage Height Tool"},
    StringEntry{IDS_PROMPT_IMAGE_FACE_TOOL, "Select the image faces tool\nImage Face Tool"},
    StringEntry{IDS_PROMPT_REFRESH_IMAGES, "Refresh (re-read) images from disk\nRefresh"},
    StringEntry{IDS_PROMPT_ROTATE_LEFT, "Rotate images 90° left (counter clockwise)\nRotate 90° CCW"},
    StringEntry{IDS_PROMPT_ROTATE_RIGHT, "Rotate images 90° right (clockwise)\nRotate 90° CW"},
    StringEntry{IDS_PROMPT_ROTATE_HALF, "Rotate images 180°\nRotate 180°"},
    StringEntry{IDS_PROMPT_ROTATE_SLIGHTLY_RIGHT, "Rotate images slightly right (clockwise)\nRotate Slightly CW"},
    StringEntry{IDS_PROMPT_ROTATE_SLIGHTLY_LEFT, "Rotate images slightly left (counter clockwise)\nRotate Slightly CCW"},
    StringEntry{IDS_PROMPT_DUPLICATE_IMAGE, "Make a copy of the image\tDuplicate Image"},
    StringEntry{IDS_PROMPT_MASK_ON, "Turn image mask on (use)\nMask On"},
    StringEntry{IDS_PROMPT_MASK_OFF, "Turn image mask off (don't use)\nMask Off"},
    StringEntry{IDS_PROMPT_SET_MASK, "Set a mask from a file\nSet Mask"},
    StringEntry{IDS_PROMPT_SET_BACKGROUND, "Set a background from a file\nSet Background"},
    StringEntry{IDS_PROMPT_BACKGROUND_ON, "Turn image background on (use)\nBackground On"},
    StringEntry{IDS_PROMPT_BACKGROUND_OFF, "Turn image background off (don't use)\nBackground Off"},
    StringEntry{IDS_PROMPT_CHROMA_VIEW_UNKEYED, "View original (unkeyed) image"},
    StringEntry{IDS_PROMPT_CHROMA_VIEW_MATTE, "View matte result"},
    StringEntry{IDS_PROMPT_CHROMA_VIEW_KEYED, "View keyed image result"},
    StringEntry{IDS_PROMPT_CHROMA_VIEW_ON_BACKGROUND, "View image on background result"},
    StringEntry{IDS_PROMPT_CHROMA_AUTO_COMPUTE, "Auto compute initial settings"},
    StringEntry{IDS_PROMPT_CHROMA_SELECT_BACKGROUND, "Select background color"},
    StringEntry{IDS_PROMPT_CHROMA_CLEAN_BACKGROUND, "Clean background noise"},
    StringEntry{IDS_PROMPT_CHROMA_CLEAN_FOREGROUND, "Clean foreground noise"},
    StringEntry{IDS_PROMPT_CHROMA_SPILL_SPONGE, "Select spill sponge"},
    StringEntry{IDS_PROMPT_CHROMA_MATTE_SPONGE, "Select matte sponge"},
    StringEntry{IDS_PROMPT_CHROMA_FINE_TUNE, "Fine tune a particular olor"},
    StringEntry{IDS_PROMPT_CHROMA_DETAIL_MINUS, "Select detail minus tool"},
    StringEntry{IDS_PROMPT_CHROMA_DETAIL_PLUS, "Select detail plus tool"},
    StringEntry{IDS_PROMPT_CHROMA_ALGORITHM_0, "Use Primatte algorithm"},
    StringEntry{IDS_PROMPT_CHROMA_ALGORITHM_1, "Use Primatte RT+ algorithm"},
    StringEntry{IDS_PROMPT_CHROMA_SAMPLE_CLICK, "Sample points on mouse clicks"},
    StringEntry{IDS_PROMPT_CHROMA_SAMPLE_CONTINUOUS, "Sample points by holding mouse button down and moving"},
    StringEntry{IDS_PROMPT_CHROMA_SAMPLE_MARQUEE, "Sample points in marquee (hold mouse button down, move and release)"},
    StringEntry{IDS_PROMPT_CHROMA_SPILL_SOLID, "Set spill replacement color"},
    StringEntry{IDS_PROMPT_CHROMA_PICK_SPILL_COLOR, "Set spill replacement to a selected color"},
    StringEntry{IDS_PROMPT_CHROMA_LAST_SPILL_COLOR, "Set spill replacement to last selected color"},
    StringEntry{IDS_PROMPT_CHROMA_SPILL_COMPLEMENT, "Set spill replacement a complement with background"},
    StringEntry{IDS_PROMPT_CHROMA_SPILL_DEFOCUS, "Set spill replacement to defocused background"},
    StringEntry{IDS_PROMPT_CHROMA_ZOOM_IN, "Zoom in (enlarge image)"},
    StringEntry{IDS_PROMPT_CHROMA_ZOOM_OUT, "Zoom out (reduce image)"},
    StringEntry{IDS_PROMPT_CHROMA_ZOOM_RESET, "Reset zoom (normal image size)"},
    StringEntry{IDS_PROMPT_RENAMED_REFRESH, "Refresh (re-read) renamed/updated images from disk\nRenamed refresh"},
    StringEntry{AFX_IDS_APP_TITLE, "Brevanto"},

    StringEntry{IDS_PROMPT_CHROMA_COPY, "Copy the selection and put it on the Clipboard"},
    StringEntry{IDS_PROMPT_CHROMA_PASTE, "Insert Clipboard contents"},
    StringEntry{IDS_PROMPT_SELECT_ALL, "Select all items\nSelect All"},
    StringEntry{IDS_PROMPT_CHROMA_UNDO, "Undo the last action"},
    StringEntry{IDS_PROMPT_CHROMA_REDO, "Redo the previously undone action"},
};

// A row in the wrong place would make the search miss texts that are in the table, without any
// error at run time; this turns such a slip into a build error. Equal neighbours pass the check,
// because neither is less than the other, so a number used twice is not reported here: the search
// would then stop at the first of the two rows and the second would not be reached.
static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }),
              "the string table must stay sorted by id");

// Gives the row itself or null, so that callers can tell a number without a row from one whose
// text they want. The pointer leads into the constant table: it stays valid for the whole run and
// must not be freed.
const StringEntry* Find(unsigned int id)
{
    // Finds the first row whose id is not less than the one asked for, which is not yet a match.
    // Asked for 570 it stops at the row for 570; asked for 571, which has no row, it stops at 572.
    // The comparison takes a row and a bare number, so no StringEntry has to be built for the
    // search.
    const auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                     [](const StringEntry& e, unsigned int key) { return e.id < key; });
    // The end test has to come first: for a number above the last id there is no row to read. The
    // equality test then rejects the next higher row, so 571 gives null and not the text of 572.
    return (it != kStrings.end() && it->id == id) ? &*it : nullptr;
}

} // namespace

// Builds a new string on each call, which the caller owns and may change without touching the
// table. An unknown number raises no error; a caller that has to notice it can ask
// HasStringResource or test the result with isNull.
QString LoadStringResource(unsigned int id)
{
    const StringEntry* entry = Find(id);
    // The bytes are decoded as UTF-8. Reading them as Latin-1 would turn the two bytes of the
    // degree sign into two characters. The null QString stands for a number without a row.
    return entry ? QString::fromUtf8(entry->text) : QString();
}

// Answers from the same search as LoadStringResource, so the two cannot disagree about a number,
// and it does so without converting the text.
bool HasStringResource(unsigned int id)
{
    return Find(id) != nullptr;
}

// Replaces marks such as %1!d! by the value of that number, counting from 1. "File %1!d! of %2!d!"
// with "3" and "12" gives "File 3 of 12". The numbers decide, not the order in the text, so a text
// may name its values in another order or use one twice, and values that no mark names are
// ignored. The letters between the exclamation marks do not format anything: values arrive as
// finished strings, so !d! and !s! act alike.
QString FormatInserts(QString text, std::initializer_list<QString> values)
{
    // Built once, on the first call, and used again by later ones. A mark needs a percent sign,
    // digits, and lower-case letters between two exclamation marks. Other uses of the percent
    // sign, such as "100%" or a bare "%1", do not match and stay as they are; so does a form with
    // digits in the type, such as "%1!04d!".
    static const QRegularExpression mark(QStringLiteral("%(\\d+)![a-z]+!"));
    // The result is collected apart from text, which stays unchanged while the matches are read,
    // so the positions they report remain right whatever the length of the values put in.
    QString formatted;
    // The position in text just after the last mark handled; all before it has already been copied
    // to formatted.
    qsizetype from = 0;
    // Searches the original text, not the result, so a value that itself looks like a mark is not
    // replaced in turn. With "%2!s!" and "x", the text "'%1!s!' to '%2!s!'" becomes "'%2!s!' to
    // 'x'".
    for (auto match = mark.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // toInt gives 0 for a number too large for an int, and 0 is outside the range accepted
        // below, so such a mark is treated like one without a value.
        const int number = found.captured(1).toInt();
        // Copies the plain text between the last mark and this one. In "File %1!d! of %2!d!" the
        // marks start at 5 and 14: the first round copies positions 0 to 4, the second 10 to 13.
        // Two marks side by side copy nothing.
        formatted += text.mid(from, found.capturedStart() - from);
        // Numbers start at 1 and the list at 0, hence the - 1. The range test guards the access to
        // the list: a mark numbered 0 or above the count of values is written back as it stood, so
        // a missing value shows in the text and does not read past the list.
        formatted += number >= 1 && number <= int(values.size()) ? *(values.begin() + number - 1) : found.captured();
        // Moves past the whole mark, also when it was written back, so none of its characters is
        // copied a second time.
        from = found.capturedEnd();
    }
    // Adds what follows the last mark. For a text without marks the loop does not run, from is
    // still 0 and the whole text is returned unchanged; after a mark at the very end this part is
    // empty.
    return formatted + text.mid(from);
}
