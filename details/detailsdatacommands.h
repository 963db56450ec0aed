#pragma once

// The commands the details data pages answer; the details frame's menu, toolbar and
// accelerators carry the same ids.
enum DetailsDataCommand : unsigned int {
    ID_DETAILS_DELETE = 32811,
    ID_DETAILS_COLUMNS = 32818,
    ID_DETAILS_SET_HOME_FOLDER = 34003,
    // Delete and duplicate "also the associated images" run as the plain delete and duplicate.
    ID_DETAILS_DELETE_ALSO_IMAGES = 34007,
    ID_DETAILS_DUPLICATE = 34008,
    ID_DETAILS_DUPLICATE_ALSO_IMAGES = 34009,
    ID_DETAILS_SET_RESPONSIBLE = 34010,
    ID_DETAILS_COPY_KEY = 34922,
    ID_DETAILS_RETOUCH_MARK = 35249,
    ID_DETAILS_DOUBLE_ENTRY = 35286,
    ID_DETAILS_UNIQUE_KEYS = 35402,
    ID_DETAILS_POPULATE_SUBJECTS = 35447,
    ID_DETAILS_POPULATE_FAMILIES = 35448,
    ID_DETAILS_POPULATE_FOLDERS = 35449,
    ID_DETAILS_CHANGE_CASE_SUBJECTS = 35450,
    ID_DETAILS_CHANGE_CASE_FAMILIES = 35451,
    ID_DETAILS_CHANGE_CASE_FOLDERS = 35452,
    ID_DETAILS_SELECT_ALL = 57642,
};
