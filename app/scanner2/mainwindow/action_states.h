// Which of the main window's commands are usable, worked out from the
// window's state alone so that the rules can be checked without a window.
#ifndef NY_ACTION_STATES_H
#define NY_ACTION_STATES_H

#include <QString>

struct ActionInputs
{
    int count = 0;            // items in the thumbnail list
    bool anySelected = false; // at least one item selected
    bool hasImage = false;    // the view shows an image
    bool scanning = false;
    int currIndex = -1;  // current list item, -1 none
    int pageCount = 0;   // pages of the current file
    int multiIndex = -1; // shown page, -1 none
    bool isAdmin = false;
    bool hasDevice = false;
    bool sideBarAdjusting = false;
};

struct ActionStates
{
    bool thumbAcceptsDrops = false;
    bool open = false; // also act_insert
    bool save = false;
    bool saveAs = false;
    bool exportFiles = false;
    bool closeSelected = false; // act_deleteFile and act_closeFile
    bool closeAll = false;
    bool imageInfo = false;
    bool multiPagesMenu = false;
    bool previous = false;
    bool next = false;
    bool first = false;
    bool last = false;
    bool openPageNum = false;
    bool previousPage = false;
    bool nextPage = false;
    bool firstPage = false;
    bool lastPage = false;
    QString pageEditorText;
    bool pageEditorShown = false;
    bool sortPages = false;
    bool imageEdit = false;
    bool zoom = false; // zoom in and out
    bool fullscreen = false;
    bool fit = false; // fit size, fit width, real size, the automatic-size menu
    bool rotate = false;
    bool multiRotate = false;
    bool rotateMenu = false;
    bool autoCrop = false;
    bool signIn = false;
    bool adminCommands = false; // password change, sign-out, log, cache, consumables
    bool scanCommands = false;  // every scan command and the scanner settings
    bool scanMenu = false;
    bool deviceLog = false;
    bool driverLog = false;
    bool moveTo = false;
    bool sideBarShown = false;
    bool schemeCombo = false;
    bool adjust = false;
};

ActionStates computeActionStates(const ActionInputs& in);

#endif
