#pragma once

#include "shell/controls/nmhdr.h"

#include "oleauto/variantvalue.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSharedPointer>
#include <QString>

#include <vector>

class QPainter;

// The names the grid control and its owners share: cell kinds and states, the item record
// through which cells are read and written field by field, column and row records, cell
// addresses and the notification records. CGridCtrl derives from this, so owners spell them
// CGridCtrl::ItemInfo, CGridCtrl::CellKind::Integer and so on.
struct GridTypes {
    // What a cell holds and how its text and value belong together. Stored as an int: a
    // value outside this list behaves as Button for text and value, as Text otherwise.
    struct CellKind {
        enum : int {
            Text = 0,
            List = 1,
            String = 2,
            Integer = 3,
            Real = 4,
            Date = 5,
            Currency = 6,
            CheckBox = 7,
            OwnerText = 8,
            Expander = 9,
            Button = 10,
        };
    };

    struct CellState {
        enum : unsigned {
            Focused = 0x01,
            Selected = 0x02,
            DropTarget = 0x04,
            ReadOnly = 0x08,
            Modified = 0x20,
            NoHighlight = 0x40,
            NoFocusFrame = 0x80,
            EditOnClick = 0x100,
        };
    };

    // Which fields of an item record are meant; a column template copies the same fields
    // into every new cell of its column.
    struct ItemMask {
        enum : unsigned {
            Text = 0x0001,
            Value = 0x0002,
            Kind = 0x0004,
            Image = 0x0008,
            State = 0x0010,
            BkColour = 0x0020,
            FgColour = 0x0040,
            Format = 0x0080,
            Font = 0x0100,
            Ellipsis = 0x0200,
            Param = 0x1000,
            Extra = 0x2000,
            // What drawing a cell and a fixed cell read.
            Drawing = 0x02FF,
            FixedDrawing = 0x02E9,
        };
    };

    struct ColumnFlags {
        enum : int {
            NoHeaderSort = 0x1,
            NoTieBreak = 0x2,
            NaturalOrder = 0x4,
        };
    };

    // Ellipsis kinds of a cell.
    struct Ellipsis {
        enum : int { None = 0, End = 1, Path = 2, Word = 3 };
    };

    // A cell address over all rows and columns, fixed ones included; -1 means none.
    struct CellId {
        int row = -1;
        int col = -1;

        CellId() = default;
        CellId(int r, int c) : row(r), col(c) {}
        bool IsValid() const { return row >= 0 && col >= 0; }
        friend bool operator==(const CellId&, const CellId&) = default;
        friend auto operator<=>(const CellId&, const CellId&) = default;
    };

    // An inclusive block of cells.
    struct CellRange {
        int minRow = -1;
        int minCol = -1;
        int maxRow = -1;
        int maxCol = -1;

        CellRange() = default;
        CellRange(int r1, int c1, int r2, int c2) : minRow(r1), minCol(c1), maxRow(r2), maxCol(c2) {}
        bool IsValid() const
        {
            return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol;
        }
        bool Contains(int row, int col) const
        {
            return IsValid() && row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
        }
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    // The item record. A new one has an empty text with noText set, empty values and mask 0.
    struct ItemInfo {
        int row = 0;
        int column = 0;
        QString text;
        bool noText = true;
        oleauto::Variant value;
        int kind = CellKind::Text;
        int kindParam = 0;
        unsigned mask = 0;
        unsigned state = 0;
        unsigned format = 0;
        int ellipsis = Ellipsis::None;
        int image = -1;
        // An invalid colour means the grid's own colour.
        QColor bkColour;
        QColor fgColour;
        int param = 0;
        oleauto::Variant extra;
        QFont font;
    };

    // One entry of a column's value/text list.
    struct ColumnListEntry {
        oleauto::Variant value;
        QString text;
    };
    // A column list is shared, never changed once made: assigning it shares the owner's list.
    using ColumnList = QSharedPointer<const std::vector<ColumnListEntry>>;

    // What the grid keeps per column besides its width: the width remembered for
    // proportional fill, the owner's data, the template for new cells, the value/text list
    // and the ColumnFlags.
    struct ColumnRecord {
        int baseWidth = 0;
        oleauto::Variant data;
        ItemInfo cellTemplate;
        ColumnList list;
        int flags = 0;
    };

    // What the grid keeps per row besides its height: the owner's data.
    struct RowRecord {
        oleauto::Variant data;
    };

    // A sort key: a column and its direction.
    struct SortKey {
        int column = 0;
        bool ascending = true;
        friend bool operator==(const SortKey&, const SortKey&) = default;
    };

    // Notification codes of the grid (NM_CLICK and NM_DBLCLK come from nmhdr.h).
    enum GridNotifyCode : int {
        GN_FOCUSCHANGING = -100,
        GN_FOCUSCHANGED = -101,
        GN_CELLDESTROYING = -103,
        GN_BEGINEDIT = -105,
        GN_ENDEDIT = -106,
        GN_BEGINDRAG = -109,
        GN_KEYDOWN = -120,
        GN_ROWSELCHANGING = -123,
        GN_ROWSELCHANGED = -124,
        GN_SELCHANGED = -126,
        GN_ROWDELETING = -128,
        GN_TEXTDRAWN = -129,
        GN_SORTSTARTING = -130,
        GN_SORTFINISHED = -131,
    };

    struct NotifyRecord {
        NMHDR hdr;
        int row = -1;
        int column = -1;
        int extra1 = -1;
        int extra2 = -1;
    };

    // What an in-place editor reports when it closes, with code GN_ENDEDIT and the editor id:
    // the cell, in the mask which of text (ItemMask::Text, carriage-return form) and value
    // (ItemMask::Value) it brings, and in param the key that ended the editing.
    struct EditResultRecord {
        NMHDR hdr;
        ItemInfo item;
    };
    // The control id of every in-place editor.
    static constexpr int InPlaceEditorId = 8;

    struct KeyNotifyRecord {
        NMHDR hdr;
        unsigned short key = 0;
        unsigned flags = 0;
    };

    // Sent after the text of an OwnerText cell was drawn, so that the owner can paint over it
    // with the same painter, inside the text rectangle.
    struct TextDrawnRecord {
        NMHDR hdr;
        int row = -1;
        int column = -1;
        QPainter* painter = nullptr;
        QRect rect;
    };

    // Scroll requests, as the scroll bars and the keyboard make them.
    enum ScrollCode : int {
        SB_LINEUP = 0,
        SB_LINELEFT = 0,
        SB_LINEDOWN = 1,
        SB_LINERIGHT = 1,
        SB_PAGEUP = 2,
        SB_PAGELEFT = 2,
        SB_PAGEDOWN = 3,
        SB_PAGERIGHT = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_LEFT = 6,
        SB_BOTTOM = 7,
        SB_RIGHT = 7,
    };
    enum ScrollBar : int { SB_HORZ = 0, SB_VERT = 1 };

    // What the left mouse button is doing.
    enum MouseMode : int {
        MOUSE_NOTHING = 0,
        MOUSE_SELECT_ALL = 1,
        MOUSE_SELECT_COL = 2,
        MOUSE_SELECT_ROW = 3,
        MOUSE_SELECT_CELLS = 4,
        MOUSE_OVER_ROW_DIVIDE = 6,
        MOUSE_SIZING_ROW = 7,
        MOUSE_OVER_COL_DIVIDE = 8,
        MOUSE_SIZING_COL = 9,
        MOUSE_PREPARE_EDIT = 10,
        MOUSE_PREPARE_DRAG = 11,
    };
};
