// The message that every failure report of the program shows for a result
// code. The texts are translated in the context "MainWindow", whose
// getLogInfo forwards here.
#ifndef NY_RESULT_TEXT_H
#define NY_RESULT_TEXT_H

#include "NyBase.h"

#include <QString>

// The translated text of the code; "Failed" for a code without its own.
QString resultText(NyResult code);

#endif
