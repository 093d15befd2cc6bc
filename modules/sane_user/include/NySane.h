/* libTavSaneUser: SANE device access behind a flat function interface.
 *
 * A manager finds the machine's backends, a source is one loaded backend, a
 * device one open scanner. Every function returns an NyResult, answers 3 for
 * a NULL handle or out-pointer before anything else and writes its
 * out-parameters only on success. Handles are owned by the caller and
 * released with the matching Close or Destroy function. */
#ifndef NYSANE_H
#define NYSANE_H

#include "NyBase.h"

#include <stdint.h>

#if defined(NYSANE_BUILDING)
#define NYSANE_API __attribute__((visibility("default")))
#else
#define NYSANE_API
#endif

#ifdef __cplusplus
class QWidget;
extern "C" {
#else
typedef struct QWidget QWidget;
#endif

/* ---- Device result codes ---- */
#define NYSANE_ERR_FAIL 0x4001u          /* a backend, library or UI call failed */
#define NYSANE_ERR_DEVICEOFFLINE 0x4002u /* the device does not answer */
#define NYSANE_IMAGE_KEEP 0x4006u        /* image-callback answer: keep the page */
#define NYSANE_IMAGE_DISCARD 0x4007u     /* image-callback answer: drop it and stop */

/* ---- Device events and page types ---- */
#define NYSANE_EVENT_WORKING 1u
#define NYSANE_EVENT_FINISH 2u
#define NYSANE_IMAGE_TYPE_NORMAL 0u
#define NYSANE_IMAGE_TYPE_DOUBLEFEED 1u

typedef struct NySaneManager__* NySaneManager;
typedef struct NySaneSource__* NySaneSource;
typedef struct NySaneDevice__* NySaneDevice;

/* Identity, versions and counters of a device; texts are NUL-terminated and
 * empty when the device gave none. */
typedef struct NySaneDeviceCustomInfo
{
    int32_t info8852;
    int32_t productId;
    char serialNumber[32];
    char deviceModel[32];
    char firmwareNumber[32];
    char ip[32];
    char info8859[32];
    char driverVersion[32];
    char info884B[128];
    char info884C[64];
    char info884D[128];
    char info884E[32];
    char info884F[256];
    char info8850[256];
    int32_t rollerCount;
    int32_t historyCount;
} NySaneDeviceCustomInfo;

/* Event NYSANE_EVENT_WORKING comes from the scan worker, NYSANE_EVENT_FINISH
 * once per run from the thread that reports the progress dialog's close. */
typedef void (*NySane_DeviceEventFunc)(NySaneDevice device, NyUInt event, NyPointer param);
/* Called on the scan worker for every page; the image wraps the worker's
 * buffer and is destroyed when the call returns. The answer counts only for
 * NYSANE_IMAGE_TYPE_DOUBLEFEED pages. */
typedef NyUInt (*NySane_DeviceImageFunc)(NySaneDevice device, NyImage image, NyUInt type,
                                         NyPointer param);

/* ---- Manager and sources ---- */
NYSANE_API NyResult NySane_CreateManager(NySaneManager* manager);
NYSANE_API NyResult NySane_DestroyManager(NySaneManager manager);
NYSANE_API NyResult NySane_GetSourceCount(NySaneManager manager, NyUInt* count);
NYSANE_API NyResult NySane_GetSourceNameWithIndex(NySaneManager manager, NyUInt index, NyChar* name,
                                                  NyUInt maxLen);
NYSANE_API NyResult NySane_OpenSource(NySaneManager manager, NyUInt index, NySaneSource* source);
NYSANE_API NyResult NySane_OpenDefaultSource(NySaneManager manager, NySaneSource* source);
NYSANE_API NyResult NySane_OpenSelectedSource(NySaneManager manager, QWidget* parent,
                                              NySaneSource* source);
NYSANE_API NyResult NySane_CloseSource(NySaneSource source);
NYSANE_API NyResult NySane_GetSourceName(NySaneSource source, NyChar* name, NyUInt maxLen);

/* ---- Devices ---- */
NYSANE_API NyResult NySane_GetDeviceCount(NySaneSource source, NyUInt* count);
NYSANE_API NyResult NySane_GetDeviceNameWithIndex(NySaneSource source, NyUInt index, NyChar* name,
                                                  NyUInt maxLen);
NYSANE_API NyResult NySane_OpenDevice(NySaneSource source, NyUInt index, NySaneDevice* device,
                                      NyChar* errInfo, NyUInt errInfoLen);
NYSANE_API NyResult NySane_OpenSelectedDevice(NySaneSource source, QWidget* parent,
                                              NySaneDevice* device);
NYSANE_API NyResult NySane_CloseDevice(NySaneDevice device);
NYSANE_API NyResult NySane_GetDeviceName(NySaneDevice device, NyChar* name, NyUInt maxLen);
NYSANE_API NyResult NySane_GetDeviceCustomInfo(NySaneDevice device, NySaneDeviceCustomInfo* info);
NYSANE_API NyResult NySane_ShowDeviceSettingDlg(NySaneDevice device, QWidget* parent);
NYSANE_API NyResult NySane_Login(NySaneDevice device, const NyChar* user, const NyChar* password);
NYSANE_API NyResult NySane_Logout(NySaneDevice device);
NYSANE_API NyResult NySane_ClearRollerCount(NySaneDevice device);
NYSANE_API NyResult NySane_GetDeviceRollerLife(NySaneDevice device, int* rollerLife);
NYSANE_API NyResult NySane_GetDriverLog(NySaneDevice device, const NyChar* fileName);
NYSANE_API NyResult NySane_ClearDriverLog(NySaneDevice device);
NYSANE_API NyResult NySane_GetDeviceLog(NySaneDevice device, const NyChar* fileName);
NYSANE_API NyResult NySane_ClearDeviceLog(NySaneDevice device);

/* ---- Scan runs ---- */
NYSANE_API NyResult NySane_StartDevice(NySaneDevice device, QWidget* parent,
                                       NySane_DeviceEventFunc eventFunc, NyPointer eventParam,
                                       NySane_DeviceImageFunc imageFunc, NyPointer imageParam);
NYSANE_API NyResult NySane_StartDeviceWithSingleScan(NySaneDevice device, QWidget* parent,
                                                     NySane_DeviceEventFunc eventFunc,
                                                     NyPointer eventParam,
                                                     NySane_DeviceImageFunc imageFunc,
                                                     NyPointer imageParam);

/* How the device's last run ended: status 0 for a normal end, else the SANE
 * status that ended it (2 when it was cancelled), with the backend's text of
 * it (empty for 0); 0 before any run. 3 for a NULL status; text may be NULL. */
NYSANE_API NyResult NySane_GetDeviceRunStatus(NySaneDevice device, int* status, NyChar* text,
                                              NyUInt maxLen);
/* 0 when the device answers, NYSANE_ERR_DEVICEOFFLINE when it does not (a
 * lost or switched-off device). */
NYSANE_API NyResult NySane_CheckDeviceOnline(NySaneDevice device);

#ifdef __cplusplus
}
#endif

#endif
