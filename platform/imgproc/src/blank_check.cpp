/*
 * Decides whether a scanned page is blank and where its content lies. Every rowStep-th row is
 * tallied into a grid of square cells, counting pixels darker than three quarters of the paper
 * level found by paperLevel. Cells with enough dark samples become Dark. markBacking then relabels
 * the edge-connected dark regions, plus a ring around them, as Backing. findMarks groups the
 * remaining Dark cells into 8-connected marks. Marks below the speck area are dropped, and unless
 * the rest add up to the content area, the verdict stays blank.
 */
#include "blank_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nyimgproc {
namespace {

// At 200 dpi (7.874 px/mm), a cell is lround(10.63) = 11 pixels square; it is never smaller than
// 4.
constexpr double kCellMm = 1.35;
// rowStep is int(dpi/75): 2 at 200 dpi, 4 at 300 dpi, and 1 below 150 dpi.
constexpr double kSampleDpi = 75; // rows are sampled down to about this
constexpr double kEdgeMm = 2.5;   // the sheet's edge and its shadow
// At 200 dpi, samplesPerMm2 is 7.874²/2 ≈ 31. So 0.05 mm² is 1.55 samples, which is raised to the
// floor of 2 dark samples per cell.
constexpr double kDarkCellMm2 = 0.05;
// At 200 dpi, a mark needs at least 10.85 dark samples, and all kept marks together need 18.6.
constexpr double kSpeckMm2 = 0.35;  // a mark smaller than this is noise
constexpr double kContentMm2 = 0.6; // less marks than this all together: blank

enum CellKind : uint8_t
{
    Light,
    Dark,
    Backing
};

// Per-cell counts stored row-major through at(). samples holds how many pixels were looked at, and
// darkSamples how many of them were dark.
struct Grid
{
    int columns = 0;
    int rows = 0;
    int cell = 0;
    std::vector<uint32_t> darkSamples;
    std::vector<uint32_t> samples;
    std::vector<uint8_t> kind;

    size_t at(int column, int row) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) +
               static_cast<size_t>(column);
    }
};

// The paper's level: a high percentile of a sparse sample of grey levels.
int paperLevel(const PixelRows& rows, int step, std::vector<uint8_t>& line)
{
    // Reads one row per cell band (step) and every fourth column, then walks down from 255 to the
    // first level at or above which a tenth of the samples lie. With 1000 samples, at least 100
    // are at or above the returned level. An empty sample returns 255 on the first step.
    uint32_t histogram[256] = {};
    uint32_t total = 0;
    for (NyUInt y = 0; y < rows.height; y += static_cast<NyUInt>(step)) {
        grayRow(rows, y, line.data());
        for (NyUInt x = 0; x < rows.width; x += 4) {
            ++histogram[line[x]];
            ++total;
        }
    }
    uint32_t seen = 0;
    for (int level = 255; level >= 0; --level) {
        seen += histogram[level];
        if (seen * 10 >= total) {
            return level;
        }
    }
    return 255;
}

// Dark pixels are summed per column over the sampled rows of a band of
// cells first: whole-row loops that the compiler turns into vector code.
void countDarkSamples(const PixelRows& rows, int rowStep, uint8_t dark, Grid& grid,
                      std::vector<uint8_t>& line)
{
    const int cell = grid.cell;
    // Grey rows are read in place. Other types are converted into `line` first.
    const bool direct = rows.type == NYBASE_IMGTYPE_GRAY;
    std::vector<uint16_t> columnCounts(rows.width, 0);
    uint16_t* counts = columnCounts.data();
    const int width = static_cast<int>(rows.width);
    uint32_t bandRows = 0;
    for (int y = 0; y < static_cast<int>(rows.height); y += rowStep) {
        const uint8_t* levels = rows.row(static_cast<NyUInt>(y));
        if (!direct) {
            grayRow(rows, static_cast<NyUInt>(y), line.data());
            levels = line.data();
        }
        for (int x = 0; x < width; ++x) {
            counts[x] = static_cast<uint16_t>(counts[x] + (levels[x] < dark ? 1 : 0));
        }
        ++bandRows;
        const int band = y / cell;
        // The band's totals are flushed only when the next sampled row falls in another band, or
        // at the end. Example: cell 11 and step 2 give band 0 six rows (0 to 10) and band 1 five
        // rows (12 to 20).
        if (y + rowStep < static_cast<int>(rows.height) && (y + rowStep) / cell == band) {
            continue;
        }
        uint32_t* darkRow = grid.darkSamples.data() + grid.at(0, band);
        uint32_t* sampleRow = grid.samples.data() + grid.at(0, band);
        for (int column = 0; column < grid.columns; ++column) {
            const int from = column * cell;
            const int to = std::min(from + cell, width);
            uint32_t sum = 0;
            for (int x = from; x < to; ++x) {
                sum += counts[x];
            }
            darkRow[column] = sum;
            // The last column may be narrower: width 100 with cell 11 leaves it 1 pixel wide, so
            // its sample count scales with that width.
            sampleRow[column] = static_cast<uint32_t>(to - from) * bandRows;
        }
        std::fill(columnCounts.begin(), columnCounts.end(), 0);
        bandRows = 0;
    }
}

// Dark cells on the picture's edge and the flat dark cells reached from
// them, then a ring of edgeCells around those: slivers of backing thinner
// than a cell lie along the edge of a skewed sheet.
void markBacking(Grid& grid, int edgeCells)
{
    std::vector<size_t> stack;
    // Flat means at least 90% of the cell's samples are dark, for example 90 of 100. Cells on the
    // picture's border need only be Dark to seed the fill.
    auto flatDark = [&grid](size_t i) {
        return grid.kind[i] == Dark && grid.darkSamples[i] * 10 >= grid.samples[i] * 9;
    };
    for (int column = 0; column < grid.columns; ++column) {
        for (int row = 0; row < grid.rows; ++row) {
            const bool border =
                column == 0 || row == 0 || column == grid.columns - 1 || row == grid.rows - 1;
            const size_t i = grid.at(column, row);
            if (border && grid.kind[i] == Dark) {
                grid.kind[i] = Backing;
                stack.push_back(i);
            }
        }
    }
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const int column = static_cast<int>(i % static_cast<size_t>(grid.columns));
        const int row = static_cast<int>(i / static_cast<size_t>(grid.columns));
        const int next[4][2] = {
            {column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= grid.columns || n[1] >= grid.rows) {
                continue;
            }
            const size_t j = grid.at(n[0], n[1]);
            if (flatDark(j)) {
                grid.kind[j] = Backing;
                stack.push_back(j);
            }
        }
    }
    // Every cell within edgeCells of a Backing cell, in both directions, becomes Backing, even
    // Light ones. The marks go into a separate vector so that newly marked cells do not spread the
    // ring further.
    std::vector<uint8_t> ring(grid.kind.size(), 0);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (grid.kind[grid.at(column, row)] != Backing) {
                continue;
            }
            for (int r = std::max(0, row - edgeCells);
                 r <= std::min(grid.rows - 1, row + edgeCells); ++r) {
                for (int c = std::max(0, column - edgeCells);
                     c <= std::min(grid.columns - 1, column + edgeCells); ++c) {
                    ring[grid.at(c, r)] = 1;
                }
            }
        }
    }
    for (size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] != 0) {
            grid.kind[i] = Backing;
        }
    }
}

struct Mark
{
    uint64_t darkSamples = 0;
    // Bounds start inverted (left = columns, right = -1) so that the first cell of a mark sets
    // them.
    int left, top, right, bottom; // cells, inclusive
};

// Groups of 8-connected dark cells that are not backing.
std::vector<Mark> findMarks(Grid& grid)
{
    std::vector<Mark> marks;
    std::vector<size_t> stack;
    // Each Dark cell still unvisited starts a new mark. Cells are set to Light when pushed, so
    // each is counted once. Backing cells are never Dark and are never joined.
    for (size_t start = 0; start < grid.kind.size(); ++start) {
        if (grid.kind[start] != Dark) {
            continue;
        }
        Mark mark{0, grid.columns, grid.rows, -1, -1};
        grid.kind[start] = Light;
        stack.push_back(start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const int column = static_cast<int>(i % static_cast<size_t>(grid.columns));
            const int row = static_cast<int>(i / static_cast<size_t>(grid.columns));
            mark.darkSamples += grid.darkSamples[i];
            mark.left = std::min(mark.left, column);
            mark.right = std::max(mark.right, column);
            mark.top = std::min(mark.top, row);
            mark.bottom = std::max(mark.bottom, row);
            for (int r = std::max(0, row - 1); r <= std::min(grid.rows - 1, row + 1); ++r) {
                for (int c = std::max(0, column - 1); c <= std::min(grid.columns - 1, column + 1);
                     ++c) {
                    const size_t j = grid.at(c, r);
                    if (grid.kind[j] == Dark) {
                        grid.kind[j] = Light;
                        stack.push_back(j);
                    }
                }
            }
        }
        marks.push_back(mark);
    }
    return marks;
}

} // namespace

BlankVerdict checkBlank(const PixelRows& rows, NyUInt dpi)
{
    const double resolution = dpi == 0 ? 200.0 : static_cast<double>(dpi);
    const double pixelsPerMm = resolution / 25.4;
    // With samplesPerMm2 divided by rowStep, the millimetre thresholds stay tied to the pixels
    // actually sampled.
    const int rowStep = std::max(1, static_cast<int>(resolution / kSampleDpi));
    const double samplesPerMm2 = pixelsPerMm * pixelsPerMm / rowStep;

    Grid grid;
    grid.cell = std::max(4, static_cast<int>(std::lround(kCellMm * pixelsPerMm)));
    grid.columns = static_cast<int>((rows.width + static_cast<NyUInt>(grid.cell) - 1) /
                                    static_cast<NyUInt>(grid.cell));
    grid.rows = static_cast<int>((rows.height + static_cast<NyUInt>(grid.cell) - 1) /
                                 static_cast<NyUInt>(grid.cell));
    const size_t cells = static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows);
    grid.darkSamples.assign(cells, 0);
    grid.samples.assign(cells, 0);
    grid.kind.assign(cells, Light);

    std::vector<uint8_t> line(rows.width);
    const int paper = paperLevel(rows, grid.cell, line);
    // Example: paper level 240 makes 180 the dark limit. Only pixels strictly below it count.
    const auto dark = static_cast<uint8_t>(paper * 3 / 4);
    countDarkSamples(rows, rowStep, dark, grid, line);

    const auto darkCell = static_cast<uint32_t>(std::max(2.0, kDarkCellMm2 * samplesPerMm2));
    for (size_t i = 0; i < cells; ++i) {
        if (grid.darkSamples[i] >= darkCell) {
            grid.kind[i] = Dark;
        }
    }
    // At 200 dpi, the ring is ceil(2.5*7.874/11) = 2 cells wide.
    markBacking(grid, static_cast<int>(std::ceil(kEdgeMm * pixelsPerMm / grid.cell)));

    BlankVerdict verdict;
    uint64_t contentSamples = 0;
    // If no mark survives, these stay inverted, but contentSamples is then 0 and the verdict
    // returns blank before they are used.
    int left = grid.columns, top = grid.rows, right = -1, bottom = -1;
    for (const Mark& mark : findMarks(grid)) {
        if (static_cast<double>(mark.darkSamples) < kSpeckMm2 * samplesPerMm2) {
            continue;
        }
        contentSamples += mark.darkSamples;
        left = std::min(left, mark.left);
        top = std::min(top, mark.top);
        right = std::max(right, mark.right);
        bottom = std::max(bottom, mark.bottom);
    }
    if (static_cast<double>(contentSamples) < kContentMm2 * samplesPerMm2) {
        return verdict;
    }
    verdict.blank = false;
    // Cell bounds become pixel coordinates: near edges at the cell start, far edges one cell past
    // the last cell, clamped to the picture. A right column of 9 with cell 11 gives 110, limited
    // to the width.
    verdict.content = NyRect{left * grid.cell, top * grid.cell,
                             std::min((right + 1) * grid.cell, static_cast<int>(rows.width)),
                             std::min((bottom + 1) * grid.cell, static_cast<int>(rows.height))};
    return verdict;
}

} // namespace nyimgproc
