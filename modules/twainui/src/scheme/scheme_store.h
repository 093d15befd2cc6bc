// The scheme store of the device opened last, one for the whole library.
#ifndef NYTWAINUI_SCHEME_SCHEME_STORE_H
#define NYTWAINUI_SCHEME_SCHEME_STORE_H

namespace gb {
class scanner_cfg;
}

// NULL until a device was opened; replaced at every device open. Used on the
// thread that opens devices, which is Manager's.
extern gb::scanner_cfg* scanner_cfg_;

#endif
