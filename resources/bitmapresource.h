#pragma once

#include <QString>

// The pictures of the folder trees: seven 16 x 16 pixel cells on the colour 0xCCFFCC, which
// stands for the background.
constexpr int IDB_FOLDERS = 107;
// The resource number of the picture the splash window and the About box show.
constexpr int IDB_SPLASH = 120;
// The corner mark of the images view that has the keyboard focus, 11 x 11 on silver.
constexpr int IDB_CELLSIZE = 134;
// The images view's tool bar: its 12 x 12 button pictures on silver, and the button list of
// the same number.
constexpr int IDR_IMAGESTOOLS = 135;
// The style buttons' pictures of the group-names editors, 16 x 16 with alpha: bold, italic
// and underline.
constexpr int IDI_STYLE_BOLD = 136;
constexpr int IDI_STYLE_ITALIC = 137;
constexpr int IDI_STYLE_UNDERLINE = 138;
// The Details mode's tool bar: its 16 x 16 button pictures with alpha, and the button list of
// the same number.
constexpr int IDR_DETAILSTOOLS = 507;
// The form pages' tool bar: its 16 x 16 button pictures with alpha, and the button list of
// the same number.
constexpr int IDR_GROUP_FORM_TOOLS = 600;
// The Images mode's tool bar: its 16 x 16 button pictures with alpha (the job's file commands,
// the three imports and printing), and the button list of the same number.
constexpr int IDR_GROUP_IMAGES_TOOLS = 532;
// The Names mode's tool bar: its 16 x 16 button pictures with alpha (the job's file commands,
// a spare button, row names, face detection and the three name-place commands), and the
// button list of the same number.
constexpr int IDR_GROUP_NAMES_TOOLS = 594;
// The template designer's tool bars, 16 x 16 pictures with alpha and their button lists: the
// drawing tools, the components, the file commands, the versions and the layout commands.
constexpr int IDR_DESIGN_TOOLS = 520;
constexpr int IDR_DESIGN_COMPONENTS = 521;
// The text editor's tool bar: 16 x 15 pictures with alpha and its button list; the places of
// the fields it holds have empty pictures.
constexpr int IDR_TEXT_EDIT = 546;
constexpr int IDR_DESIGN_MAIN = 581;
constexpr int IDR_DESIGN_VERSIONS = 582;
constexpr int IDR_DESIGN_LAYOUT = 619;
// The small grey cross of the buttons that clear a search box, on RGB(255, 0, 254).
constexpr int IDB_CLEAR_SEARCH = 616;
// The 10 x 12 pixel cell pictures of the details data pages on 0xCCFFCC: a diamond (home
// folder, responsible member), a plus (member), chain links (relationship), four boxes and a
// small dot (other members).
constexpr int IDB_DETAILS_CELLS = 715;

// The groups list's name states, three 16 x 16 cells on black, which stands for the
// background: a grey dot (no names), a green dot (names complete) and a warning triangle
// (names incomplete).
constexpr int IDB_GROUP_STATES = 1170;

// Where the program's bitmap of that number is in the compiled-in resources (a ":/" path);
// the path names no file when there is no such bitmap.
QString BitmapResourcePath(int id);
