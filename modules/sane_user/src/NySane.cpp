// The exported functions: argument checks, then the objects behind the
// handles do the work.
#include "NySane.h"

#include "NySaneImpl.h"
#include "c_api_guard.h"

#include <cstring>
#include <new>

namespace {

NySaneManagerImpl* managerOf(NySaneManager manager)
{
    return reinterpret_cast<NySaneManagerImpl*>(manager);
}

NySaneSourceImpl* sourceOf(NySaneSource source)
{
    return reinterpret_cast<NySaneSourceImpl*>(source);
}

NySaneDeviceImpl* deviceOf(NySaneDevice device)
{
    return reinterpret_cast<NySaneDeviceImpl*>(device);
}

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

} // namespace

NyResult NySane_CreateManager(NySaneManager* manager)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        auto* created = new (std::nothrow) NySaneManagerImpl;
        if (created == nullptr) {
            return NYBASE_ERR_OUTOFMEMORY;
        }
        const NyResult result = created->Create();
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
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        if (managerOf(manager)->hasOpenSources()) {
            return NYBASE_ERR_FAIL;
        }
        delete managerOf(manager);
        return NYBASE_ERR_OK;
    });
}

NyResult NySane_GetSourceCount(NySaneManager manager, NyUInt* count)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr || count == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        *count = static_cast<NyUInt>(managerOf(manager)->backends().size());
        return NYBASE_ERR_OK;
    });
}

NyResult NySane_GetSourceNameWithIndex(NySaneManager manager, NyUInt index, NyChar* name,
                                       NyUInt maxLen)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        const std::vector<BackendEntry>& backends = managerOf(manager)->backends();
        if (index >= backends.size()) {
            return NYBASE_ERR_INVALIDARG;
        }
        return copyName(backends[index].name, name, maxLen);
    });
}

NyResult NySane_OpenSource(NySaneManager manager, NyUInt index, NySaneSource* source)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr || source == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        NySaneSourceImpl* opened = nullptr;
        const NyResult result = managerOf(manager)->OpenSource(index, &opened);
        if (result == NYBASE_ERR_OK) {
            *source = reinterpret_cast<NySaneSource>(opened);
        }
        return result;
    });
}

NyResult NySane_OpenDefaultSource(NySaneManager manager, NySaneSource* source)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return NySane_OpenSource(manager, 0, source); });
}

NyResult NySane_OpenSelectedSource(NySaneManager manager, QWidget* parent, NySaneSource* source)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (manager == nullptr || source == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        NySaneSourceImpl* opened = nullptr;
        const NyResult result = managerOf(manager)->OpenSelectedSource(parent, &opened);
        if (result == NYBASE_ERR_OK) {
            *source = reinterpret_cast<NySaneSource>(opened);
        }
        return result;
    });
}

NyResult NySane_CloseSource(NySaneSource source)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return sourceOf(source)->manager()->CloseSource(sourceOf(source));
    });
}

NyResult NySane_GetSourceName(NySaneSource source, NyChar* name, NyUInt maxLen)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return copyName(sourceOf(source)->name(), name, maxLen);
    });
}

NyResult NySane_GetDeviceCount(NySaneSource source, NyUInt* count)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr || count == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return sourceOf(source)->GetDeviceCount(count);
    });
}

NyResult NySane_GetDeviceNameWithIndex(NySaneSource source, NyUInt index, NyChar* name,
                                       NyUInt maxLen)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return sourceOf(source)->GetDeviceName(index, name, maxLen);
    });
}

NyResult NySane_OpenDevice(NySaneSource source, NyUInt index, NySaneDevice* device, NyChar* errInfo,
                           NyUInt errInfoLen)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr || device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        NySaneDeviceImpl* opened = nullptr;
        const NyResult result = sourceOf(source)->OpenDevice(index, &opened, errInfo, errInfoLen);
        if (result == NYBASE_ERR_OK) {
            *device = opened->handle();
        }
        return result;
    });
}

NyResult NySane_OpenSelectedDevice(NySaneSource source, QWidget*, NySaneDevice* device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (source == nullptr || device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        NySaneDeviceImpl* opened = nullptr;
        const NyResult result = sourceOf(source)->OpenSelectedDevice(&opened);
        if (result == NYBASE_ERR_OK) {
            *device = opened->handle();
        }
        return result;
    });
}

NyResult NySane_CloseDevice(NySaneDevice device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->source()->CloseDevice(deviceOf(device));
    });
}

NyResult NySane_GetDeviceName(NySaneDevice device, NyChar* name, NyUInt maxLen)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return copyName(deviceOf(device)->name(), name, maxLen);
    });
}

NyResult NySane_GetDeviceCustomInfo(NySaneDevice device, NySaneDeviceCustomInfo* info)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr || info == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->GetCustomInfo(info);
    });
}

NyResult NySane_ShowDeviceSettingDlg(NySaneDevice device, QWidget* parent)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->ShowSettingDialog(parent);
    });
}

NyResult NySane_Login(NySaneDevice device, const NyChar* user, const NyChar* password)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->Login(user, password);
    });
}

NyResult NySane_Logout(NySaneDevice device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->Logout();
    });
}

NyResult NySane_ClearRollerCount(NySaneDevice device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->ClearRollerCount();
    });
}

NyResult NySane_GetDeviceRollerLife(NySaneDevice device, int* rollerLife)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr || rollerLife == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->GetRollerLife(rollerLife);
    });
}

NyResult NySane_GetDriverLog(NySaneDevice device, const NyChar* fileName)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->GetLog(OPT_ID_DRIVER_LOG, fileName);
    });
}

NyResult NySane_ClearDriverLog(NySaneDevice device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->ClearLog(OPT_ID_DRIVER_LOG);
    });
}

NyResult NySane_GetDeviceLog(NySaneDevice device, const NyChar* fileName)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->GetLog(OPT_ID_DEVICE_LOG, fileName);
    });
}

NyResult NySane_ClearDeviceLog(NySaneDevice device)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->ClearLog(OPT_ID_DEVICE_LOG);
    });
}

NyResult NySane_StartDevice(NySaneDevice device, QWidget* parent, NySane_DeviceEventFunc eventFunc,
                            NyPointer eventParam, NySane_DeviceImageFunc imageFunc,
                            NyPointer imageParam)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->Start(parent, eventFunc, eventParam, imageFunc, imageParam, false);
    });
}

NyResult NySane_StartDeviceWithSingleScan(NySaneDevice device, QWidget* parent,
                                          NySane_DeviceEventFunc eventFunc, NyPointer eventParam,
                                          NySane_DeviceImageFunc imageFunc, NyPointer imageParam)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        if (device == nullptr) {
            return NYBASE_ERR_INVALIDARG;
        }
        return deviceOf(device)->Start(parent, eventFunc, eventParam, imageFunc, imageParam, true);
    });
}
