/* libTavImgFmt: reading and writing image files behind a flat C interface.
 *
 * File names are UTF-8 (the local 8-bit encoding of this platform is UTF-8
 * as well). Every function returns an NyResult; pointer arguments are checked
 * first (3 for NULL) and out-parameters are written only on success. Images
 * returned are the caller's to destroy with NyBase_DestroyImage; images passed
 * in stay the caller's. Every write replaces its target atomically: the old
 * file stays as it was when the write fails.
 *
 * All functions may be called from any number of threads at once; one handle
 * may be shared between threads as well, its calls are serialised (but
 * NyImgFmt_StopImageReader, which is made to end another thread's call). */
#ifndef NYIMGFMT_H
#define NYIMGFMT_H

#include "NyBase.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(NYIMGFMT_BUILDING)
#define NYIMGFMT_API __attribute__((visibility("default")))
#else
#define NYIMGFMT_API
#endif

/* ---- Result codes ----
 * Besides 0 and the base codes 2 (out of memory), 3 (invalid argument),
 * 4 (access denied), 9 (file does not exist) and 11 (damaged file data): */
#define NYIMGFMT_ERR_FORMAT 0x2001u      /* a codec failed for another reason */
#define NYIMGFMT_ERR_UNSUPPORTED 0x2002u /* format, or variant of it, not handled */
#define NYIMGFMT_ERR_PAGE 0x2003u        /* page number beyond the last page */
#define NYIMGFMT_ERR_TOOLARGE 0x2004u    /* picture larger than the library accepts */
#define NYIMGFMT_ERR_WRITE 0x2005u       /* writing failed: disk full or I/O error */
#define NYIMGFMT_ERR_READ 0x2006u        /* reading failed: I/O error or not a file */
#define NYIMGFMT_ERR_STATE 0x2007u       /* writer already failed or holds no page */
#define NYIMGFMT_ERR_STOPPED 0x2008u     /* the reader was stopped (NyImgFmt_StopImageReader) */

/* ---- Format types ----
 * As a result, 0 is "not supported". Types 5, 7 and 8 name formats whose
 * files store no resolution of their own. As an argument, 0 means "by the
 * file name's suffix" for writers and "by the content" for readers. */
#define NYIMGFMT_TYPE_UNSUPPORTED 0u
#define NYIMGFMT_TYPE_BMP 1u  /* bmp */
#define NYIMGFMT_TYPE_JPEG 2u /* jpg, jpeg */
#define NYIMGFMT_TYPE_PNG 3u  /* png */
#define NYIMGFMT_TYPE_TIFF 4u /* tif, tiff */
#define NYIMGFMT_TYPE_PNM 5u  /* pbm, pgm, ppm */
#define NYIMGFMT_TYPE_PDF 6u  /* pdf */
#define NYIMGFMT_TYPE_GIF 7u  /* gif */
#define NYIMGFMT_TYPE_OFD 8u  /* ofd */

/* TIFF Compression tag values that the writers take. */
#define NYIMGFMT_TIFF_NONE 1u
#define NYIMGFMT_TIFF_CCITT_G4 4u /* bilevel pages only; others fall back to LZW */
#define NYIMGFMT_TIFF_LZW 5u
#define NYIMGFMT_TIFF_JPEG 7u /* gray and colour pages only; others fall back to LZW */

/* ---- Records ---- */

/* NULL stands for the defaults: JPEG quality 85, LZW, TIFF JPEG quality 85. */
typedef struct NyImgFmtSaveInfo
{
    NyUInt jpegQuality;     /* 0..100 */
    NyUInt tiffCompression; /* NYIMGFMT_TIFF_* */
    NyUInt tiffJpegQuality; /* 0..100 */
} NyImgFmtSaveInfo;

/* 20 bytes; facts of the page that was loaded or measured. */
typedef struct NyImgFmtLoadInfo
{
    NyUInt width;
    NyUInt height;
    NyUInt type; /* NYBASE_IMGTYPE_* of the page as the file holds it */
    NyUInt xDpi; /* 96 when the file stores none */
    NyUInt yDpi;
} NyImgFmtLoadInfo;

/* Directory entries of one TIFF page, as stored. */
typedef struct NyImgFmtTiffLoadInfo
{
    NyUInt width;
    NyUInt height;
    uint16_t bitsPerSample;
    uint16_t samplesPerPixel;
    uint16_t compression; /* byte 12: TIFF Compression tag */
    uint16_t photometric;
    uint16_t resolutionUnit; /* 1 none, 2 inch, 3 centimetre */
    uint16_t reserved;
    float xResolution;
    float yResolution;
} NyImgFmtTiffLoadInfo;

/* 20 bytes. */
typedef struct NyImgFmtTiffSaveInfo
{
    NyUInt compression;      /* NYIMGFMT_TIFF_* */
    NyUInt jpegQuality;      /* 0..100 */
    uint16_t resolutionUnit; /* 2 inch, 3 centimetre */
    uint16_t reserved;
    float xResolution;
    float yResolution;
} NyImgFmtTiffSaveInfo;

/* Logical screen of an animated GIF; frames larger than it are refused. */
typedef struct NyImgFmtGifSaveInfo
{
    NyUInt width;
    NyUInt height;
} NyImgFmtGifSaveInfo;

/* Transparent-colour argument of NyImgFmt_SaveImageToGifWriter: none. */
#define NYIMGFMT_GIF_NO_TRANSPARENCY 0xFFFFFFFFu

typedef struct NyImgFmtReader__* NyImgFmtReader;
typedef struct NyImgFmtWriter__* NyImgFmtWriter;
typedef struct NyImgFmtEncodedPage__* NyImgFmtEncodedPage;
typedef struct NyImgFmtTiffReader__* NyImgFmtTiffReader;
typedef struct NyImgFmtTiffWriter__* NyImgFmtTiffWriter;
typedef struct NyImgFmtGifWriter__* NyImgFmtGifWriter;

/* ---- Format detection ---- */
/* By the suffix alone, case-insensitive; 0 for an unknown suffix. */
NYIMGFMT_API NyResult NyImgFmt_GetImgFmtTypeFromFileName(const NyChar* fileName, NyUInt* type);
/* By the file's first bytes, whatever its suffix; 0 when no format matches. */
NYIMGFMT_API NyResult NyImgFmt_GetImgFmtType(const NyChar* fileName, NyUInt* type);

/* ---- Reading ----
 * imageType: NYBASE_IMGTYPE_* to convert to, or 0 for the page's own type
 * (bilevel pages are type 1, gray 2, colour RGB or BGR, with alpha RGBA).
 * origin: 0 for the file's own row order, or NYBASE_IMGORIGIN_*. An image
 * out-pointer of NULL measures the page without decoding it; loadInfo, when
 * given, receives the page's facts either way. */
NYIMGFMT_API NyResult NyImgFmt_OpenImageReader(const NyChar* fileName, NyUInt fmtType,
                                               NyImgFmtReader* reader);
NYIMGFMT_API NyResult NyImgFmt_CloseImageReader(NyImgFmtReader reader);
NYIMGFMT_API NyResult NyImgFmt_GetImagePageCount(NyImgFmtReader reader, NyUInt* count);
NYIMGFMT_API NyResult NyImgFmt_LoadImageFromReader(NyImgFmtReader reader, NyUInt page,
                                                   NyImgFmtLoadInfo* loadInfo, NyUInt imageType,
                                                   NyUInt origin, NyImage* image);
/* As NyImgFmt_LoadImageFromReader, decoded as small as NyImgFmt_LoadReducedImage
 * makes a page. */
NYIMGFMT_API NyResult NyImgFmt_LoadReducedImageFromReader(NyImgFmtReader reader, NyUInt page,
                                                          NyUInt minSide,
                                                          NyImgFmtLoadInfo* loadInfo,
                                                          NyUInt imageType, NyUInt origin,
                                                          NyImage* image);
/* For the owner of a read that nobody waits for any more, from any thread.
 * A PDF reader ends at once what its renderer process reads or draws for
 * another thread's load, with that process: the load returns
 * NYIMGFMT_ERR_STOPPED unless its page was ready before, and later loads
 * return it too. Readers of the other formats, whose pages take bounded
 * time, go on as before. The reader is still closed with
 * NyImgFmt_CloseImageReader, after the load has returned. */
NYIMGFMT_API NyResult NyImgFmt_StopImageReader(NyImgFmtReader reader);
/* The first page of a file. */
NYIMGFMT_API NyResult NyImgFmt_LoadImage(const NyChar* fileName, NyUInt fmtType,
                                         NyImgFmtLoadInfo* loadInfo, NyUInt imageType,
                                         NyUInt origin, NyImage* image);
/* The first page for a preview: decoded as small as the format makes it
 * cheaply while its longer side keeps at least minSide pixels (JPEG, also
 * inside OFD, by DCT scaling to 1/2, 1/4 or 1/8; PDF rendered at that size;
 * other formats at full size), for the caller to scale down the rest of the
 * way. minSide 0 gives the full page. loadInfo receives the page's own facts,
 * its full size among them; the image keeps the page's resolution. */
NYIMGFMT_API NyResult NyImgFmt_LoadReducedImage(const NyChar* fileName, NyUInt fmtType,
                                                NyUInt minSide, NyImgFmtLoadInfo* loadInfo,
                                                NyUInt imageType, NyUInt origin, NyImage* image);

/* ---- Writing one image ----
 * fmtType 0 chooses the format by the suffix, 4 writes TIFF whatever the
 * suffix. The region of interest is written. What the format cannot hold is
 * converted: alpha is dropped for JPEG, PGM and PPM, a bilevel page becomes
 * gray for JPEG, PBM thresholds at gray level 128, GIF keeps at most 256
 * colours. */
NYIMGFMT_API NyResult NyImgFmt_SaveImage(NyImage image, NyUInt fmtType,
                                         const NyImgFmtSaveInfo* saveInfo, const NyChar* fileName);

/* ---- Multi-page files (tif, pdf, ofd) ----
 * The file takes the target's place when the writer is closed. */
NYIMGFMT_API NyResult NyImgFmt_OpenImageWriter(const NyChar* fileName, NyUInt fmtType,
                                               NyImgFmtWriter* writer);
NYIMGFMT_API NyResult NyImgFmt_SaveImageToWriter(NyImgFmtWriter writer, NyImage image,
                                                 const NyImgFmtSaveInfo* saveInfo);
NYIMGFMT_API NyResult NyImgFmt_CloseImageWriter(NyImgFmtWriter writer);
/* A page for a multi-page file of fmtType (as NyImgFmt_OpenImageWriter takes
 * it), encoded on any thread so that several pages are encoded at once; a
 * writer of that format takes it with NyImgFmt_SaveEncodedPageToWriter, in
 * the order the pages are to have. NYIMGFMT_ERR_UNSUPPORTED for formats
 * whose writer encodes its pages itself (all but pdf). The page stays the
 * caller's either way; NyImgFmt_DestroyEncodedPage frees it. */
NYIMGFMT_API NyResult NyImgFmt_EncodePage(NyUInt fmtType, NyImage image,
                                          const NyImgFmtSaveInfo* saveInfo,
                                          NyImgFmtEncodedPage* page);
NYIMGFMT_API NyResult NyImgFmt_SaveEncodedPageToWriter(NyImgFmtWriter writer,
                                                       NyImgFmtEncodedPage page);
NYIMGFMT_API NyResult NyImgFmt_DestroyEncodedPage(NyImgFmtEncodedPage page);

/* ---- TIFF ---- */
NYIMGFMT_API NyResult NyImgFmt_OpenTiffReader(const NyChar* fileName, NyImgFmtTiffReader* reader);
NYIMGFMT_API NyResult NyImgFmt_CloseTiffReader(NyImgFmtTiffReader reader);
/* As NyImgFmt_LoadImageFromReader, with the page's TIFF entries in loadInfo. */
NYIMGFMT_API NyResult NyImgFmt_LoadImageFromTiffReader(NyImgFmtTiffReader reader, NyUInt page,
                                                       NyImgFmtTiffLoadInfo* loadInfo,
                                                       NyUInt imageType, NyUInt origin,
                                                       NyImage* image);
NYIMGFMT_API NyResult NyImgFmt_OpenTiffWriter(const NyChar* fileName, NyImgFmtTiffWriter* writer);
NYIMGFMT_API NyResult NyImgFmt_SaveImageToTiffWriter(NyImgFmtTiffWriter writer, NyImage image,
                                                     const NyImgFmtTiffSaveInfo* saveInfo);
NYIMGFMT_API NyResult NyImgFmt_CloseTiffWriter(NyImgFmtTiffWriter writer);

/* ---- Animated GIF ----
 * delayMs: how long the frame shows, in milliseconds (GIF keeps hundredths).
 * transparentColor: 0x00RRGGBB drawn transparent, or
 * NYIMGFMT_GIF_NO_TRANSPARENCY. The animation loops for ever. */
NYIMGFMT_API NyResult NyImgFmt_OpenGifWriter(const NyChar* fileName,
                                             const NyImgFmtGifSaveInfo* saveInfo,
                                             NyImgFmtGifWriter* writer);
NYIMGFMT_API NyResult NyImgFmt_SaveImageToGifWriter(NyImgFmtGifWriter writer, NyUInt delayMs,
                                                    NyUInt transparentColor, NyImage image);
NYIMGFMT_API NyResult NyImgFmt_CloseGifWriter(NyImgFmtGifWriter writer);

#ifdef __cplusplus
}
#endif

#endif /* NYIMGFMT_H */
