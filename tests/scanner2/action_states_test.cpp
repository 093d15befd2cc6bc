/*
 * Checks the window's enabled actions against a table of situations. Each row builds an
 * ActionInputs through a positional helper and runs computeActionStates on it. The set of names of
 * the flags that come back true is then compared with the expected set, along with the page text.
 * Most rows state their set as the shared idle set plus extras, so a change to those four shared
 * actions shows up in every such row at once.
 */
#include "action_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// Flattening the flags into a set of names makes a mismatch print exactly which actions differ. A
// flag of ActionStates that is not listed here is never checked.
Names enabledNames(const ActionStates& s)
{
    const std::pair<const char*, bool> fields[] = {
        {"thumbAcceptsDrops", s.thumbAcceptsDrops},
        {"open", s.open},
        {"save", s.save},
        {"saveAs", s.saveAs},
        {"exportFiles", s.exportFiles},
        {"closeSelected", s.closeSelected},
        {"closeAll", s.closeAll},
        {"imageInfo", s.imageInfo},
        {"multiPagesMenu", s.multiPagesMenu},
        {"previous", s.previous},
        {"next", s.next},
        {"first", s.first},
        {"last", s.last},
        {"openPageNum", s.openPageNum},
        {"previousPage", s.previousPage},
        {"nextPage", s.nextPage},
        {"firstPage", s.firstPage},
        {"lastPage", s.lastPage},
        {"pageEditorShown", s.pageEditorShown},
        {"sortPages", s.sortPages},
        {"imageEdit", s.imageEdit},
        {"zoom", s.zoom},
        {"fullscreen", s.fullscreen},
        {"fit", s.fit},
        {"rotate", s.rotate},
        {"multiRotate", s.multiRotate},
        {"rotateMenu", s.rotateMenu},
        {"autoCrop", s.autoCrop},
        {"signIn", s.signIn},
        {"adminCommands", s.adminCommands},
        {"scanCommands", s.scanCommands},
        {"scanMenu", s.scanMenu},
        {"deviceLog", s.deviceLog},
        {"driverLog", s.driverLog},
        {"moveTo", s.moveTo},
        {"sideBarShown", s.sideBarShown},
        {"schemeCombo", s.schemeCombo},
        {"adjust", s.adjust},
    };
    Names names;
    for (const auto& [name, on] : fields) {
        if (on) {
            names.insert(name);
        }
    }
    return names;
}

// The parameters follow the order of the fields they set. idx is currIndex, pc is pageCount and pg
// is multiIndex, with -1 meaning none. The last three default to false, so most rows pass seven
// arguments.
ActionInputs inputs(int count, bool selected, bool image, bool scanning, int idx, int pc, int pg,
                    bool admin = false, bool device = false, bool adjusting = false)
{
    ActionInputs in;
    in.count = count;
    in.anySelected = selected;
    in.hasImage = image;
    in.scanning = scanning;
    in.currIndex = idx;
    in.pageCount = pc;
    in.multiIndex = pg;
    in.isAdmin = admin;
    in.hasDevice = device;
    in.sideBarAdjusting = adjusting;
    return in;
}

struct Row
{
    const char* what;
    ActionInputs in;
    Names enabled;
    // Expected as shown page over page count. multiIndex 2 of pageCount 3 gives "3/3", and
    // multiIndex -1 with pageCount 0 gives "0/0".
    const char* pageEditorText;
};

// On in every row that is not scanning; the two scanning rows list their whole set instead.
const Names kIdle = {"thumbAcceptsDrops", "open", "scanMenu", "schemeCombo"};

// Works on a copy, so no row changes kIdle itself.
Names idlePlus(const Names& more)
{
    Names names = kIdle;
    names.insert(more.begin(), more.end());
    return names;
}

TEST(ActionStates, TableOfWindowStates)
{
    // In these rows signIn is on exactly when no administrator is signed in, scanning included.
    // Three pages turn off the save, imageEdit, rotate, autoCrop and adjust that a single page
    // allows. A live side-bar adjustment turns off only adjust, compared with the unselected
    // single page.
    const Row rows[] = {
        {"empty list, empty view, no device, signed out", inputs(0, false, false, false, -1, 0, -1),
         idlePlus({"signIn"}), "0/0"},
        {"the only item, a single page shown", inputs(1, true, true, false, 0, 1, 0),
         idlePlus({"save", "saveAs", "exportFiles", "closeSelected", "closeAll", "imageInfo",
                   "sortPages", "imageEdit", "zoom", "fullscreen", "fit", "rotate", "multiRotate",
                   "rotateMenu", "autoCrop", "signIn", "moveTo", "sideBarShown", "adjust"}),
         "1/1"},
        {"first of three items, a single page shown", inputs(3, false, true, false, 0, 1, 0),
         idlePlus({"save",       "saveAs",     "exportFiles", "closeAll",     "imageInfo",
                   "next",       "last",       "openPageNum", "sortPages",    "imageEdit",
                   "zoom",       "fullscreen", "fit",         "rotate",       "multiRotate",
                   "rotateMenu", "autoCrop",   "signIn",      "sideBarShown", "adjust"}),
         "1/1"},
        {"first page of a three-page file", inputs(1, false, true, false, 0, 3, 0),
         idlePlus({"saveAs", "exportFiles", "closeAll", "imageInfo", "multiPagesMenu", "nextPage",
                   "lastPage", "pageEditorShown", "sortPages", "zoom", "fullscreen", "fit",
                   "multiRotate", "rotateMenu", "signIn"}),
         "1/3"},
        {"last page of a three-page file", inputs(1, false, true, false, 0, 3, 2),
         idlePlus({"saveAs", "exportFiles", "closeAll", "imageInfo", "multiPagesMenu",
                   "previousPage", "firstPage", "pageEditorShown", "sortPages", "zoom",
                   "fullscreen", "fit", "multiRotate", "rotateMenu", "signIn"}),
         "3/3"},
        {"items but no current one", inputs(2, false, false, false, -1, 0, -1),
         idlePlus({"exportFiles", "closeAll", "previous", "next", "first", "last", "openPageNum",
                   "sortPages", "multiRotate", "rotateMenu", "signIn"}),
         "0/0"},
        {"scanning with a single page shown",
         inputs(2, true, true, true, 1, 1, 0, false, true),
         {"saveAs", "zoom", "fit", "signIn"},
         "1/1"},
        {"a device and a signed-in administrator",
         inputs(0, false, false, false, -1, 0, -1, true, true),
         idlePlus({"adminCommands", "scanCommands", "deviceLog", "driverLog"}), "0/0"},
        {"an administrator without a device",
         inputs(0, false, false, false, -1, 0, -1, true, false), idlePlus({"adminCommands"}),
         "0/0"},
        {"an administrator while scanning",
         inputs(0, false, false, true, -1, 0, -1, true, true),
         {"adminCommands", "driverLog"},
         "0/0"},
        {"a live side-bar adjustment", inputs(1, false, true, false, 0, 1, 0, false, false, true),
         idlePlus({"save", "saveAs", "exportFiles", "closeAll", "imageInfo", "sortPages",
                   "imageEdit", "zoom", "fullscreen", "fit", "rotate", "multiRotate", "rotateMenu",
                   "autoCrop", "signIn", "sideBarShown"}),
         "1/1"},
        {"the current page could not be read", inputs(2, false, false, false, 0, 1, 0),
         idlePlus({"exportFiles", "closeAll", "next", "last", "openPageNum", "sortPages",
                   "fullscreen", "multiRotate", "rotateMenu", "signIn"}),
         "1/1"},
        {"a page shown without a list item", inputs(0, false, true, false, -1, 0, -1),
         idlePlus({"saveAs", "zoom", "fit", "rotateMenu", "signIn"}), "0/0"},
    };
    for (const Row& row : rows) {
        const ActionStates states = computeActionStates(row.in);
        // row.what names the failing row, since the loop itself sets no trace.
        EXPECT_EQ(enabledNames(states), row.enabled) << row.what;
        EXPECT_EQ(states.pageEditorText.toStdString(), row.pageEditorText) << row.what;
    }
}

} // namespace
