// The callbacks the framework keeps in its events and lists, the list they are kept in, and an
// event's removal and raising. Script code over Platform/ScriptRuntime.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

// A callback the framework keeps in its events: a C++ body, the object it acts on and one
// captured value. Two callbacks are equal when the three are (the same operation on the same
// object), which is what removal and duplicate checks compare.
class CvCallback : public ScriptObject
{
    SCRIPT_CLASS(CvCallback, ScriptObject, kGameAssemblyName, "", "CvCallback")
public:
    ScriptObject* target;
    ScriptObject* captured;

    template <class R, class... A>
    static CvCallback* Make(R (*body)(const CvCallback&, A...), ScriptObject* target = nullptr,
                            ScriptObject* captured = nullptr)
    {
        CvCallback* callback = ScriptNew<CvCallback>();
        callback->target = target;
        callback->captured = captured;
        callback->m_Body = reinterpret_cast<void (*)()>(body);
        return callback;
    }

    // Calls the body with the signature it was made with.
    template <class R, class... A>
    R Call(A... arguments) const
    {
        return reinterpret_cast<R (*)(const CvCallback&, A...)>(m_Body)(*this, arguments...);
    }

    bool SameAs(const CvCallback* other) const
    {
        return other != nullptr && other->m_Body == m_Body && other->target == target && other->captured == captured;
    }

private:
    void (*m_Body)();
};

// Callbacks in the order they were added.
using CvCallbackList = ScriptVector<CvCallback*>;

// An event's removal: the last callback the same as `callback` leaves the list; none is no error.
inline void RemoveLastSame(CvCallbackList& list, const CvCallback* callback)
{
    for (auto it = list.end(); it != list.begin();)
        if ((*--it)->SameAs(callback))
        {
            list.erase(it);
            return;
        }
}

// Raises an event: each callback of the list as it stands now, in the order added (a callback
// may change the list).
template <class... A>
void RaiseEvent(const CvCallbackList& list, A... arguments)
{
    if (list.empty())
        return;
    const CvCallbackList callbacks = list;
    for (CvCallback* callback : callbacks)
        callback->Call<void, A...>(arguments...);
}
