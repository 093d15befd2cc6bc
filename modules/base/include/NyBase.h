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
/* 1, 8, 24 or 32 for the types 1..6; 3 for any other type */
NYBASE_API NyResult NyBase_GetImageTypeBits(NyUInt type, NyUInt* bits);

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
/* INI files read whole on every call and rewritten through a temporary file
 * on every change (through to the target of a symbolic link); comments,
 * blank lines and lines above the first section are written back as read.
 * Lookups take the first matching section and key. A change gives 3 for a
 * section, key or value that holds a line break, or a key that holds '=' or
 * starts with '[' or ';': such texts would write other entries. */
NYBASE_API NyResult NyBase_GetProfileString(const NyChar* fileName, const NyChar* section,
                                            const NyChar* key, const NyChar* defaultValue,
                                            NyChar* value, NyUInt capacity);
NYBASE_API NyResult NyBase_GetProfileInt(const NyChar* fileName, const NyChar* section,
                                         const NyChar* key, int32_t defaultValue, int32_t* value);
NYBASE_API NyResult NyBase_SetProfileString(const NyChar* fileName, const NyChar* section,
                                            const NyChar* key, const NyChar* value);
NYBASE_API NyResult NyBase_SetProfileInt(const NyChar* fileName, const NyChar* section,
                                         const NyChar* key, int32_t value);
NYBASE_API NyResult NyBase_SearchProfileConfig(const NyChar* fileName, const NyChar* section,
                                               const NyChar* key);
NYBASE_API NyResult NyBase_RemoveProfileConfig(const NyChar* fileName, const NyChar* section,
                                               const NyChar* key);
NYBASE_API NyResult NyBase_RemoveProfileSection(const NyChar* fileName, const NyChar* section);
NYBASE_API NyResult NyBase_RenameProfileSection(const NyChar* fileName, const NyChar* oldSection,
                                                const NyChar* newSection);

/* ---- Paths, files and platform utilities ---- */
/* Text results go to caller buffers: 3 for a NULL buffer or capacity 0, 1
 * when the text and its NUL do not fit (nothing written). Directory results
 * end in '/'. */
typedef struct NyDll__* NyDll;

typedef struct NyTimeInfo
{
    uint16_t year;
    uint16_t month;     /* 1..12 */
    uint16_t day;       /* 1..31 */
    uint16_t dayOfWeek; /* 0 Sunday .. 6 Saturday */
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
} NyTimeInfo;

NYBASE_API NyResult NyBase_GetConfigPath(NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_GetLogFilePath(NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_GetTmpPath(NyChar* path, NyUInt capacity);
/* suffix without its dot; NULL or empty for none */
NYBASE_API NyResult NyBase_GetTmpFileName(const NyChar* suffix, NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_GetDocumentsPath(NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_GetCurrentDir(NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_SetCurrentDir(const NyChar* path);
/* address NULL: the executable; else the loaded file that contains it */
NYBASE_API NyResult NyBase_GetModuleName(const void* address, NyChar* path, NyUInt capacity);
NYBASE_API NyResult NyBase_GetProcessName(NyChar* name, NyUInt capacity);
NYBASE_API NyResult NyBase_GetUuid(NyChar* uuid, NyUInt capacity); /* needs 37 bytes */

NYBASE_API NyResult NyBase_GetFilePath(const NyChar* path, NyChar* dir, NyUInt capacity);
NYBASE_API NyResult NyBase_GetFileName(const NyChar* path, NyChar* name, NyUInt capacity);
NYBASE_API NyResult NyBase_GetFileSuffix(const NyChar* path, NyChar* suffix, NyUInt capacity);
NYBASE_API NyResult NyBase_GetFilePrefix(const NyChar* path, NyChar* prefix, NyUInt capacity);
NYBASE_API NyResult NyBase_StandardiseFileName(const NyChar* path, NyChar* result,
                                               NyUInt capacity);

NYBASE_API NyResult NyBase_CreateDir(const NyChar* path);
NYBASE_API NyResult NyBase_DeleteDir(const NyChar* path);
NYBASE_API NyResult NyBase_DeleteFile(const NyChar* path);

NYBASE_API NyResult NyBase_CreateDll(const NyChar* fileName, NyDll* dll);
NYBASE_API NyResult NyBase_DestroyDll(NyDll dll);
NYBASE_API NyResult NyBase_GetDllProcAddress(NyDll dll, const NyChar* symbol, NyPointer* address);

NYBASE_API NyResult NyBase_GetLocalTime(NyTimeInfo* time);
/* nanoseconds of the monotonic clock */
NYBASE_API NyResult NyBase_GetTickCount(uint64_t* tick);
NYBASE_API NyResult NyBase_GetIntervalSeconds(uint64_t beginTick, uint64_t endTick,
                                              double* seconds);

/* Crash reports and named pipes do not exist on this platform: these give 6
 * (3 for a NULL argument) and do nothing. */
typedef void (*NyCrashFunc)(NyPointer crashAddress, NyPointer param);
typedef struct NyNamedPipeServer__* NyNamedPipeServer;
typedef struct NyNamedPipeClient__* NyNamedPipeClient;

NYBASE_API NyResult NyBase_RegisterCrashFunc(NyCrashFunc func, NyPointer param);
NYBASE_API NyResult NyBase_MakeCrashFile(const NyChar* fileName);
NYBASE_API NyResult NyBase_OpenNamedPipeServer(const NyChar* name, NyNamedPipeServer* server);
NYBASE_API NyResult NyBase_CloseNamedPipeServer(NyNamedPipeServer server);
NYBASE_API NyResult NyBase_NamedPipeServerRead(NyNamedPipeServer server, NyByte* data,
                                               NyUInt size);
NYBASE_API NyResult NyBase_NamedPipeServerWrite(NyNamedPipeServer server, const NyByte* data,
                                                NyUInt size);
NYBASE_API NyResult NyBase_NamedPipeServerStop(NyNamedPipeServer server);
NYBASE_API NyResult NyBase_OpenNamedPipeClient(const NyChar* name, NyNamedPipeClient* client);
NYBASE_API NyResult NyBase_CloseNamedPipeClient(NyNamedPipeClient client);
NYBASE_API NyResult NyBase_NamedPipeClientRead(NyNamedPipeClient client, NyByte* data,
                                               NyUInt size);
NYBASE_API NyResult NyBase_NamedPipeClientWrite(NyNamedPipeClient client, const NyByte* data,
                                                NyUInt size);
NYBASE_API NyResult NyBase_NamedPipeClientStop(NyNamedPipeClient client);

/* ---- Diagnostic logger, log file and console ---- */
#define NYBASE_INFOTYPE_FATAL 1u
#define NYBASE_INFOTYPE_ERROR 2u
#define NYBASE_INFOTYPE_WARNING 4u
#define NYBASE_INFOTYPE_DESC 8u
#define NYBASE_INFOTYPE_DEBUG 16u

typedef struct NyLog__* NyLog;
typedef struct NyConsole__* NyConsole;

/* One line to the process-wide logger, configured by section "info" of
 * config.ini; the message is cut at 1023 bytes. */
NYBASE_API NyResult NyBase_WriteInfo(NyUInt type, const NyChar* format, ...)
    __attribute__((format(printf, 2, 3)));
NYBASE_API NyResult NyBase_EnableInfo(void);
NYBASE_API NyResult NyBase_DisableInfo(void);

NYBASE_API NyResult NyBase_OpenLog(const NyChar* fileName, NyLog* log);
NYBASE_API NyResult NyBase_CloseLog(NyLog log);
NYBASE_API NyResult NyBase_GetLogFileSize(NyLog log, uint64_t* size);
NYBASE_API NyResult NyBase_WriteLog(NyLog log, const NyChar* text);

NYBASE_API NyResult NyBase_OpenConsole(NyConsole* console);
NYBASE_API NyResult NyBase_CloseConsole(NyConsole console);
NYBASE_API NyResult NyBase_WriteConsole(NyConsole console, const NyChar* text);

/* ---- Threads, locks, events and message pump ---- */
typedef struct NyThread__* NyThread;
typedef struct NyLock__* NyLock;
typedef struct NyEvent__* NyEvent;
typedef struct NyMsgPump__* NyMsgPump;

typedef void (*NyThreadFunc)(NyThread thread, NyPointer param);

/* 12 bytes: id at 0, data at 4. Id 0 is the pump's exit marker. The pump
 * copies the record and never touches what data points to. */
#pragma pack(push, 4)
typedef struct NyMsg
{
    NyUInt id;
    NyPointer data;
} NyMsg;
#pragma pack(pop)

typedef void (*NyMsgPumpFunc)(NyMsgPump pump, const NyMsg* msg, NyPointer param);

NYBASE_API NyResult NyBase_OpenThread(NyThreadFunc func, NyPointer param, NyThread* thread);
/* Joins the thread, then frees the handle. */
NYBASE_API NyResult NyBase_CloseThread(NyThread thread);

/* Not recursive. */
NYBASE_API NyResult NyBase_CreateLock(NyLock* lock);
NYBASE_API NyResult NyBase_DestroyLock(NyLock lock);
NYBASE_API NyResult NyBase_EnterLock(NyLock lock);
NYBASE_API NyResult NyBase_LeaveLock(NyLock lock);

NYBASE_API NyResult NyBase_CreateEvent(NyUInt manualReset, NyUInt initialState, NyEvent* event);
NYBASE_API NyResult NyBase_DestroyEvent(NyEvent event);
NYBASE_API NyResult NyBase_SetEvent(NyEvent event);
NYBASE_API NyResult NyBase_ResetEvent(NyEvent event);
NYBASE_API NyResult NyBase_WaitEvent(NyEvent event);
/* 8 when the time passes with the event clear */
NYBASE_API NyResult NyBase_WaitEventTimeout(NyEvent event, NyUInt milliseconds);

NYBASE_API NyResult NyBase_CreateMsgPump(NyMsgPump* pump);
NYBASE_API NyResult NyBase_DestroyMsgPump(NyMsgPump pump);
NYBASE_API NyResult NyBase_PostPumpMessage(NyMsgPump pump, const NyMsg* msg);
NYBASE_API NyResult NyBase_ExitMsgPump(NyMsgPump pump);
/* Dispatches in posting order until the exit marker, then gives 0. */
NYBASE_API NyResult NyBase_RunMsgPump(NyMsgPump pump, NyMsgPumpFunc func, NyPointer param);

/* ---- Buffers and codecs ---- */
typedef struct NyBuffer__* NyBuffer;

NYBASE_API NyResult NyBase_CreateBuffer(uint64_t size, NyBuffer* buffer);
/* an owned copy of the bytes */
NYBASE_API NyResult NyBase_CreateBufferFromData(const NyByte* data, uint64_t size,
                                                NyBuffer* buffer);
/* wraps the caller's bytes, which the caller keeps alive and frees */
NYBASE_API NyResult NyBase_CreateBufferWithData(NyByte* data, uint64_t size, NyBuffer* buffer);
NYBASE_API NyResult NyBase_CloneBuffer(NyBuffer buffer, NyBuffer* clone);
NYBASE_API NyResult NyBase_DestroyBuffer(NyBuffer buffer);
NYBASE_API NyResult NyBase_GetBufferData(NyBuffer buffer, NyByte** data);
NYBASE_API NyResult NyBase_GetBufferSize(NyBuffer buffer, uint64_t* size);

/* No NUL is written. A NULL text or data buffer asks for the length only. */
NYBASE_API NyResult NyBase_Base64Encode(const NyByte* data, NyUInt size, NyChar* text,
                                        NyUInt* length);
NYBASE_API NyResult NyBase_Base64Decode(const NyChar* text, NyUInt length, NyByte* data,
                                        NyUInt* size);

/* A DES variant in electronic code book, in place; length a multiple of 8.
 * Kept for callers that name it: it protects no secret. */
NYBASE_API NyResult NyBase_DesEncrypt(NyByte* data, NyUInt length, const NyByte* key);
NYBASE_API NyResult NyBase_DesDecrypt(NyByte* data, NyUInt length, const NyByte* key);

/* digest: 16 bytes */
NYBASE_API NyResult NyBase_MakeMd5(const NyByte* data, NyUInt size, NyByte* digest);

#ifdef __cplusplus
}
#endif

#endif /* NYBASE_H */
