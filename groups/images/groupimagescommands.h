#pragma once

// The Images mode's own commands: the frame's imports, the folder tree's and the group images
// view's. The tree's Delete shares its id with the images view's, and whichever of the two has
// the keyboard focus answers it.
enum GroupImagesCommand : unsigned int {
    ID_GROUP_IMAGES_FILM_SCANNER = 33000,
    ID_GROUP_IMAGES_IMPORT_DISK = 33001,
    ID_GROUP_IMAGES_IMPORT_PANEL = 33019,
    ID_GROUP_IMAGES_IMPORT_HOT = 33020,
    ID_GROUP_FOLDER_DELETE = 32811,
    ID_GROUP_FOLDER_RENAME = 32815,
    ID_GROUP_FOLDER_NEW = 33501,
    ID_GROUP_IMAGE_MAKE_PRIMARY = 33902,
};
