/*
 * Stores on each side of a link the position of the other side's record, so neither has to search.
 * Entries form a dense array without stable order: removal moves the last entry into the gap and
 * corrects the position kept at that entry's far end.
 */
#include "Runtime/core/userlists/UserList.h"

#include <algorithm>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/MessageHandler.h"

void UserListNode::Clear()
{
    if (m_List != nullptr)
        m_List->RemoveIndex(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void UserList::Reserve(int count)
{
    if (count <= m_Capacity)
        return;
    void* grown = ReallocateWithLabel(m_Entries, static_cast<uint64_t>(count) * sizeof(Entry), alignof(Entry),
                                      m_Label, 0, __FILE__, __LINE__);
    m_Entries = static_cast<Entry*>(grown);
    m_Capacity = count;
}

void UserList::Append(void* target, int32_t backIndex)
{
    if (m_Size == m_Capacity)
        Reserve(m_Capacity == 0 ? 1 : m_Capacity * 2);
    m_Entries[m_Size++] = Entry{target, backIndex};
}

void UserList::AddUser(UserListNode& node)
{
    // Leaves the old list before m_Size is read: if that is this very list, the removal shrinks
    // it.
    node.Clear();
    node.m_List = this;
    node.m_Index = m_Size;
    Append(&node, -1);
}

void UserList::AddMutual(UserList& other)
{
    // With sizes 2 and 5, entry 2 here stores 5 and entry 5 there stores 2.
    const int32_t ownIndex = m_Size;
    Append(&other, other.m_Size);
    other.Append(this, ownIndex);
}

void UserList::RemoveIndex(int index)
{
    // With five entries, removing 1 moves entry 4 there, and its far end now records 1.
    const int last = m_Size - 1;
    if (index != last)
    {
        const Entry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.backIndex == -1)
            static_cast<UserListNode*>(moved.target)->m_Index = index;
        else
            static_cast<UserList*>(moved.target)->m_Entries[moved.backIndex].backIndex = index;
    }
    --m_Size;
}

void UserList::Clear()
{
    for (int i = 0; i < m_Size; ++i)
    {
        const Entry& entry = m_Entries[i];
        if (entry.backIndex == -1)
        {
            UserListNode* node = static_cast<UserListNode*>(entry.target);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
        {
            // The other list may fill the gap with another link to this one, which rewrites a back
            // index in m_Entries, so the array is freed only after the loop.
            static_cast<UserList*>(entry.target)->RemoveIndex(entry.backIndex);
        }
    }
    FreeWithLabel(m_Entries, m_Label);
    m_Entries = nullptr;
    m_Size = 0;
    m_Capacity = 0;
}

Object* UserList::TargetOwner(const Entry& entry)
{
    if (entry.backIndex == -1)
        return static_cast<const UserListNode*>(entry.target)->GetOwner();
    return static_cast<const UserList*>(entry.target)->GetOwner();
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    MessageData data;
    // Going backwards, a receiver that removes its own entry pulls an already visited one into the
    // gap.
    int position = m_Size - 1;
    while (position >= 0)
    {
        SendMessageToObject(TargetOwner(m_Entries[position]), message, data);
        // A receiver may have removed entries, its own or others: never read past the end.
        position = std::min(m_Size - 1, position - 1);
    }
}
