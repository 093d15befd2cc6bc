// What the auto-crop dialog decides, apart from its widgets: the library's
// record for the operator's choices, and which example picture a pointer
// position brings up.
#ifndef NY_AUTO_CROP_CHOICE_H
#define NY_AUTO_CROP_CHOICE_H

#include "NyImgProc.h"

namespace auto_crop_choice {

struct Choice
{
    bool crop = false;
    bool deskew = false;
    bool fillBlank = false;
    bool convex = true;
    bool autoColor = true;
    bool useAdvancedParam = false;
    int threshold = 40;
    int noise = 8;
    int indent = 5;
};

// The fill settings count only with fill on, the advanced ones only when
// asked for; otherwise the defaults go.
NyImgProcAutoCropParam recordOf(const Choice& choice);

// Nothing to do: neither crop, deskew nor fill.
bool changesNothing(const Choice& choice);

enum Example
{
    Example_None = -1,
    Example_Crop = 0,
    Example_Deskew = 1,
    Example_Fill = 2,
    Example_Convex = 3,
    Example_Concave = 4,
    Example_AutoColor = 5,
    Example_DefaultColor = 6,
};

// Where the pointer is: over which option, and over which of the fill
// group's radio buttons (an Example from 3 to 6, or Example_None).
struct Pointer
{
    bool overCrop = false;
    bool overDeskew = false;
    bool overFillGroup = false;
    bool fillChecked = false;
    int overRadio = Example_None;
};

// The example to show next; shown when nothing changes.
int exampleAt(int shown, const Pointer& pointer);

} // namespace auto_crop_choice

#endif
