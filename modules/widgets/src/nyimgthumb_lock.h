// Holds a base-library lock for the life of a scope.
#ifndef NY_NYIMGTHUMB_LOCK_H
#define NY_NYIMGTHUMB_LOCK_H

#include "NyBase.h"

class ThumbLockGuard
{
public:
    explicit ThumbLockGuard(NyLock lock) : m_lock(lock) { NyBase_EnterLock(m_lock); }
    ~ThumbLockGuard() { NyBase_LeaveLock(m_lock); }
    ThumbLockGuard(const ThumbLockGuard&) = delete;
    ThumbLockGuard& operator=(const ThumbLockGuard&) = delete;

private:
    NyLock m_lock;
};

#endif
