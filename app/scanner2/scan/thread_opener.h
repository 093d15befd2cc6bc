// What starts a thread of the scan path (the OCR thread, the closing of a
// multi-page file): NyBase_OpenThread, or a test's stand-in that refuses or
// holds the thread.
#ifndef NY_THREAD_OPENER_H
#define NY_THREAD_OPENER_H

#include "NyBase.h"

using ThreadOpener = NyResult (*)(NyThreadFunc, NyPointer, NyThread*);

#endif
