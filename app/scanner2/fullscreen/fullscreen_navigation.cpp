/*
 * Turns a place in the viewer (file count, shown file, page count, shown page) into the four
 * buttons' states and the next file index, with no state of its own. A shown index of -1 counts as
 * no file: both file steps then lead to index 0.
 */
#include "fullscreen_navigation.h"

FullScreenButtons enabledButtons(const FullScreenPlace& place)
{
    const bool hasFiles = place.fileCount >= 1;
    const bool pagesKnown = place.currIndex != -1 && place.pageCount >= 1;
    FullScreenButtons buttons;
    buttons.previousFile = hasFiles && (place.currIndex > 0 || place.currIndex == -1);
    buttons.nextFile = hasFiles && (place.currIndex == -1 || place.currIndex < place.fileCount - 1);
    buttons.previousPage = pagesKnown && place.multiIndex > 0;
    // With 3 pages, page 2 is the last, so nextPage is false there and true on pages 0 and 1.
    buttons.nextPage =
        pagesKnown && place.multiIndex != -1 && place.multiIndex < place.pageCount - 1;
    return buttons;
}

int previousFileIndex(int fileCount, int currIndex)
{
    if (fileCount < 1) {
        return currIndex;
    }
    return currIndex == -1 ? 0 : (currIndex > 0 ? currIndex - 1 : currIndex);
}

int nextFileIndex(int fileCount, int currIndex)
{
    if (fileCount < 1) {
        return currIndex;
    }
    return currIndex == -1 ? 0 : (currIndex < fileCount - 1 ? currIndex + 1 : currIndex);
}
