// What Debian's own front end writes for a device: its PNM frame, read
// through SANE's dll meta-backend with the test's SANE_CONFIG_DIR and
// LD_LIBRARY_PATH.
#ifndef SANEUSER_SCANIMAGE_REFERENCE_H
#define SANEUSER_SCANIMAGE_REFERENCE_H

#include "NyBase.h"

#include <string>
#include <vector>

struct Pnm
{
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 1;
    std::vector<NyByte> data;

    // The raster with 8-bit samples: a 16-bit sample (big-endian in PNM)
    // keeps its high byte.
    std::vector<NyByte> eightBitData() const;
};

bool scanimageInstalled();
// Empty when scanimage fails. `environment` is put before the command as
// shell assignments.
std::string runScanimage(const std::string& device, const std::string& arguments,
                         const std::string& environment = std::string());
bool parsePnm(const std::string& bytes, Pnm& pnm);

#endif
