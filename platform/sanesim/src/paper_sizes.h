// Paper names the device offers, with their size in millimetres.
#ifndef TAVSANESIM_PAPER_SIZES_H
#define TAVSANESIM_PAPER_SIZES_H

#include <string>
#include <vector>

namespace tavsanesim {

struct PaperSize
{
    const char* name;
    double widthMm;
    double heightMm;
};

const std::vector<PaperSize>& paperSizes();

// The size of a named paper; A4 for a name the device does not know.
PaperSize findPaper(const std::string& name);

} // namespace tavsanesim

#endif
