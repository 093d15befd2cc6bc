// Threads for work that may outlive whoever asked for it, such as a page
// read that nobody waits for any more: the work ends on its own, with state
// it owns. Each thread is joined once its work has ended; those still
// running when the application goes are joined then, before the libraries
// they use are torn down under them.
#ifndef NY_DETACHED_WORK_H
#define NY_DETACHED_WORK_H

#include <functional>

void startDetachedWork(std::function<void()> work);

#endif
