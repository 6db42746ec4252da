// Critical-section style wrappers over a POSIX mutex, for code written against that
// vocabulary. Each call does nothing for a null mutex; sections are recursive.
#pragma once

#include <pthread.h>

void InitializeCriticalSection(pthread_mutex_t* mutex);
void EnterCriticalSection(pthread_mutex_t* mutex);
// 1 if the lock was taken, else 0.
int TryEnterCriticalSection(pthread_mutex_t* mutex);
void LeaveCriticalSection(pthread_mutex_t* mutex);
void DeleteCriticalSection(pthread_mutex_t* mutex);
