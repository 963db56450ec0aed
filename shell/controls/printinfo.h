#pragma once

#include <QRect>

// What an owner's print loop and the printing code of a control share while a document is
// printed: the range of pages, the page being printed, and the rectangle the part of the page
// being drawn now fills, in the painter's coordinates.
class CPrintInfo {
public:
    int GetMinPage() const { return m_minPage; }
    int GetMaxPage() const { return m_maxPage; }
    void SetMinPage(int page) { m_minPage = page; }
    void SetMaxPage(int page) { m_maxPage = page; }

    int m_nCurPage = 1;
    QRect m_rectDraw;

private:
    int m_minPage = 1;
    int m_maxPage = 0xFFFF;
};
