// Types that cross between the SANE access library and the device settings
// library: the table of a loaded backend's entry points, the backend-private
// option numbers, statuses and actions, and the UI outcome and notify hooks.
#ifndef SANE_UI_TYPES_H
#define SANE_UI_TYPES_H

#include <sane/sane.h>

#include <cstddef>
#include <functional>
#include <string>

// Entry points of one loaded backend, in the fixed slot order 0..14. Slots 10
// and 12 are never resolved and stay null.
//
// The backend-private action 100 and statuses 257 and 0xDE09 lie outside the
// SANE_Action and SANE_Status enumerations, and holding them in those types is
// undefined in C++. So control_option takes its action, and get_parameters,
// start and read answer their status, as a plain SANE_Int, which strstatus
// takes back; the calling convention is the same 32-bit integer.
typedef struct _sane_api
{
    SANE_Status (*get_devices)(const SANE_Device*** deviceList, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle handle, SANE_Int option);
    SANE_Status (*control_option)(SANE_Handle handle, SANE_Int option, SANE_Int action, void* value,
                                  SANE_Int* info);
    SANE_Int (*get_parameters)(SANE_Handle handle, SANE_Parameters* params);
    SANE_Int (*start)(SANE_Handle handle);
    SANE_Int (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
    SANE_Status (*set_io_mode)(SANE_Handle handle, SANE_Bool nonBlocking);
    void (*reserved10)(void);
    SANE_String_Const (*strstatus)(SANE_Int status);
    void (*reserved12)(void);
    SANE_Status (*init)(SANE_Int* versionCode, SANE_Auth_Callback authorize);
    void (*exit)(void);
} SANEAPI;

enum
{
    SANEAPI_SLOT_COUNT = 15
};

// Reads an option's driver default into the value buffer, laid out as a GET.
enum
{
    SANE_ACTION_GET_DEFAULT_VALUE = 100
};

// Backend-private statuses.
enum
{
    // start (and possibly get_parameters) of a sheet the device fed doubled.
    DOUBLE_FEED_STATUS = 0xDE09,
    // The device ended the run by itself; the progress dialog treats it like
    // a normal end.
    DEVICE_STOPPED_STATUS = 257
};

// Backend-private option numbers.
enum
{
    OPT_ID_HISTORY_COUNT = 0x8849,
    OPT_ID_DRIVER_VERSION = 0x884A,
    OPT_ID_INFO_884B = 0x884B,
    OPT_ID_INFO_884C = 0x884C,
    OPT_ID_INFO_884D = 0x884D,
    OPT_ID_INFO_884E = 0x884E,
    OPT_ID_INFO_884F = 0x884F,
    OPT_ID_INFO_8850 = 0x8850,
    OPT_ID_INFO_8852 = 0x8852,
    OPT_ID_PRODUCT_ID = 0x8853,
    OPT_ID_DEVICE_MODEL = 0x8855,
    OPT_ID_SERIAL_NUMBER = 0x8856,
    OPT_ID_FIRMWARE_NUMBER = 0x8857,
    OPT_ID_IP = 0x8858,
    OPT_ID_INFO_8859 = 0x8859,
    OPT_ID_GAMMA_TABLE = 0x885A,
    OPT_ID_ROLLER_LIFE = 0x885B,
    OPT_ID_INITIAL_STARTUP_TIME = 0x8866,
    OPT_ID_LOGIN = 0x9900,
    OPT_ID_LOGOUT = 0x9901,
    OPT_ID_ROLLER_COUNT = 0x9902,
    OPT_ID_DRIVER_LOG = 0x9903,
    OPT_ID_DEVICE_LOG = 0x9904
};

// Sizes of the private values.
enum
{
    PRIVATE_TEXT_SIZE = 256,    // text GETs, login, logout and log blocks
    LOGIN_PASSWORD_OFFSET = 32, // password inside the login block
    LOGIN_FIELD_SIZE = 32,      // user name and password with their NUL
    GAMMA_TABLE_SIZE = 1312     // tone-curve block of OPT_ID_GAMMA_TABLE
};

// Outcomes that the settings library reports.
enum ui_result
{
    UI_RESULT_CLOSE_NORMAL = 1,
    UI_RESULT_CLOSE_CANCEL = 2,
    UI_RESULT_START_SCAN = 3,
    UI_RESULT_CLOSE_SETTING = 4
};

// Events passed to a ui_notify_func.
enum
{
    NOTIFY_SCAN_WORKING = 8,
    NOTIFY_IMAGE_RECEIVED = 10,
    NOTIFY_SCAN_FINISHED = 12
};

typedef std::function<void(ui_result)> ui_result_func;
// (event, data, code)
typedef std::function<void(int, void*, int)> ui_notify_func;

// One device offered by the device-choice dialog.
struct _dev_que_ui
{
    int id = 0;               // 1-based position in the backend's device list
    std::string name;         // SANE device name, as opened
    std::string serialNumber; // OPT_ID_SERIAL_NUMBER text
};

static_assert(sizeof(SANEAPI) == SANEAPI_SLOT_COUNT * sizeof(void*),
              "the entry-point table is 15 pointer slots");
static_assert(offsetof(SANEAPI, control_option) == 4 * sizeof(void*), "slot 4");
static_assert(offsetof(SANEAPI, set_io_mode) == 9 * sizeof(void*), "slot 9");
static_assert(offsetof(SANEAPI, strstatus) == 11 * sizeof(void*), "slot 11");
static_assert(offsetof(SANEAPI, init) == 13 * sizeof(void*), "slot 13");
static_assert(offsetof(SANEAPI, exit) == 14 * sizeof(void*), "slot 14");
static_assert(sizeof(SANE_Int) == 4 && sizeof(SANE_Word) == 4, "option words are 32-bit");
static_assert(sizeof(ui_result) == sizeof(int), "ui_result travels as an int");

#endif
