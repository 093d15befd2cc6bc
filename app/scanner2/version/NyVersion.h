/* What the application relies on of the version-service library
 * libTavVersion, which is loaded at run time: its types and the signatures
 * of its 24 entry points. */
#ifndef NYVERSION_H
#define NYVERSION_H

#include "NyBase.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An opaque handle made by NyVersion_CreateMgr and passed as the first argument of most entry
   points. Its struct is never defined here. */
typedef struct NyVersionMgr__* NyVersionMgr;
/* Incomplete in this header, so only pointers to it can be passed on. */
typedef struct NyServerConfig NyServerConfig;

/* One entry of a version list; the list belongs to the library until
 * NyVersion_ReleaseVersionList. */
typedef struct NyVersionInfo
{
    const char* version;
    const char* contents;
    /* reserved2 and reserved4 keep their places in the layout. The order and count of all six
       pointers must match the library's struct. */
    const char* reserved2;
    const char* packageUrl;
    const char* reserved4;
    const char* packageMd5;
} NyVersionInfo;

/* 0 continue, 1 abort the transfer. */
typedef int32_t (*NyVersion_DownloadCallback)(uint64_t total, uint64_t received, void* param);

/* Each type is the signature of one exported function, and an address found at run time is cast to
   it. Nothing checks that the library really has this signature. */
typedef NyResult (*NyVersion_CreateMgrFunc)(NyVersionMgr* manager);
typedef NyResult (*NyVersion_DestroyMgrFunc)(NyVersionMgr manager);
typedef NyResult (*NyVersion_GetServerConfigFunc)(NyVersionMgr manager, NyServerConfig* config);
/* The list and its length come back through the last two out-parameters. */
typedef NyResult (*NyVersion_GetVersionListFunc)(NyVersionMgr manager, const char* appId,
                                                 const char* oemId, NyVersionInfo** list,
                                                 uint32_t* count);
typedef NyResult (*NyVersion_GetDriverVersionListFunc)(NyVersionMgr manager, const char* text,
                                                       NyVersionInfo** list, uint32_t* count);
typedef NyResult (*NyVersion_BlackListCheckFunc)(NyVersionMgr manager, const char* text,
                                                 int32_t* result);
/* These types are named by argument shape only: a manager followed by five strings. Text4 and
   Text2 follow the same pattern with four and two strings. */
typedef NyResult (*NyVersion_Text5Func)(NyVersionMgr manager, const char* a, const char* b,
                                        const char* c, const char* d, const char* e);
typedef NyResult (*NyVersion_HttpDownloadFunc)(NyVersionMgr manager, const char* url,
                                               const char* path,
                                               NyVersion_DownloadCallback callback, void* param);
/* Release, current-version lookup and comparison take no manager. */
typedef NyResult (*NyVersion_ReleaseVersionListFunc)(NyVersionInfo* list, uint32_t count);
/* The current version is written into the caller's buffer, whose capacity is given by size. */
typedef NyResult (*NyVersion_GetCurrVersionFunc)(const char* appId, const char* oemId, char* buffer,
                                                 uint32_t size);
/* The comparison outcome comes back through the int32_t pointer, not through the NyResult. */
typedef NyResult (*NyVersion_CompareVersionFunc)(const char* a, const char* b, int32_t* result);
typedef NyResult (*NyVersion_Text4Func)(NyVersionMgr manager, const char* a, const char* b,
                                        const char* c, const char* d);
/* The four-string form with a trailing unsigned or signed number. */
typedef NyResult (*NyVersion_Text4UIntFunc)(NyVersionMgr manager, const char* a, const char* b,
                                            const char* c, const char* d, uint32_t value);
typedef NyResult (*NyVersion_Text4IntFunc)(NyVersionMgr manager, const char* a, const char* b,
                                           const char* c, const char* d, int32_t value);
typedef NyResult (*NyVersion_Text2Func)(NyVersionMgr manager, const char* a, const char* b);

#ifdef __cplusplus
}
#endif

#endif
