#pragma once

class QPainter;
class QRect;
class QString;

// Text layout flags of cell formats. They are stored in cells and set by owners as numbers,
// so they keep the values every owner's code was written against.
constexpr unsigned DT_TOP = 0x00000000;
constexpr unsigned DT_LEFT = 0x00000000;
constexpr unsigned DT_CENTER = 0x00000001;
constexpr unsigned DT_RIGHT = 0x00000002;
constexpr unsigned DT_VCENTER = 0x00000004;
constexpr unsigned DT_BOTTOM = 0x00000008;
constexpr unsigned DT_WORDBREAK = 0x00000010;
constexpr unsigned DT_SINGLELINE = 0x00000020;
constexpr unsigned DT_NOCLIP = 0x00000100;
constexpr unsigned DT_NOPREFIX = 0x00000800;
constexpr unsigned DT_EDITCONTROL = 0x00002000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x00004000;
constexpr unsigned DT_END_ELLIPSIS = 0x00008000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x00040000;

// Draws text into rect with the painter's font and pen as the flags lay it out: horizontal
// and (for single lines) vertical alignment, word breaks, clipping and the ellipsis that
// shortens a line too long for the rectangle. Mnemonic prefixes are never interpreted.
void DrawTextWithFlags(QPainter& painter, const QRect& rect, const QString& text, unsigned flags);
