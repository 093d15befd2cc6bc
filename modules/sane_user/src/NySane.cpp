// The exported functions: argument checks, then the objects behind the
// handles do the work.
#include "NySane.h"

#include "NySaneImpl.h"
#include "c_api_guard.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

// Rejects a null buffer or zero maxLen, then needs room for the name and its NUL: "abc" needs
// maxLen 4, and with maxLen 3 it fails and nothing is written.
NyResult copyName(const std::string& name, NyChar* buffer, NyUInt maxLen)
{
    if (buffer == nullptr || maxLen == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (name.size() + 1 > maxLen) {
        return NYBASE_ERR_FAIL;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return NYBASE_ERR_OK;
}

// A handle is the address of its Impl object; these casts undo the ones made where the Create and
// Open functions hand the object out.
NySaneManagerImpl& implOf(NySaneManager manager)
{
    return *reinterpret_cast<NySaneManagerImpl*>(manager);
}

NySaneSourceImpl& implOf(NySaneSource source)
{
    return *reinterpret_cast<NySaneSourceImpl*>(source);
}

NySaneDeviceImpl& implOf(NySaneDevice device)
{
    return *reinterpret_cast<NySaneDeviceImpl*>(device);
}

// The guard and the argument check that every entry point on a handle
// shares: a null handle, or a null among the required out-pointers, is an
// invalid argument; otherwise body gets the object behind the handle.
template <typename Handle, typename Body>
NyResult forward(Handle handle, std::initializer_list<const void*> required, Body&& body)
{
    // An empty required list checks only the handle; std::find over the list catches any null
    // out-pointer before body runs, so bodies may dereference those pointers freely.
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (handle == nullptr ||
            std::find(required.begin(), required.end(), nullptr) != required.end()) {
            return NYBASE_ERR_INVALIDARG;
        }
        return body(implOf(handle));
    });
}

} // namespace

NyResult NySane_CreateManager(NySaneManager* manager)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        // The nothrow form turns a failed allocation into NYBASE_ERR_OUTOFMEMORY instead of an
        // exception.
        auto* created = new (std::nothrow) NySaneManagerImpl;
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        const NyResult result = created->Create();
        // A failed Create deletes the half-built manager and passes its result on, leaving
        // *manager unwritten.
        if (result != NYBASE_ERR_OK) {
            delete created;
            return result;
        }
        *manager = reinterpret_cast<NySaneManager>(created);
        return NYBASE_ERR_OK;
    });
}

NyResult NySane_DestroyManager(NySaneManager manager)
{
    return forward(manager, {}, [&](NySaneManagerImpl& m) -> NyResult {
        // Destruction is refused while sources are open, since each source reaches back to its
        // manager through manager().
        if (m.hasOpenSources()) {
            return NYBASE_ERR_FAIL;
        }
        delete &m;
        return NYBASE_ERR_OK;
    });
}

NyResult NySane_GetSourceCount(NySaneManager manager, NyUInt* count)
{
    return forward(manager, {count}, [&](NySaneManagerImpl& m) -> NyResult {
        *count = static_cast<NyUInt>(m.backends().size());
        return NYBASE_ERR_OK;
    });
}

NyResult NySane_GetSourceNameWithIndex(NySaneManager manager, NyUInt index, NyChar* name,
                                       NyUInt maxLen)
{
    // The name buffer is not in the required list: the index is checked first, and copyName then
    // answers an invalid argument for a null buffer.
    return forward(manager, {}, [&](NySaneManagerImpl& m) -> NyResult {
        const std::vector<BackendEntry>& backends = m.backends();
        if (index >= backends.size()) {
            return NYBASE_ERR_INVALIDARG;
        }
        return copyName(backends[index].name, name, maxLen);
    });
}

NyResult NySane_OpenSource(NySaneManager manager, NyUInt index, NySaneSource* source)
{
    return forward(manager, {source}, [&](NySaneManagerImpl& m) -> NyResult {
        NySaneSourceImpl* opened = nullptr;
        const NyResult result = m.OpenSource(index, &opened);
        // The out-pointer is written only on success, as the interface promises.
        if (result == NYBASE_ERR_OK) {
            *source = reinterpret_cast<NySaneSource>(opened);
        }
        return result;
    });
}

NyResult NySane_OpenDefaultSource(NySaneManager manager, NySaneSource* source)
{
    // The default source is index 0; NySane_OpenSource does all the checks, so an empty backend
    // list fails there.
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return NySane_OpenSource(manager, 0, source); });
}

NyResult NySane_OpenSelectedSource(NySaneManager manager, QWidget* parent, NySaneSource* source)
{
    return forward(manager, {source}, [&](NySaneManagerImpl& m) -> NyResult {
        NySaneSourceImpl* opened = nullptr;
        // The selection goes through the manager, which owns the source it opens and hands back.
        const NyResult result = m.OpenSelectedSource(parent, &opened);
        if (result == NYBASE_ERR_OK) {
            *source = reinterpret_cast<NySaneSource>(opened);
        }
        return result;
    });
}

NyResult NySane_CloseSource(NySaneSource source)
{
    // The manager owns its sources, so closing goes through it rather than deleting the object
    // here.
    return forward(source, {},
                   [&](NySaneSourceImpl& s) -> NyResult { return s.manager()->CloseSource(&s); });
}

NyResult NySane_GetSourceName(NySaneSource source, NyChar* name, NyUInt maxLen)
{
    return forward(source, {}, [&](NySaneSourceImpl& s) -> NyResult {
        return copyName(s.name(), name, maxLen);
    });
}

NyResult NySane_GetDeviceCount(NySaneSource source, NyUInt* count)
{
    // count is required, so GetDeviceCount always gets a writable pointer.
    return forward(source, {count},
                   [&](NySaneSourceImpl& s) -> NyResult { return s.GetDeviceCount(count); });
}

NyResult NySane_GetDeviceNameWithIndex(NySaneSource source, NyUInt index, NyChar* name,
                                       NyUInt maxLen)
{
    return forward(source, {}, [&](NySaneSourceImpl& s) -> NyResult {
        return s.GetDeviceName(index, name, maxLen);
    });
}

NyResult NySane_OpenDevice(NySaneSource source, NyUInt index, NySaneDevice* device, NyChar* errInfo,
                           NyUInt errInfoLen)
{
    return forward(source, {device}, [&](NySaneSourceImpl& s) -> NyResult {
        NySaneDeviceImpl* opened = nullptr;
        // errInfo and errInfoLen are handed on unchecked, for OpenDevice to fill.
        const NyResult result = s.OpenDevice(index, &opened, errInfo, errInfoLen);
        if (result == NYBASE_ERR_OK) {
            *device = opened->handle();
        }
        return result;
    });
}

NyResult NySane_OpenSelectedDevice(NySaneSource source, QWidget*, NySaneDevice* device)
{
    return forward(source, {device}, [&](NySaneSourceImpl& s) -> NyResult {
        NySaneDeviceImpl* opened = nullptr;
        const NyResult result = s.OpenSelectedDevice(&opened);
        if (result == NYBASE_ERR_OK) {
            *device = opened->handle();
        }
        return result;
    });
}

NyResult NySane_CloseDevice(NySaneDevice device)
{
    // The source owns its devices, so closing is routed to the source that opened this one.
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.source()->CloseDevice(&d); });
}

NyResult NySane_GetDeviceName(NySaneDevice device, NyChar* name, NyUInt maxLen)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult {
        return copyName(d.name(), name, maxLen);
    });
}

NyResult NySane_GetDeviceCustomInfo(NySaneDevice device, NySaneDeviceCustomInfo* info)
{
    return forward(device, {info},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.GetCustomInfo(info); });
}

NyResult NySane_ShowDeviceSettingDlg(NySaneDevice device, QWidget* parent)
{
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.ShowSettingDialog(parent); });
}

NyResult NySane_Login(NySaneDevice device, const NyChar* user, const NyChar* password)
{
    // user and password are checked inside Login, which answers an invalid argument for either
    // being null or too long.
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.Login(user, password); });
}

NyResult NySane_Logout(NySaneDevice device)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult { return d.Logout(); });
}

NyResult NySane_ClearRollerCount(NySaneDevice device)
{
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.ClearRollerCount(); });
}

NyResult NySane_GetDeviceRollerLife(NySaneDevice device, int* rollerLife)
{
    return forward(device, {rollerLife},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.GetRollerLife(rollerLife); });
}

NyResult NySane_GetDriverLog(NySaneDevice device, const NyChar* fileName)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult {
        // The driver-log and device-log functions differ only in the private option number they
        // pass.
        return d.GetLog(OPT_ID_DRIVER_LOG, fileName);
    });
}

NyResult NySane_ClearDriverLog(NySaneDevice device)
{
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.ClearLog(OPT_ID_DRIVER_LOG); });
}

NyResult NySane_GetDeviceLog(NySaneDevice device, const NyChar* fileName)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult {
        return d.GetLog(OPT_ID_DEVICE_LOG, fileName);
    });
}

NyResult NySane_ClearDeviceLog(NySaneDevice device)
{
    return forward(device, {},
                   [&](NySaneDeviceImpl& d) -> NyResult { return d.ClearLog(OPT_ID_DEVICE_LOG); });
}

NyResult NySane_GetDeviceRunStatus(NySaneDevice device, int* status, NyChar* text, NyUInt maxLen)
{
    // Only status is required; text may be null, and GetRunStatus then skips the text.
    return forward(device, {status}, [&](NySaneDeviceImpl& d) -> NyResult {
        return d.GetRunStatus(status, text, maxLen);
    });
}

NyResult NySane_CheckDeviceOnline(NySaneDevice device)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult { return d.CheckOnline(); });
}

NyResult NySane_StartDevice(NySaneDevice device, QWidget* parent, NySane_DeviceEventFunc eventFunc,
                            NyPointer eventParam, NySane_DeviceImageFunc imageFunc,
                            NyPointer imageParam)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult {
        // The last argument selects a normal run here and a single scan in
        // NySane_StartDeviceWithSingleScan.
        return d.Start(parent, eventFunc, eventParam, imageFunc, imageParam, false);
    });
}

NyResult NySane_StartDeviceWithSingleScan(NySaneDevice device, QWidget* parent,
                                          NySane_DeviceEventFunc eventFunc, NyPointer eventParam,
                                          NySane_DeviceImageFunc imageFunc, NyPointer imageParam)
{
    return forward(device, {}, [&](NySaneDeviceImpl& d) -> NyResult {
        return d.Start(parent, eventFunc, eventParam, imageFunc, imageParam, true);
    });
}
