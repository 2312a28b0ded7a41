// Identity of the calling thread and of the main thread. The main thread id is
// recorded at program load and again by the engine's start-up, on that thread.
#pragma once

#include <pthread.h>

using ThreadID = pthread_t;

ThreadID GetCurrentThreadID();
void RecordMainThreadID();
bool IsMainThread();
