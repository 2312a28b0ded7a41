// A script object held where the collector does not look (a test fixture lives on the C++ heap):
// pinned while held, so a global that a test takes aside is still alive when the test puts it back.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

template <class T>
class KeptScriptObject
{
public:
    KeptScriptObject() = default;
    explicit KeptScriptObject(T* object) { *this = object; }
    ~KeptScriptObject() { Release(); }
    KeptScriptObject(const KeptScriptObject&) = delete;
    KeptScriptObject& operator=(const KeptScriptObject&) = delete;

    KeptScriptObject& operator=(T* object)
    {
        Release();
        m_Object = object;
        // An interface pointer reaches its object through the cast.
        if (ScriptObject* target = dynamic_cast<ScriptObject*>(object))
            m_Handle = ScriptRuntime::GCHandleNew(target, true);
        return *this;
    }
    operator T*() const { return m_Object; }

private:
    void Release()
    {
        if (m_Handle != 0)
            ScriptRuntime::GCHandleFree(m_Handle);
        m_Handle = 0;
        m_Object = nullptr;
    }

    T* m_Object = nullptr;
    ScriptGCHandle m_Handle = 0;
};
