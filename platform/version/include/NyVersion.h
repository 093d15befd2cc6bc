/* libTavVersion: the client of the version service, behind a flat C
 * interface: the list of versions on offer, the download of an upgrade
 * package, user feedback and usage reports.
 *
 * The service's server is an installation setting: section "version" of
 * first.cfg beside the executable (or of the file that the environment
 * variable TAVVERSION_CONFIG names):
 *   server   base address, https only ("https://updates.example:8443/scan")
 *   ca_file  PEM file of the authorities to trust instead of the system's
 *   timeout  seconds a request may take, and a download may stall (30)
 * Without a server every call that needs one answers
 * NYVERSION_ERR_NOT_CONFIGURED. Peers are always verified (certificate and
 * host name); plain http is refused, also in redirects.
 *
 * Every function returns an NyResult; pointer arguments are checked first
 * (3 for NULL) and out-parameters are written only on success. Texts are
 * NUL-terminated UTF-8. Calls block until the server answered or the
 * timeout passed; a manager may be used by several threads at once. */
#ifndef NYVERSION_H
#define NYVERSION_H

#include "NyBase.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(NYVERSION_BUILDING)
#define NYVERSION_API __attribute__((visibility("default")))
#else
#define NYVERSION_API
#endif

/* ---- Result codes ----
 * Besides 0 and the base codes 1 (failure), 2 (out of memory), 3 (invalid
 * argument), 5 (the server's answer cannot be read), 8 (timeout) and 11
 * (the local file cannot be written): */
#define NYVERSION_ERR_NOT_CONFIGURED 0x5001u /* no server named in the installation */
#define NYVERSION_ERR_CONNECT 0x5002u        /* the server cannot be reached */
#define NYVERSION_ERR_CERTIFICATE 0x5003u    /* the server's certificate is refused */
#define NYVERSION_ERR_REFUSED 0x5004u        /* the server answered with an error status */
#define NYVERSION_ERR_NOT_HTTPS 0x5005u      /* an address that is not https */
#define NYVERSION_ERR_ABORTED 0x5006u        /* the progress callback stopped the transfer */

typedef struct NyVersionMgr__* NyVersionMgr;

/* The server settings in effect; texts are empty when not set. */
typedef struct NyServerConfig
{
    char server[512];
    char caFile[512];
    uint32_t timeoutSeconds;
} NyServerConfig;

/* One entry of a version list; the list belongs to the library until
 * NyVersion_ReleaseVersionList. */
typedef struct NyVersionInfo
{
    const char* version;
    const char* contents; /* release notes; may be empty */
    const char* reserved2;
    const char* packageUrl;
    const char* reserved4;
    const char* packageMd5; /* 32 hexadecimal digits, as the server gives them */
} NyVersionInfo;

/* Called during a download with the total size (0 while unknown) and the
 * bytes received so far: 0 continue, anything else aborts the transfer. */
typedef int32_t (*NyVersion_DownloadCallback)(uint64_t total, uint64_t received, void* param);

NYVERSION_API NyResult NyVersion_CreateMgr(NyVersionMgr* manager);
NYVERSION_API NyResult NyVersion_DestroyMgr(NyVersionMgr manager);
NYVERSION_API NyResult NyVersion_GetServerConfig(NyVersionMgr manager, NyServerConfig* config);

/* The versions of an application and edition on offer, newest first. An
 * empty list is a success with count 0 and a NULL list. */
NYVERSION_API NyResult NyVersion_GetVersionList(NyVersionMgr manager, const char* appId,
                                                const char* oemId, NyVersionInfo** list,
                                                uint32_t* count);
/* The drivers on offer for a device model. */
NYVERSION_API NyResult NyVersion_GetDriverVersionList(NyVersionMgr manager, const char* model,
                                                      NyVersionInfo** list, uint32_t* count);
/* listed: 1 when the serial number is on the server's block list, else 0. */
NYVERSION_API NyResult NyVersion_BlackListCheck(NyVersionMgr manager, const char* serial,
                                                int32_t* listed);
/* Frees what a list call gave; a NULL list with count 0 is accepted. */
NYVERSION_API NyResult NyVersion_ReleaseVersionList(NyVersionInfo* list, uint32_t count);

/* Writes the package at url (https) to path: into a temporary file beside
 * it, renamed over path only when the transfer is complete, removed
 * otherwise. callback may be NULL. */
NYVERSION_API NyResult NyVersion_HttpDownload(NyVersionMgr manager, const char* url,
                                              const char* path, NyVersion_DownloadCallback callback,
                                              void* param);

/* The installed version, for every application and edition the version of
 * this library's release; needs no server. */
NYVERSION_API NyResult NyVersion_GetCurrVersion(const char* appId, const char* oemId, char* buffer,
                                                uint32_t size);
/* result < 0 when a is older than b, 0 when equal, > 0 when newer: dotted
 * numbers compared part by part (missing parts count as 0, other parts by
 * text); an empty version is older than any other. Needs no server. */
NYVERSION_API NyResult NyVersion_CompareVersion(const char* a, const char* b, int32_t* result);

/* ---- Reports: one JSON post each ---- */
NYVERSION_API NyResult NyVersion_PostCrashInfo(NyVersionMgr manager, const char* appId,
                                               const char* oemId, const char* kind,
                                               const char* dumpPath, const char* address);
NYVERSION_API NyResult NyVersion_PostUserFeedback(NyVersionMgr manager, const char* appId,
                                                  const char* oemId, const char* kind,
                                                  const char* text, const char* contact);
NYVERSION_API NyResult NyVersion_PostDeviceOpenInfo(NyVersionMgr manager, const char* appId,
                                                    const char* oemId, const char* model,
                                                    const char* serial);
NYVERSION_API NyResult NyVersion_PostDeviceCloseInfo(NyVersionMgr manager, const char* appId,
                                                     const char* oemId, const char* model,
                                                     const char* serial);
NYVERSION_API NyResult NyVersion_PostDeviceScanCountInfo(NyVersionMgr manager, const char* appId,
                                                         const char* oemId, const char* model,
                                                         const char* serial, uint32_t count);
NYVERSION_API NyResult NyVersion_PostDeviceClearRollerInfo(NyVersionMgr manager, const char* appId,
                                                           const char* oemId, const char* model,
                                                           const char* serial);
/* "Histroy" is the name that the service's users bind. */
NYVERSION_API NyResult NyVersion_PostDeviceHistroyCountInfo(NyVersionMgr manager, const char* appId,
                                                            const char* oemId, const char* model,
                                                            const char* serial, uint32_t count);
NYVERSION_API NyResult NyVersion_PostDeviceRollerCountInfo(NyVersionMgr manager, const char* appId,
                                                           const char* oemId, const char* model,
                                                           const char* serial, uint32_t count);
NYVERSION_API NyResult NyVersion_PostUserOpenInfo(NyVersionMgr manager, const char* appId,
                                                  const char* oemId);
NYVERSION_API NyResult NyVersion_PostUserCloseInfo(NyVersionMgr manager, const char* appId,
                                                   const char* oemId);
NYVERSION_API NyResult NyVersion_PostUserLoginInfo(NyVersionMgr manager, const char* appId,
                                                   const char* oemId);
NYVERSION_API NyResult NyVersion_PostUserLogoutInfo(NyVersionMgr manager, const char* appId,
                                                    const char* oemId);
NYVERSION_API NyResult NyVersion_PostDevicePaperJamInfo(NyVersionMgr manager, const char* appId,
                                                        const char* oemId, const char* model,
                                                        const char* serial);
NYVERSION_API NyResult NyVersion_PostDeviceLockInfo(NyVersionMgr manager, const char* appId,
                                                    const char* oemId, const char* model,
                                                    const char* serial, int32_t locked);

#ifdef __cplusplus
}
#endif

#endif /* NYVERSION_H */
