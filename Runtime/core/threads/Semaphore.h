// A counting semaphore over the platform's kernel semaphore: created with count 0,
// Signal adds one and wakes a waiter, WaitForSignal blocks until the count is positive.
#pragma once

#include <semaphore.h>

class Semaphore
{
public:
    Semaphore() = default;
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Create();
    void Destroy();
    void Signal();
    void WaitForSignal();

private:
    sem_t m_Semaphore{};
    bool m_Created = false;
};
