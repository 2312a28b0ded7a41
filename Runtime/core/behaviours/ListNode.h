// Intrusive doubly linked lists: a ListNode embedded in its owner, one per list the owner
// can be in, and List, a circular list through a head node without owner. Linking and
// unlinking are constant time and never allocate.
#pragma once

#include <cstddef>

#include "Runtime/core/logging/Assert.h"

template <class T>
class ListNode
{
public:
    explicit ListNode(T* owner = nullptr) : m_Previous(nullptr), m_Next(nullptr), m_Owner(owner) {}
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
    ~ListNode() { RemoveFromList(); }

    bool IsInList() const { return m_Previous != nullptr; }

    // An unlinked node stays as it is.
    void RemoveFromList()
    {
        if (m_Previous == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }

    // Links this unlinked node right before position.
    void InsertBefore(ListNode& position)
    {
        DebugAssert(!IsInList());
        m_Previous = position.m_Previous;
        m_Next = &position;
        m_Previous->m_Next = this;
        position.m_Previous = this;
    }

    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    ListNode* GetNext() const { return m_Next; }
    ListNode* GetPrevious() const { return m_Previous; }

private:
    template <class>
    friend class List;

    ListNode* m_Previous;
    ListNode* m_Next;
    T* m_Owner;
};

template <class T>
class List
{
public:
    using Node = ListNode<T>;

    List() { MakeEmpty(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    // Nodes still linked are detached so that they never point at a dead head.
    ~List() { Clear(); }

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    Node* First() const { return IsEmpty() ? nullptr : m_Head.m_Next; }
    const Node* End() const { return &m_Head; }
    Node& Head() { return m_Head; }

    // A node linked elsewhere is unlinked first.
    void PushBack(Node& node)
    {
        if (&node == &m_Head)
            return;
        node.RemoveFromList();
        node.InsertBefore(m_Head);
    }
    void PushFront(Node& node)
    {
        if (&node == &m_Head)
            return;
        node.RemoveFromList();
        node.InsertBefore(*m_Head.m_Next);
    }

    // Moves every node of other, in order, to the end of this list; other becomes empty.
    void AppendAll(List& other)
    {
        if (other.IsEmpty() || &other == this)
            return;
        Node* first = other.m_Head.m_Next;
        Node* last = other.m_Head.m_Previous;
        first->m_Previous = m_Head.m_Previous;
        m_Head.m_Previous->m_Next = first;
        last->m_Next = &m_Head;
        m_Head.m_Previous = last;
        other.MakeEmpty();
    }

    // Unlinks every node (their links become null).
    void Clear()
    {
        while (!IsEmpty())
            m_Head.m_Next->RemoveFromList();
    }

    size_t Count() const
    {
        size_t count = 0;
        for (const Node* node = m_Head.m_Next; node != &m_Head; node = node->m_Next)
            ++count;
        return count;
    }

private:
    void MakeEmpty()
    {
        m_Head.m_Previous = &m_Head;
        m_Head.m_Next = &m_Head;
    }

    Node m_Head;
};
