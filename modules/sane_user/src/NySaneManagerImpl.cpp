/*
 * Builds the list of backends at creation, then owns every source opened from it. Create derives
 * each backend's library path from the machine architecture and the distribution word. OpenSource
 * loads an entry by its index in that list, while OpenSelectedSource lets the source list dialog
 * load and bind a library. Both paths keep the new source in m_sources and hand out a raw pointer
 * to it. CloseSource destroys a source only once it has no open device.
 */
#include "NySaneImpl.h"

#include "NyTwainUI.h"

#include <algorithm>

namespace {

// The source list dialog writes the chosen backend's name here; sizeof tells it the limit.
constexpr size_t kChosenNameCapacity = 256;

} // namespace

NyResult NySaneManagerImpl::Create()
{
    const std::string architecture = machineArchitecture();
    const std::string distribution = distributionWord();
    // Both words are needed to build a library path; an empty command output counts as unknown.
    if (architecture.empty() || distribution.empty()) {
        NyBase_WriteInfo(NYBASE_INFOTYPE_ERROR,
                         "NySaneManagerImpl::Create: architecture or distribution unknown");
        return NYBASE_ERR_FAIL;
    }
    // Finding no backend is not a failure: the list is just empty and every OpenSource index is
    // then rejected.
    m_backends = discoverBackends(backendListFolder(), architecture, distribution);
    return NYBASE_ERR_OK;
}

NySaneSourceImpl* NySaneManagerImpl::adopt(std::unique_ptr<NySaneSourceImpl> source)
{
    m_sources.push_back(std::move(source));
    // The pointer stays valid when m_sources later grows, because only the unique_ptr moves, not
    // the source.
    return m_sources.back().get();
}

NyResult NySaneManagerImpl::OpenSource(size_t index, NySaneSourceImpl** source)
{
    if (index >= m_backends.size()) {
        return NYBASE_ERR_INVALIDARG;
    }
    // If Open fails, opened is destroyed with m_library still null, so its destructor neither
    // exits nor unloads anything.
    auto opened = std::make_unique<NySaneSourceImpl>(this);
    const BackendEntry& backend = m_backends[index];
    const NyResult result = opened->Open(backend.name, backend.libraryPath);
    if (result != NYBASE_ERR_OK) {
        return result;
    }
    *source = adopt(std::move(opened));
    return NYBASE_ERR_OK;
}

NyResult NySaneManagerImpl::OpenSelectedSource(QWidget* parent, NySaneSourceImpl** source)
{
    std::vector<const char*> names;
    std::vector<const char*> paths;
    for (const BackendEntry& backend : m_backends) {
        names.push_back(backend.name.c_str());
        paths.push_back(backend.libraryPath.c_str());
    }
    // The null entries end both arrays for the dialog; the strings point into m_backends and are
    // only used during the call.
    names.push_back(nullptr);
    paths.push_back(nullptr);

    NyDll library = nullptr;
    SANEAPI api{};
    char chosenName[kChosenNameCapacity] = {};
    show_srclist_ui(names.data(), paths.data(), parent, &library, &api, chosenName,
                    sizeof(chosenName));
    // No library means the dialog loaded nothing, for example when it was dismissed.
    if (library == nullptr) {
        return NYSANE_ERR_FAIL;
    }
    auto opened = std::make_unique<NySaneSourceImpl>(this);
    const NyResult result = opened->Init(library, chosenName, api);
    if (result != NYBASE_ERR_OK) {
        // Init leaves the library to its caller on failure, so it is unloaded here; opened's
        // destructor then finds no library.
        NyBase_DestroyDll(library);
        return result;
    }
    *source = adopt(std::move(opened));
    return NYBASE_ERR_OK;
}

NyResult NySaneManagerImpl::CloseSource(NySaneSourceImpl* source)
{
    if (source->hasOpenDevices()) {
        return NYBASE_ERR_FAIL;
    }
    // Erasing destroys the source, which exits and unloads its backend; a pointer not in the list
    // erases nothing and still returns OK.
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [source](const std::unique_ptr<NySaneSourceImpl>& candidate) {
                                       return candidate.get() == source;
                                   }),
                    m_sources.end());
    return NYBASE_ERR_OK;
}
