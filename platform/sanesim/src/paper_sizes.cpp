#include "paper_sizes.h"

namespace tavsanesim {

// Built on the first call and shared afterwards. Each entry gives a name and a width and height in
// millimetres, as A4's 210 by 297 shows.
const std::vector<PaperSize>& paperSizes()
{
    static const std::vector<PaperSize> sizes = {
        {"A3", 297, 420},
        {"A4", 210, 297},
        {"A4横向", 297, 210},
        {"A5", 148, 210},
        {"A5横向", 210, 148},
        {"A6", 105, 148},
        {"A6横向", 148, 105},
        {"B4", 250, 353},
        {"B5", 176, 250},
        {"B5横向", 250, 176},
        {"B6", 125, 176},
        {"B6横向", 176, 125},
        {"8开", 270, 390},
        {"16开", 190, 270},
        {"16开横向", 270, 190},
        {"Letter", 216, 279},
        {"Letter横向", 279, 216},
        {"Double Letter", 216, 559},
        {"LEGAL", 216, 356},
        {"三联试卷", 270, 560},
        {"最大扫描尺寸", 297, 840.2},
        // The synthetic documents are A4 sheets, so matching the original
        // size scans an A4 area.
        {"匹配原始尺寸", 210, 297},
    };
    return sizes;
}

PaperSize findPaper(const std::string& name)
{
    for (const PaperSize& size : paperSizes()) {
        if (name == size.name) {
            return size;
        }
    }
    // An unknown name, compared exactly, falls back to the second entry, A4.
    return paperSizes()[1];
}

} // namespace tavsanesim
