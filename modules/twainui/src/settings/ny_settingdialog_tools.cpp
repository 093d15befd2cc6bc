// The scan-area, tone-curve and about buttons of the settings dialog. Their
// tools are not part of this build yet: the buttons exist and do nothing.
#include "ny_settingdialog.h"

void ny_settingdialog::slot_cutButtonClicked() {}

void ny_settingdialog::slot_gammaButtonClicked() {}

void ny_settingdialog::slot_buttonAboutClicked() {}
