/* libTavBase: base services behind a flat C interface.
 *
 * Every function returns an NyResult; out-parameters come last and are written
 * only on success. Handles are owned by the caller and released with the
 * matching Destroy or Close function. */
#ifndef NYBASE_H
#define NYBASE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(NYBASE_BUILDING)
#define NYBASE_API __attribute__((visibility("default")))
#else
#define NYBASE_API
#endif

typedef uint32_t NyResult;
typedef uint32_t NyUInt;
typedef uint8_t NyByte;
typedef char NyChar;
typedef void* NyPointer;

/* ---- Result codes ---- */
#define NYBASE_ERR_OK 0u
#define NYBASE_ERR_FAIL 1u
#define NYBASE_ERR_OUTOFMEMORY 2u
#define NYBASE_ERR_INVALIDARG 3u
#define NYBASE_ERR_ACCESSDENIED 4u
#define NYBASE_ERR_INVALIDDATA 5u
#define NYBASE_ERR_NOTIMPL 6u
#define NYBASE_ERR_TIMEOUT 8u
#define NYBASE_ERR_FILENOTEXIST 9u
#define NYBASE_ERR_LOADLIBRARY 10u
#define NYBASE_ERR_FILEERROR 11u

/* ---- Value records ---- */
typedef struct NyRect
{
    int32_t left, top, right, bottom; /* right and bottom exclusive */
} NyRect;

typedef struct NyRectF
{
    float left, top, right, bottom;
} NyRectF;

typedef struct NyPoint
{
    int32_t x, y;
} NyPoint;

/* ---- Image object ---- */
#define NYBASE_IMGTYPE_BINARY 1u /* 1 bit, MSB first, 1 = white */
#define NYBASE_IMGTYPE_GRAY 2u
#define NYBASE_IMGTYPE_BGR 3u
#define NYBASE_IMGTYPE_RGB 4u
#define NYBASE_IMGTYPE_BGRA 5u
#define NYBASE_IMGTYPE_RGBA 6u

#define NYBASE_IMGORIGIN_TOP 1u
#define NYBASE_IMGORIGIN_BOTTOM 2u

typedef struct NyImage__* NyImage;

typedef struct NyImageInfo
{
    NyUInt width;
    NyUInt height;
    NyUInt type;
    NyUInt widthStep;
    NyUInt origin;
} NyImageInfo;

typedef struct NyImageRoi
{
    NyUInt left, top, right, bottom; /* right and bottom exclusive */
} NyImageRoi;

typedef struct NyImagePixel
{
    NyByte r, g, b, alpha;
} NyImagePixel;

NYBASE_API NyResult NyBase_CreateImage(NyUInt width, NyUInt height, NyUInt type, NyUInt origin,
                                       NyImage* image);
NYBASE_API NyResult NyBase_CreateImageWithData(NyByte* data, const NyImageInfo* info,
                                               NyImage* image);
NYBASE_API NyResult NyBase_DestroyImage(NyImage image);
NYBASE_API NyResult NyBase_GetImageData(NyImage image, NyByte** data);
NYBASE_API NyResult NyBase_GetImageInfo(NyImage image, NyImageInfo* info);
NYBASE_API NyResult NyBase_GetImagePixel(NyImage image, NyUInt x, NyUInt y, NyImagePixel* pixel);
NYBASE_API NyResult NyBase_GetImageROI(NyImage image, NyImageRoi* roi);
NYBASE_API NyResult NyBase_SetImageROI(NyImage image, const NyImageRoi* roi);
NYBASE_API NyResult NyBase_ResetImageROI(NyImage image);
NYBASE_API NyResult NyBase_GetImageDpi(NyImage image, NyUInt* xDpi, NyUInt* yDpi);
NYBASE_API NyResult NyBase_SetImageDpi(NyImage image, NyUInt xDpi, NyUInt yDpi);

/* ---- Image conversion and transforms ---- */
/* All of them work on the regions of interest, in picture coordinates. A type
 * or origin of 0 means "the source's". */
NYBASE_API NyResult NyBase_CopyImage(NyImage src, NyImage dst);
NYBASE_API NyResult NyBase_CloneImage(NyImage src, NyUInt type, NyUInt origin, NyImage* clone);
NYBASE_API NyResult NyBase_CreateImageFromData(NyByte* data, const NyImageInfo* info,
                                               const NyImageRoi* roi, NyUInt type, NyUInt origin,
                                               NyImage* image);

/* dst may be NULL (or the image itself) to work in place. */
NYBASE_API NyResult NyBase_ImageMirror(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageFlip(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageRotate180(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageGrayscale(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ReverseImage(NyImage image, NyImage dst);

/* The quarter turns need a distinct destination whose region has the
 * source region's width and height exchanged. */
NYBASE_API NyResult NyBase_ImageRotateLeft(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageRotateRight(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageRotateLeftMirror(NyImage image, NyImage dst);
NYBASE_API NyResult NyBase_ImageRotateRightMirror(NyImage image, NyImage dst);

/* ---- Profile store ---- */

/* ---- Paths, files and platform utilities ---- */

/* ---- Diagnostic logger, log file and console ---- */

/* ---- Threads, locks, events and message pump ---- */

/* ---- Buffers and codecs ---- */

#ifdef __cplusplus
}
#endif

#endif /* NYBASE_H */
