/*
 * Turns one snapshot of the window's state into the flags that enable or show each command. It
 * reads nothing else, so equal inputs always give equal states. Most commands also need idle, that
 * is, no scan running; saveAs, zoom, fit, driverLog, signIn, adminCommands and the page text do
 * not.
 */
#include "action_states.h"

ActionStates computeActionStates(const ActionInputs& in)
{
    const bool idle = !in.scanning;
    const bool hasItems = in.count > 0;
    const bool hasCurrent = in.currIndex != -1;
    const bool singlePageShown = in.pageCount == 1 && in.hasImage;
    // During a run the view shows the newest scanned page, not the current
    // item's: nothing may change it or write it over the current file.
    const bool pageEditable = singlePageShown && idle;
    const bool pagesKnown = hasCurrent && in.pageCount > 0;

    ActionStates s;
    s.thumbAcceptsDrops = idle;
    s.open = idle;
    s.save = in.hasImage && hasCurrent && in.pageCount == 1 && idle;
    s.saveAs = in.hasImage;
    s.exportFiles = hasItems && idle;
    s.closeSelected = in.anySelected && idle;
    s.closeAll = hasItems && idle;
    // Its facts are read from the shown page: none when it could not be read.
    s.imageInfo = hasCurrent && in.hasImage && idle;
    s.multiPagesMenu = in.pageCount > 1 && idle;
    // With no current item (-1) both previous and next are open whenever the list has items.
    // Example: count 3, currIndex 2 gives previous true and next false.
    s.previous = hasItems && (!hasCurrent || in.currIndex > 0) && idle;
    s.next = hasItems && (!hasCurrent || in.currIndex < in.count - 1) && idle;
    // currIndex -1 differs from both 0 and count - 1, so first and last are open too when nothing
    // is current.
    s.first = hasItems && in.currIndex != 0 && idle;
    s.last = hasItems && in.currIndex != in.count - 1 && idle;
    s.openPageNum = in.count > 1 && idle;
    s.previousPage = pagesKnown && in.multiIndex > 0 && idle;
    // Checking for -1 is needed, since -1 < pageCount - 1 would otherwise open nextPage with no
    // page shown.
    s.nextPage = pagesKnown && in.multiIndex != -1 && in.multiIndex < in.pageCount - 1 && idle;
    s.firstPage = pagesKnown && in.multiIndex != 0 && idle;
    s.lastPage = pagesKnown && in.multiIndex != in.pageCount - 1 && idle;
    // Example: multiIndex 0 of 5 pages gives "1/5"; with no page and no count the text is "0/0".
    s.pageEditorText = QStringLiteral("%1/%2").arg(in.multiIndex + 1).arg(in.pageCount);
    s.pageEditorShown = hasCurrent && in.pageCount > 1 && in.multiIndex != -1 && idle;
    s.sortPages = hasItems && idle;
    s.imageEdit = pageEditable;
    s.zoom = in.hasImage;
    s.fullscreen = hasItems && hasCurrent && in.multiIndex != -1 && idle;
    s.fit = in.hasImage;
    s.rotate = pageEditable;
    s.multiRotate = hasItems && idle;
    s.rotateMenu = (hasItems || in.hasImage) && idle;
    s.autoCrop = pageEditable;
    s.signIn = !in.isAdmin;
    s.adminCommands = in.isAdmin;
    s.scanCommands = idle && in.hasDevice;
    s.scanMenu = idle;
    s.deviceLog = in.isAdmin && idle && in.hasDevice;
    // Unlike deviceLog, the driver log stays open during a run.
    s.driverLog = in.isAdmin && in.hasDevice;
    s.moveTo = in.anySelected && idle;
    s.sideBarShown = pageEditable;
    s.schemeCombo = idle;
    s.adjust = pageEditable && !in.sideBarAdjusting;
    return s;
}
