/*
 * Wraps one loaded backend library and the devices opened through it. Open loads and binds the
 * library itself, while Init accepts one already bound. Either way the members are set only after
 * init succeeded, so a non-null m_library means init has run and the destructor must call exit.
 * Every device query lists the backend's devices afresh, so an index refers to the list as it is
 * at that call. Opened devices are owned in m_devices until CloseDevice closes and destroys them.
 */
#include "NySaneImpl.h"

#include "NyTwainUI.h"
#include "sane_binding.h"

#include <algorithm>
#include <cstring>

namespace {

// A bare file name of this length or longer skips the first load attempt and goes straight to the
// full path.
constexpr size_t kFileNameCapacity = 260;
constexpr size_t kProbeNameCapacity = 256;

std::string bareFileName(const std::string& path)
{
    // "/usr/lib/x/sane/libsane-a.so.1" gives "libsane-a.so.1"; a path with no slash is returned
    // whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies a text with its NUL when it fits; 1 when it does not.
NyResult copyText(const char* text, NyChar* dest, NyUInt capacity)
{
    // With capacity 5, "abcd" (4 characters plus NUL) fits, while "abcde" fails and leaves dest
    // untouched.
    const size_t length = std::strlen(text);
    if (length + 1 > capacity) {
        return NYBASE_ERR_FAIL;
    }
    std::memcpy(dest, text, length + 1);
    return NYBASE_ERR_OK;
}

} // namespace

NySaneSourceImpl::~NySaneSourceImpl()
{
    // Only a source whose init succeeded holds a library, so exit is always paired with an earlier
    // init.
    if (m_library == nullptr) {
        return;
    }
    m_api.exit();
    NyBase_DestroyDll(m_library);
}

NyResult NySaneSourceImpl::Open(const std::string& name, const std::string& libraryPath)
{
    if (name.empty() || libraryPath.empty()) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The loader's search path decides first; the discovered path is the
    // fallback.
    NyDll library = nullptr;
    const std::string fileName = bareFileName(libraryPath);
    NyResult result = NYBASE_ERR_LOADLIBRARY;
    if (fileName.size() < kFileNameCapacity) {
        result = NyBase_CreateDll(fileName.c_str(), &library);
    }
    if (result != NYBASE_ERR_OK) {
        result = NyBase_CreateDll(libraryPath.c_str(), &library);
    }
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    SANEAPI api{};
    // The library is not yet the source's, so every failure from here on must unload it here.
    result = bindEntryPoints(library, name.c_str(), &api);
    if (result != NYBASE_ERR_OK) {
        NyBase_DestroyDll(library);
        return result;
    }
    if (api.init(nullptr, nullptr) != SANE_STATUS_GOOD) {
        NyBase_DestroyDll(library);
        return NYSANE_ERR_FAIL;
    }
    // Assigning only now keeps a failed Open from leaving a library that the destructor would
    // exit.
    m_name = name;
    m_library = library;
    m_api = api;
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::Init(NyDll library, const std::string& name, const SANEAPI& api)
{
    // The table must hold every entry point before init is called through it.
    if (name.empty() || library == nullptr || !hasAllEntryPoints(api)) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (api.init(nullptr, nullptr) != SANE_STATUS_GOOD) {
        return NYSANE_ERR_FAIL;
    }
    m_name = name;
    m_library = library;
    m_api = api;
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::listDevices(std::vector<const char*>& names)
{
    const SANE_Device** list = nullptr;
    // SANE_TRUE asks only for local devices. The returned names belong to the backend and are only
    // copied as pointers here.
    if (m_api.get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD) {
        return NYSANE_ERR_FAIL;
    }
    names.clear();
    // A null list from the backend is treated as no devices.
    for (size_t i = 0; list != nullptr && list[i] != nullptr; ++i) {
        names.push_back(list[i]->name);
    }
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::deviceNameAt(NyUInt index, const char*& name)
{
    std::vector<const char*> names;
    const NyResult result = listDevices(names);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    if (index >= names.size()) {
        return NYBASE_ERR_INVALIDARG;
    }
    // The entry's name may be null; each caller decides what that means.
    name = names[index];
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::GetDeviceCount(NyUInt* count)
{
    std::vector<const char*> names;
    const NyResult result = listDevices(names);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    *count = static_cast<NyUInt>(names.size());
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::GetDeviceName(NyUInt index, NyChar* name, NyUInt maxLen)
{
    if (name == nullptr || maxLen == 0) {
        return NYBASE_ERR_INVALIDARG;
    }
    const char* listed = nullptr;
    const NyResult result = deviceNameAt(index, listed);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    if (listed == nullptr) {
        return NYBASE_ERR_FAIL;
    }
    return copyText(listed, name, maxLen);
}

NySaneDeviceImpl* NySaneSourceImpl::adopt(const char* name, SANE_Handle handle)
{
    auto device = std::make_unique<NySaneDeviceImpl>(this);
    device->Init(name, handle);
    m_devices.push_back(std::move(device));
    return m_devices.back().get();
}

NyResult NySaneSourceImpl::OpenDevice(NyUInt index, NySaneDeviceImpl** device, NyChar* errInfo,
                                      NyUInt errInfoLen)
{
    const char* listed = nullptr;
    const NyResult result = deviceNameAt(index, listed);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    // A nameless entry would open whichever device the backend picks.
    if (listed == nullptr) {
        return NYSANE_ERR_FAIL;
    }
    // The name is copied into an owned string before open, so nothing later depends on the
    // backend's list.
    const std::string name = listed;
    SANE_Handle handle = nullptr;
    const SANE_Status status = m_api.open(name.c_str(), &handle);
    // A good status with a null handle is refused as well, since the device would have nothing to
    // work on.
    if (status != SANE_STATUS_GOOD || handle == nullptr) {
        const char* text = m_api.strstatus(status);
        if (errInfo != nullptr && text != nullptr) {
            // A message that does not fit leaves errInfo as it was; the call still fails with
            // NYSANE_ERR_FAIL.
            copyText(text, errInfo, errInfoLen);
        }
        return NYSANE_ERR_FAIL;
    }
    *device = adopt(name.c_str(), handle);
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::OpenSelectedDevice(NySaneDeviceImpl** device)
{
    // A failed listing offers an empty choice instead of failing outright.
    NyUInt count = 0;
    if (GetDeviceCount(&count) != NYBASE_ERR_OK) {
        count = 0;
    }
    std::vector<_dev_que_ui> offered;
    // Ids start at 1 so that the chooser's -1 can mean no choice; index i - 1 is the list
    // position.
    for (NyUInt i = 1; i <= count; ++i) {
        char name[kProbeNameCapacity] = {};
        GetDeviceName(i - 1, name, sizeof(name));
        SANE_Handle probe = nullptr;
        // Each device is opened briefly to read its serial number and then closed; one that does
        // not open is left out of the offer.
        m_api.open(name, &probe);
        if (probe == nullptr) {
            continue;
        }
        char serial[PRIVATE_TEXT_SIZE] = {};
        DeviceOptions(&m_api, probe).getText(OPT_ID_SERIAL_NUMBER, serial, sizeof(serial));
        _dev_que_ui entry;
        entry.id = static_cast<int>(i);
        entry.name = name;
        entry.serialNumber = serial;
        offered.push_back(std::move(entry));
        m_api.close(probe);
    }

    const int chosen = choose_scanner(offered);
    const auto entry =
        std::find_if(offered.begin(), offered.end(),
                     [chosen](const _dev_que_ui& candidate) { return candidate.id == chosen; });
    if (chosen == -1 || entry == offered.end()) {
        return NYSANE_ERR_FAIL;
    }
    SANE_Handle handle = nullptr;
    // The chosen device is opened again by name, and this handle is the one the device keeps.
    m_api.open(entry->name.c_str(), &handle);
    if (handle == nullptr) {
        return NYSANE_ERR_FAIL;
    }
    *device = adopt(entry->name.c_str(), handle);
    return NYBASE_ERR_OK;
}

NyResult NySaneSourceImpl::CloseDevice(NySaneDeviceImpl* device)
{
    // The run and the SANE handle are closed before the device object is destroyed by the erase.
    device->Close();
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [device](const std::unique_ptr<NySaneDeviceImpl>& candidate) {
                                       return candidate.get() == device;
                                   }),
                    m_devices.end());
    return NYBASE_ERR_OK;
}
