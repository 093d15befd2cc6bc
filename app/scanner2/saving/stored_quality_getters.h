// The output-quality getters that the save-as and export dialogs offer: each
// reads the stored settings at the call.
#ifndef NY_STORED_QUALITY_GETTERS_H
#define NY_STORED_QUALITY_GETTERS_H

#include "output_quality.h"

class StoredQualityGetters
{
public:
    int getJpegQuality() const { return readOutputQuality().jpegQuality; }
    int getTiffCompressionBW() const { return readOutputQuality().tiffCompressionBW; }
    int getTiffCompression() const { return readOutputQuality().tiffCompressionColor; }
    int getTiffQuality() const { return readOutputQuality().tiffQuality; }
};

#endif
