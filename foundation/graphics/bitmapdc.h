#pragma once

#include <QImage>
#include <QPainter>

#include <cstdint>

// A 24-bit off-screen bitmap with a painter on it, of a given size and resolution: a page, an
// image or a thumbnail is rendered into it and the bitmap is then handed on. Construct, set
// the fill colour if wanted, Create, draw, then Release to keep the bitmap or destroy the
// object to drop it.
class CBitmapDC {
public:
    // A COLORREF: 0x00BBGGRR.
    using Color = std::uint32_t;
    // The fresh bitmap is left black.
    static constexpr Color kNoFill = 0xFFFFFFFF;
    static constexpr Color kWhite = 0x00FFFFFF;

    CBitmapDC() = default;
    ~CBitmapDC() = default;

    CBitmapDC(const CBitmapDC&) = delete;
    CBitmapDC& operator=(const CBitmapDC&) = delete;

    // The colour Create clears the bitmap with.
    void SetFillColor(Color color) { m_fillColor = color; }
    Color GetFillColor() const { return m_fillColor; }

    // A QImage::Format_RGB888 bitmap of the size, its resolution (dots per inch) kept and
    // written into the image in pixels per metre (dpi × 10000 ÷ 254, rounded). A negative
    // height makes the same bitmap as a positive one: the image's rows always run top-down.
    // False, and the object left as it was, for an empty size or when memory runs out.
    bool Create(int dpiX, int dpiY, int width, int height);
    // Create on the bitmap given, which keeps its size and pixel format (any a painter draws
    // on), so that a caller drawing page after page of one size keeps one bitmap's memory
    // rather than having a fresh one faulted in for each. False, and the object left as it
    // was, for a null bitmap.
    bool CreateOn(QImage bitmap, int dpiX, int dpiY);
    // Create, for a bitmap that is to be shown on the screen; false without a screen.
    bool CreateForDisplay(int dpiX, int dpiY, int width, int height);

    // Ends the drawing and hands the bitmap to the receiver, or drops it when there is none;
    // the object is empty again afterwards.
    void Release(QImage* receiver = nullptr);

    // The painter on the bitmap; not active before Create.
    QPainter* Get() { return &m_painter; }
    QPainter* operator->() { return &m_painter; }
    const QImage& GetBitmap() const { return m_bitmap; }
    int GetDpiX() const { return m_dpiX; }
    int GetDpiY() const { return m_dpiY; }

private:
    Color m_fillColor = kNoFill;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QImage m_bitmap;
    QPainter m_painter;
};

// Copies the rectangle (in the source's logical coordinates) of what the source painted into
// a new bitmap of the rectangle's size, replacing what the output held. False when the
// source's device cannot be read (only images and pixmaps can) or the bitmap cannot be made.
bool CopyToBitmap(QImage& output, QPainter* source, const QRect& rect);

// Copies the bitmap from its origin onto the target's rectangle, as much as the rectangle
// holds, unscaled. False without an active target.
bool DrawBitmap(const QImage& bitmap, QPainter* target, const QRect& rect);
