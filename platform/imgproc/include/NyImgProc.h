/* libTavImgProc: adjusting, binarizing, checking and cropping pages, and
 * turning pages into searchable documents (OCR), behind a flat C interface.
 *
 * Every function returns an NyResult; pointer arguments are checked first
 * (3 for NULL) and out-parameters are written only on success. Images passed
 * in stay the caller's; images returned are the caller's to destroy with
 * NyBase_DestroyImage. Functions work on whole images (regions of interest
 * are not looked at) in picture order, whatever the rows' origin.
 *
 * All functions may be called from any number of threads at once. An OCR
 * manager is used by one thread at a time; recognition takes seconds a page,
 * so callers run it away from their GUI thread. */
#ifndef NYIMGPROC_H
#define NYIMGPROC_H

#include "NyBase.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(NYIMGPROC_BUILDING)
#define NYIMGPROC_API __attribute__((visibility("default")))
#else
#define NYIMGPROC_API
#endif

/* ---- Result codes ----
 * Besides 0 and the base codes 2 (out of memory), 3 (invalid argument) and
 * 4 (access denied), and the image-file library's write codes for documents: */
#define NYIMGPROC_ERR_PROCESS 0x3001u /* image type not handled, or no page found */
#define NYIMGPROC_ERR_OCRINIT 0x3002u /* OCR engine or its language data missing */
#define NYIMGPROC_ERR_OCR 0x3003u     /* nothing queued, or recognition failed */

/* ---- Colour adjustment ----
 * brightness -255..255 is added, contrast -127..127 stretches (above 0) or
 * flattens (below 0) the levels around the middle grey, gamma 0.01..5.00
 * lightens the middle tones above 1 and darkens them below; all through one
 * lookup table that every colour channel passes. dst has src's size and type
 * and may be src itself. 0, 0, 1.0 leaves every pixel as it was; bilevel
 * pages are copied unchanged and alpha is kept. Values out of range: 3. */
NYIMGPROC_API NyResult NyImgProc_ImageAdjustColors(NyImage src, NyImage dst, int32_t brightness,
                                                   int32_t contrast, float gamma);

/* ---- Binarization ----
 * Sauvola's local threshold: a pixel is black when its grey level is below
 * m * (1 + k * (s / range - 1)), with m and s the mean and standard deviation
 * of the window x window pixels around it.
 *   method  4 (Sauvola; the only method)
 *   range   dynamic range of the standard deviation, 1..255 (120)
 *   window  side of the window in pixels, odd, 3..255 (51)
 *   k       k in hundredths, 1..100 (41: 0.41)
 * dst has src's size and type and may be src itself; every pixel becomes
 * black or white in that type (alpha kept). Bilevel pages are copied
 * unchanged. Another method: NYIMGPROC_ERR_PROCESS; values out of range: 3. */
#define NYIMGPROC_BINARIZE_SAUVOLA 4u
NYIMGPROC_API NyResult NyImgProc_ImageBinarization(NyImage src, NyImage dst, NyUInt method,
                                                   NyUInt range, NyUInt window, NyUInt k);

/* ---- Blank-page check ----
 * *blank is 1 when the page carries nothing but paper, noise (specks, faint
 * show-through) and the scanner's border (the dark backing around the sheet
 * and the sheet's edge), else 0. content, when given, receives the box of
 * the marks found (all zero for a blank page). */
NYIMGPROC_API NyResult NyImgProc_ImageBlankCheck(NyImage image, NyRect* content, NyUInt* blank);

/* ---- Auto-crop, deskew and fill ----
 * The page is the light sheet on the scanner's darker backing.
 *   deskew     turns the page so that its text lines and edges are level
 *   crop       cuts the picture to the page, indent pixels inside its edge
 *   fillBlank  paints what lies outside the page (backing, and the corners a
 *              turn uncovers) with the page's background or the default colour
 * 32 bytes. */
typedef struct NyImgProcAutoCropParam
{
    NyUInt convex;       /* 1: fill outside the page's convex outline;
                            0: outside the page's own outline (torn corners too) */
    NyUInt autoColor;    /* 1: fill with the page's background; 0: the default colour */
    double threshold;    /* 0..255: how much lighter than the backing the page is (40) */
    NyUInt noise;        /* 2..80: marks up to this size in pixels are not page (8) */
    NyUInt indent;       /* 0..20: pixels cut inside the page's edge when cropping (5) */
    NyUInt defaultColor; /* NYIMGPROC_FILL_WHITE (0) or NYIMGPROC_FILL_BLACK (1) */
    NyUInt smooth;       /* 1: interpolated turn (grey and colour); 0: nearest pixel */
} NyImgProcAutoCropParam;

#define NYIMGPROC_FILL_WHITE 0u
#define NYIMGPROC_FILL_BLACK 1u

/* width, height and type are the source's (3 when they are not); origin is
 * the row order of the result (0: the source's). *dst is a new image with
 * the source's type and resolution; it is set to NULL on failure (the one
 * out-parameter written then), and the source is never changed. Nothing but
 * backing in the picture while crop or fill is asked: NYIMGPROC_ERR_PROCESS.
 * A picture whose edge is as light as its paper shows no backing: it is
 * taken as the page itself. */
NYIMGPROC_API NyResult NyImgProc_ImageAutoCrop(NyImage src, NyUInt crop, NyUInt deskew,
                                               NyUInt fillBlank,
                                               const NyImgProcAutoCropParam* param, NyUInt width,
                                               NyUInt height, NyUInt type, NyUInt origin,
                                               NyImage* dst);

/* ---- OCR ----
 * Recognises English and simplified Chinese. The documents are a PDF (the
 * page image with an invisible text layer) or an OFD (the page image with
 * transparent text at the words' places), so both can be searched and their
 * text copied. A document replaces its target atomically, and only when all
 * of it was written. */
typedef struct NyOCRMgr__* NyOCRMgr;

/* mode 0 reads pages as they lie; mode 1 also finds each page's orientation
 * first, so pages scanned sideways or upside down are read as well. */
#define NYIMGPROC_OCR_UPRIGHT 0u
#define NYIMGPROC_OCR_ORIENT 1u
NYIMGPROC_API NyResult NyImgProc_CreateOCRMgr(NyUInt mode, NyOCRMgr* mgr);
NYIMGPROC_API NyResult NyImgProc_DestroyOCRMgr(NyOCRMgr mgr);

/* One page into one document. fmtType: 0 by the name's suffix (pdf, ofd),
 * or NYIMGFMT_TYPE_PDF (6) / NYIMGFMT_TYPE_OFD (8); another suffix: 3. */
NYIMGPROC_API NyResult NyImgProc_ImageOCRToFile(NyOCRMgr mgr, NyImage image, NyUInt fmtType,
                                                const NyChar* fileName);

/* Queues a copy of the page; the caller keeps (and destroys) its image. */
NYIMGPROC_API NyResult NyImgProc_AddToImageOCRList(NyOCRMgr mgr, NyImage image);

/* The queued pages from first (from 0), count of them (0: all the rest),
 * into one document; the queue stays as it is. Nothing queued in that range:
 * nothing is written and NYIMGPROC_ERR_OCR is returned. */
NYIMGPROC_API NyResult NyImgProc_ImageListOCRToFile(NyOCRMgr mgr, NyUInt fmtType,
                                                    const NyChar* fileName, NyUInt first,
                                                    NyUInt count);

#ifdef __cplusplus
}
#endif

#endif /* NYIMGPROC_H */
