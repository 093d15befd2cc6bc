// Names of the device options that the settings dialog, its tools, the scan
// run and the simulated device act on by name; SANE's standard names where it
// has one.
#ifndef NY_OPTION_NAMES_H
#define NY_OPTION_NAMES_H

#include <sane/saneopts.h>

namespace optname {

constexpr char kResolution[] = SANE_NAME_SCAN_RESOLUTION;
constexpr char kColourMode[] = SANE_NAME_SCAN_MODE;
constexpr char kAreaLeft[] = SANE_NAME_SCAN_TL_X;
constexpr char kAreaTop[] = SANE_NAME_SCAN_TL_Y;
constexpr char kAreaRight[] = SANE_NAME_SCAN_BR_X;
constexpr char kAreaBottom[] = SANE_NAME_SCAN_BR_Y;
constexpr char kThreshold[] = SANE_NAME_THRESHOLD;

constexpr char kHelp[] = "help";
constexpr char kPaper[] = "paper";
constexpr char kPage[] = "page";
constexpr char kFoldType[] = "fold-type";
constexpr char kDeviceStatus[] = "device-status";
constexpr char kCustomArea[] = "is-custom-area";
constexpr char kCustomGamma[] = "is-custom-gamma";
constexpr char kMultiOutput[] = "is-multiout";
constexpr char kMultiOutputType[] = "multiout-type";
constexpr char kMultiOutputDropRed[] = "is-rid-multiout-red";
constexpr char kSplit[] = "is-split";
constexpr char kScanMode[] = "scan-mode";
constexpr char kScanCount[] = "scan-count";
constexpr char kDoubleFeed[] = "double-feed";
constexpr char kUltrasonic[] = "is-ultrosonic";
constexpr char kRemoveMoire[] = "is-rid-morr";
constexpr char kRemoveGrid[] = "is-rid-grid";
constexpr char kDirection[] = "direction";
constexpr char kRestore[] = "restore";
constexpr char kAntiNoiseLevel[] = "anti-noise-level";
constexpr char kMargin[] = "margin";

} // namespace optname

#endif // NY_OPTION_NAMES_H
