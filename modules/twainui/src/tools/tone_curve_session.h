// The tone-curve tool opened on the device's block: the block's keys,
// preset and channel go in, and after acceptance the edited curves of the
// tool's mode come back into the block.
#ifndef NYTWAINUI_TOOLS_TONE_CURVE_SESSION_H
#define NYTWAINUI_TOOLS_TONE_CURVE_SESSION_H

#include "tone_curve_block.h"

class setPicClrTool;

namespace nytwainui::tone_curve_session {

// Grey keys are handed over when there are any; colour keys only when all
// four curves have some, else the tool keeps its own.
void load(setPicClrTool& tool, const ToneCurveBlock& block, bool gray);
// Only the keys and tables of the tool's mode change, then bytes 1 to 3.
void store(setPicClrTool& tool, ToneCurveBlock& block, bool gray);

} // namespace nytwainui::tone_curve_session

#endif
