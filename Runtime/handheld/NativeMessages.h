// Messages from native code (plug-ins) to scripts: an object name path, a method name and a
// value. Any thread may send; the player loop delivers the whole queue once per frame on the
// main thread, calling the method on every script component of the named object that has it.
// The queue's lock is recursive and held through a delivery pass, so a script that sends while
// being called gets its message delivered in the same pass; other threads wait for the pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/sync/Mutex.h"

struct NativeMessageValue
{
    enum Kind : int32_t
    {
        kInteger = 2,
        kFloat = 3,
        kText = 4,
        kList = 5,
    };

    // Any other kind means no argument.
    int32_t kind = 0;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
    std::vector<NativeMessageValue> list;
};

struct NativeMessage
{
    std::string objectName;
    std::string methodName;
    NativeMessageValue value;
};

class NativeMessageQueue
{
public:
    // The process's queue, made on first use and kept to the end.
    static NativeMessageQueue& Get();

    void Push(size_t count, const NativeMessage* messages);
    void Push(NativeMessage&& message);
    // Main thread, once per frame.
    void Deliver();
    size_t GetCount();

private:
    Mutex m_Mutex;
    std::vector<NativeMessage> m_Messages;
};

// A text message; callable from any thread.
void NativeSendMessage(const char* objectName, const char* methodName, const char* message);
