// The RGB page that SANE's three-pass frames build one colour at a time, in
// whatever order the backend sends the colours.
#ifndef NYSANE_THREE_PASS_PAGE_H
#define NYSANE_THREE_PASS_PAGE_H

#include "NyBase.h"
#include "page_buffer.h"

#include <sane/sane.h>

class ThreePassPage
{
public:
    // Takes the colour of a frame laid out by layoutOfFrame: GOOD when the
    // page still lacks it and its size matches the colours before it, else
    // the status that ends the page.
    SANE_Int add(const NyByte* frame, const SANE_Parameters& params, int plane);
    bool empty() const { return m_planes == 0; }
    bool complete() const { return m_planes == kAllPlanes; }
    NyByte* data() const { return m_page.data.get(); }
    NyImageInfo info() const;
    // Ready for the next page's first colour.
    void clear() { m_planes = 0; }

private:
    static constexpr unsigned kAllPlanes = 0x7;

    unsigned m_planes = 0;
    SANE_Parameters m_first{};
    PageBuffer m_page;
};

#endif
