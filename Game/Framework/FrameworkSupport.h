// What every class of the game's framework shares: callbacks kept in events and lists, the
// insertion-ordered map behind its tables, the coroutine helper behind its engine coroutines,
// conversions between script objects and the framework's interfaces, and the openings of the
// game's log lines (LogPrefixes.h). Script code over Platform/ScriptRuntime and the script side.
#pragma once

#include <gc/gc_allocator.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/EngineAssembly.h"

// A vector that lives inside a script object: its storage is in the collected heap, so the
// script pointers it holds keep their targets alive. A zeroed vector is a valid empty one, so
// the runtime's copy from zeroed storage gives an empty list.
template <class T>
using ScriptVector = std::vector<T, gc_allocator<T>>;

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

// The re-entrant lock a framework object holds while a Part says it locks itself (the runtime's
// monitor): taken again by its owning thread without waiting, waited for by others. Uncontended it
// costs one atomic exchange; the framework's users are the main thread.
class MonitorLock
{
public:
    void lock()
    {
        const std::thread::id self = std::this_thread::get_id();
        if (m_Owner.load(std::memory_order_relaxed) == self)
        {
            ++m_Depth;
            return;
        }
        std::thread::id none{};
        while (!m_Owner.compare_exchange_weak(none, self, std::memory_order_acquire, std::memory_order_relaxed))
        {
            none = std::thread::id{};
            std::this_thread::yield();
        }
        m_Depth = 1;
    }
    void unlock()
    {
        if (--m_Depth == 0)
            m_Owner.store(std::thread::id{}, std::memory_order_release);
    }

private:
    std::atomic<std::thread::id> m_Owner{};
    int32_t m_Depth = 0;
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

// A map that keeps its keys in the order they were first stored; replacing a value keeps the
// key's place, removing it closes the gap. Framework tables are small (services, parameters,
// properties), so lookups scan.
template <class K, class V, class Equal = std::equal_to<K>>
class InsertionOrderedMap
{
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key)
    {
        for (Entry& entry : m_Entries)
            if (Equal()(entry.first, key))
                return &entry.second;
        return nullptr;
    }
    void Set(const K& key, const V& value)
    {
        if (V* existing = Find(key))
            *existing = value;
        else
            m_Entries.emplace_back(key, value);
    }
    bool Remove(const K& key)
    {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if (Equal()(it->first, key))
            {
                m_Entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { m_Entries.clear(); }
    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
    const ScriptVector<Entry>& Entries() const { return m_Entries; }

private:
    ScriptVector<Entry> m_Entries;
};

// Ordinal equality of script strings, for maps keyed by text.
struct ScriptStringEqual
{
    bool operator()(const ScriptString* a, const ScriptString* b) const;
};

namespace Framework
{
// The runtime's string hash: equal texts hash alike.
int32_t StringHash(const ScriptString* text);
}

// The coroutine helper: an engine enumerator whose MoveNext runs a C++ step function over the
// routine's own state (a state number, the object it serves, one argument). The step sets
// `current` to what the coroutine yields and answers whether it yielded.
class FrameworkRoutine : public ScriptObject
{
    SCRIPT_CLASS(FrameworkRoutine, ScriptObject, kGameAssemblyName, "", "FrameworkRoutine")
public:
    using Step = bool (*)(FrameworkRoutine&);

    static FrameworkRoutine* Make(Step step, ScriptObject* self, ScriptObject* argument = nullptr);

    bool MoveNext() { return m_Step(*this); }
    ScriptObject* get_Current() { return current; }
    // Yields `value` from a step and moves to `nextState`.
    bool Yield(int32_t nextState, ScriptObject* value)
    {
        state = nextState;
        current = value;
        return true;
    }

    ScriptObject* self;
    ScriptObject* argument;
    ScriptObject* current;
    int32_t state;

private:
    Step m_Step;
};

// A framework object seen as one of its interfaces (a C++ base), or null when it is none.
// Interfaces are bases besides ScriptObject, so the view is a cross-cast.
template <class I>
I* FrameworkInterfaceOf(ScriptObject* object)
{
    return dynamic_cast<I*>(object);
}

// The script object behind an interface pointer.
template <class I>
ScriptObject* FrameworkObjectOf(I* view)
{
    return dynamic_cast<ScriptObject*>(view);
}

// An object seen as a script class or interface T (null for another class).
template <class T>
T* FrameworkViewAs(ScriptObject* object)
{
    if constexpr (T::kScriptInterface)
        return dynamic_cast<T*>(object);
    else
        return static_cast<T*>(ScriptRuntime::ObjectViewAs(object, ScriptClassOf<T>()));
}

namespace Framework
{
// The name of a script class, of the object's run-time class for an object.
std::string TypeName(const ScriptClass* klass);
std::string TypeNameOf(const ScriptObject* object);
// The method of that name the class itself registers (its first), or null: what a delegate made in
// code binds to.
const ScriptMethod* OwnMethodNamed(const ScriptClass* klass, const char* name);
ScriptString* Text(const std::string& text);
std::string Utf8(const ScriptString* text);
void LogInfo(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
// A preference written as a float. A whole number under the key (a hand-edited or seeded
// preferences file: 0 for 0.0) is the same value, not a missing one; the fallback when the key
// holds neither.
float StoredFloatPreference(const char* key, float fallback);
// Raises a core library exception with the message (as the game's runtime errors do).
[[noreturn]] void Raise(const char* name, const std::string& message);
// The runtime's errors for members an implementation does not offer; without a message the
// runtime's default text.
[[noreturn]] void RaiseNotSupported(const char* message = "Specified method is not supported.");
[[noreturn]] void RaiseNotImplemented(const char* message = "The method or operation is not implemented.");
// A pointer read through a contract: null raises the runtime's null-reference error.
template <class T>
T* Required(T* value)
{
    if (value == nullptr)
        ScriptRuntime::RaiseNullReference();
    return value;
}
ScriptObject* BoxBool(bool value);
// The text lower-cased (letters of ASCII and Latin-1); null stays null.
ScriptString* LowerInvariant(ScriptString* text);
// Object.Equals as the script side sees it: engine objects by the engine's equality, others by
// identity.
bool ObjectEquals(ScriptObject* a, ScriptObject* b);
// The engine object test: set and not destroyed.
bool IsAlive(RevazErevav::Object* object);
}

// An operation of a function table another part of the game installs: called when installed;
// otherwise its absence is logged once ("<operation> not available") and a zero value answered.
template <auto Slot, class Table, class... A>
auto CallInstalled(const Table& table, const char* operation, A... arguments)
{
    auto* function = table.*Slot;
    using Result = decltype(function(arguments...));
    if (function == nullptr)
    {
        static bool logged = false;
        if (!logged)
        {
            logged = true;
            Framework::LogError(std::string(operation) + " not available");
        }
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    return function(arguments...);
}
