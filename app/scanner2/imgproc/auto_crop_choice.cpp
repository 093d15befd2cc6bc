/*
 * Turns the auto-crop dialog's choices into the library's parameter record, and picks which
 * example picture a pointer position should show.
 */
#include "auto_crop_choice.h"

namespace auto_crop_choice {

NyImgProcAutoCropParam recordOf(const Choice& choice)
{
    const Choice defaults;
    const Choice& advanced = choice.useAdvancedParam ? choice : defaults;
    NyImgProcAutoCropParam record{};
    // With fill off, convex is forced on and autoColor off, so a stored concave or default-colour
    // choice has effect only while fill is on.
    record.convex = !choice.fillBlank || choice.convex ? 1 : 0;
    record.autoColor = choice.fillBlank && choice.autoColor ? 1 : 0;
    record.threshold = advanced.threshold;
    record.noise = static_cast<NyUInt>(advanced.noise);
    record.indent = static_cast<NyUInt>(advanced.indent);
    record.defaultColor = NYIMGPROC_FILL_WHITE;
    record.smooth = 1;
    return record;
}

bool changesNothing(const Choice& choice)
{
    return !choice.crop && !choice.deskew && !choice.fillBlank;
}

int exampleAt(int shown, const Pointer& pointer)
{
    if (pointer.overCrop) {
        return Example_Crop;
    }
    if (pointer.overDeskew) {
        return Example_Deskew;
    }
    if (!pointer.overFillGroup) {
        return shown;
    }
    if (!pointer.fillChecked) {
        return Example_Fill;
    }
    if (pointer.overRadio != Example_None) {
        return pointer.overRadio;
    }
    // Over the checked fill group but over no radio button: an example from the fill range that is
    // already shown stays, and any other falls back to Example_Fill.
    return shown >= Example_Fill && shown <= Example_DefaultColor ? shown : Example_Fill;
}

} // namespace auto_crop_choice
