/*
 * Tests which full-screen navigation buttons are enabled for a place made of file count, current
 * file, page count and current page, and which file index each file step leads to.
 */
#include "fullscreen_navigation.h"

#include <gtest/gtest.h>

namespace {

TEST(FullScreenNavigation, ButtonsFollowThePlace)
{
    struct Row
    {
        FullScreenPlace place;
        bool previousFile, nextFile, previousPage, nextPage;
    };
    // Page buttons follow the page index alone: page 0 of 3 enables only next, page 2 of 3 enables
    // only previous, and one file with two pages still steps through its pages.
    const Row rows[] = {
        // files, file, pages, page
        {{5, 2, 3, 1}, true, true, true, true},
        {{5, 0, 1, 0}, false, true, false, false},
        {{5, 4, 3, 2}, true, false, true, false},
        {{5, 4, 3, 0}, true, false, false, true},
        // An unreadable file: no pages to step through, files still.
        {{5, 3, 0, 0}, true, true, false, false},
        // No file chosen yet: both file buttons lead to the first.
        {{5, -1, 0, -1}, true, true, false, false},
        {{0, -1, 0, -1}, false, false, false, false},
        {{1, 0, 2, 0}, false, false, false, true},
    };
    for (const Row& row : rows) {
        const FullScreenButtons b = enabledButtons(row.place);
        const std::string at = std::to_string(row.place.fileCount) + " files, file " +
                               std::to_string(row.place.currIndex) + " of " +
                               std::to_string(row.place.pageCount) + " pages, page " +
                               std::to_string(row.place.multiIndex);
        EXPECT_EQ(b.previousFile, row.previousFile) << at;
        EXPECT_EQ(b.nextFile, row.nextFile) << at;
        EXPECT_EQ(b.previousPage, row.previousPage) << at;
        EXPECT_EQ(b.nextPage, row.nextPage) << at;
    }
}

TEST(FullScreenNavigation, FileStepsStopAtTheEnds)
{
    struct Row
    {
        int count, curr, previous, next;
    };
    const Row rows[] = {
        {5, 2, 1, 3}, {5, 0, 0, 1}, {5, 4, 3, 4}, {5, -1, 0, 0}, {1, 0, 0, 0}, {0, -1, -1, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(previousFileIndex(row.count, row.curr), row.previous)
            << row.count << " files at " << row.curr;
        EXPECT_EQ(nextFileIndex(row.count, row.curr), row.next)
            << row.count << " files at " << row.curr;
    }
}

} // namespace
