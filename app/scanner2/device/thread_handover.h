// Tells the thread checker about an order between threads that a blocking
// queued call gives, whose wait is inside Qt where the checker cannot see
// it: what one thread wrote before handOver(token) is seen by the thread
// that calls takeOver(token) after it. Nothing in other builds.
#ifndef NY_THREAD_HANDOVER_H
#define NY_THREAD_HANDOVER_H

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);

inline void handOver(void* token)
{
    __tsan_release(token);
}

inline void takeOver(void* token)
{
    __tsan_acquire(token);
}
#else
inline void handOver(void*) {}
inline void takeOver(void*) {}
#endif

#endif
