// Where the full-screen viewer can go from the shown page: the rules of its
// four buttons and of the steps between files, which the main window's
// previous and next commands take too.
#ifndef NY_FULLSCREEN_NAVIGATION_H
#define NY_FULLSCREEN_NAVIGATION_H

struct FullScreenPlace
{
    int fileCount = 0;   // names in the viewer's list
    int currIndex = -1;  // shown file, -1 none
    int pageCount = 0;   // pages of the shown file, 0 when unreadable
    int multiIndex = -1; // shown page, -1 none
};

struct FullScreenButtons
{
    bool previousFile = false;
    bool nextFile = false;
    bool previousPage = false;
    bool nextPage = false;
};

FullScreenButtons enabledButtons(const FullScreenPlace& place);

// The file shown after a step back or forward: from none to the first;
// at either end the same file.
int previousFileIndex(int fileCount, int currIndex);
int nextFileIndex(int fileCount, int currIndex);

#endif
