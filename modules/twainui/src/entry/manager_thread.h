// The thread that owns the library's Qt objects: the host's GUI thread when
// the host runs a Qt application, else a UI thread of the library's own.
#ifndef NYTWAINUI_ENTRY_MANAGER_THREAD_H
#define NYTWAINUI_ENTRY_MANAGER_THREAD_H

#include <functional>

class Manager;

// Makes sure Manager exists; starts the UI thread on the first call of a
// process without a Qt application. Once the main thread has called here, the
// UI thread ends when main returns, destroying its Qt objects itself.
void Init();

namespace nytwainui {

// The current Manager, or NULL.
Manager* currentManager();

// Runs work with the current Manager (NULL when there is none) while it cannot
// be deleted. For threads other than Manager's.
void withManager(const std::function<void(Manager*)>& work);

// Deletes Manager when the library joined the host's Qt application, so
// that the next Init builds a new one; an own UI thread keeps its Manager.
void releaseHostManager();

} // namespace nytwainui

#endif
