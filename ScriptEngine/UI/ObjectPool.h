// A pool of reusable script objects (lists, mostly), and the two list pools the UI shares:
// lists of canvases and lists of components, handed out empty-on-return so the per-frame paths
// allocate nothing once the pools are warm.
#pragma once

#include <cstdint>
#include <vector>

#include <gc/gc_allocator.h>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav::UI
{
// Pools objects of the script class T (T* handed out); each action may be null.
template <class T>
class ObjectPool
{
public:
    using Action = void (*)(T*);

    ObjectPool(Action actionOnGet, Action actionOnRelease) : m_ActionOnGet(actionOnGet), m_ActionOnRelease(actionOnRelease)
    {
    }

    int32_t countAll() const { return m_CountAll; }
    int32_t countInactive() const { return static_cast<int32_t>(m_Stack.size()); }
    int32_t countActive() const { return m_CountAll - countInactive(); }

    T* Get()
    {
        T* element;
        if (m_Stack.empty())
        {
            element = ScriptNew<T>();
            ++m_CountAll;
        }
        else
        {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet != nullptr)
            m_ActionOnGet(element);
        return element;
    }

    // An object still on top of the stack is reported and not pushed a second time, so it is
    // never handed out twice.
    void Release(T* element)
    {
        // None would reach the release action and, pushed, a later Get.
        if (element == nullptr)
            ScriptRuntime::RaiseNullReference();
        if (!m_Stack.empty() && m_Stack.back() == element)
        {
            Debug::LogError(ScriptRuntime::StringNewUTF8(
                "Internal error. Trying to destroy object that is already released to pool."));
            return;
        }
        if (m_ActionOnRelease != nullptr)
            m_ActionOnRelease(element);
        m_Stack.push_back(element);
    }

private:
    std::vector<T*, gc_allocator<T*>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int32_t m_CountAll = 0;
};

template <class L>
void ClearList(L* list)
{
    list->Clear();
}

template <class E>
class ListPool
{
public:
    using ListType = System::Collections::Generic::List<E>;
    static ListType* Get() { return Pool().Get(); }
    static void Release(ListType* list) { Pool().Release(list); }
    static ObjectPool<ListType>& Pool()
    {
        static ObjectPool<ListType> pool(nullptr, &ClearList<ListType>);
        return pool;
    }
};

using CanvasListPool = ListPool<Canvas*>;
using ComponentListPool = ListPool<Component*>;

// A pooled list given back to its pool when the scope ends, on every path out.
template <class E>
class PooledList
{
public:
    PooledList() : m_List(ListPool<E>::Get()) {}
    ~PooledList() { ListPool<E>::Release(m_List); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    System::Collections::Generic::List<E>* operator->() const { return m_List; }
    System::Collections::Generic::List<E>* Get() const { return m_List; }
    int32_t Count() const { return m_List->Count(); }
    E& operator[](int32_t index) const { return (*m_List)[index]; }

private:
    System::Collections::Generic::List<E>* m_List;
};
}
