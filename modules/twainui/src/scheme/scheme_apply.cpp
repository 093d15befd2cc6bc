/*
 * Defines the library-wide scan-area unit; it starts at 0, millimetre.
 */
#include "scheme_apply.h"

std::atomic<int> m_customCutAreaUnit{0};
