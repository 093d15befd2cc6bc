#include "action_states.h"

ActionStates computeActionStates(const ActionInputs& in)
{
    const bool idle = !in.scanning;
    const bool hasItems = in.count > 0;
    const bool hasCurrent = in.currIndex != -1;
    const bool singlePageShown = in.pageCount == 1 && in.hasImage;
    const bool pagesKnown = hasCurrent && in.pageCount > 0;

    ActionStates s;
    s.thumbAcceptsDrops = idle;
    s.open = idle;
    s.save = in.hasImage && hasCurrent && in.pageCount == 1 && idle;
    s.saveAs = in.hasImage;
    s.exportFiles = hasItems && idle;
    s.closeSelected = in.anySelected && idle;
    s.closeAll = hasItems && idle;
    s.imageInfo = hasCurrent && idle;
    s.multiPagesMenu = in.pageCount > 1 && idle;
    s.previous = hasItems && (!hasCurrent || in.currIndex > 0) && idle;
    s.next = hasItems && (!hasCurrent || in.currIndex < in.count - 1) && idle;
    s.first = hasItems && in.currIndex != 0 && idle;
    s.last = hasItems && in.currIndex != in.count - 1 && idle;
    s.openPageNum = in.count > 1 && idle;
    s.previousPage = pagesKnown && in.multiIndex > 0 && idle;
    s.nextPage = pagesKnown && in.multiIndex != -1 && in.multiIndex < in.pageCount - 1 && idle;
    s.firstPage = pagesKnown && in.multiIndex != 0 && idle;
    s.lastPage = pagesKnown && in.multiIndex != in.pageCount - 1 && idle;
    s.pageEditorText = QStringLiteral("%1/%2").arg(in.multiIndex + 1).arg(in.pageCount);
    s.pageEditorShown = hasCurrent && in.pageCount > 1 && in.multiIndex != -1 && idle;
    s.sortPages = hasItems && idle;
    s.imageEdit = singlePageShown;
    s.zoom = in.hasImage;
    s.fullscreen = hasItems && hasCurrent && in.multiIndex != -1 && idle;
    s.fit = in.hasImage;
    s.rotate = singlePageShown;
    s.multiRotate = hasItems && idle;
    s.rotateMenu = (hasItems || in.hasImage) && idle;
    s.autoCrop = singlePageShown;
    s.signIn = !in.isAdmin;
    s.adminCommands = in.isAdmin;
    s.scanCommands = idle && in.hasDevice;
    s.scanMenu = idle;
    s.deviceLog = in.isAdmin && idle && in.hasDevice;
    s.driverLog = in.isAdmin && in.hasDevice;
    s.moveTo = in.anySelected && idle;
    s.sideBarShown = singlePageShown;
    s.schemeCombo = idle;
    s.adjust = in.pageCount == 1 && !in.sideBarAdjusting && in.hasImage;
    return s;
}
