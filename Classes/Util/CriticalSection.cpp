// Critical-section wrappers: a recursive pthread mutex behind each call.
#include "Util/CriticalSection.h"

// Forwards each call to its pthread function on a mutex that must be initialised before use, set
// up as recursive so that a holding thread can enter again and must leave once per entry.
void InitializeCriticalSection(pthread_mutex_t* mutex) {
    if (!mutex) return;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(pthread_mutex_t* mutex) {
    if (mutex) pthread_mutex_lock(mutex);
}

int TryEnterCriticalSection(pthread_mutex_t* mutex) {
    if (!mutex) return 0;
    // A mutex held by another thread gives 0 at once, without waiting.
    return pthread_mutex_trylock(mutex) == 0 ? 1 : 0;
}

void LeaveCriticalSection(pthread_mutex_t* mutex) {
    if (mutex) pthread_mutex_unlock(mutex);
}

void DeleteCriticalSection(pthread_mutex_t* mutex) {
    if (mutex) pthread_mutex_destroy(mutex);
}
