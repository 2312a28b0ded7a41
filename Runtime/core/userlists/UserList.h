// UserList and UserListNode: two-way "who uses me" links between engine objects, removed
// in constant time from either side, so that destroying either party leaves nothing
// dangling. Notification is an engine message sent to every recorded user.
#pragma once

#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

class Object;
class UserList;
struct MessageIdentifier;

// A user's membership handle: in at most one list at a time.
class UserListNode
{
public:
    explicit UserListNode(Object* owner) : m_Owner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    void Clear();
    bool IsInList() const { return m_List != nullptr; }
    Object* GetOwner() const { return m_Owner; }
    UserList* GetList() const { return m_List; }
    int GetIndex() const { return m_Index; }

private:
    friend class UserList;
    Object* m_Owner; // first member, as in UserList: an entry's target starts with its owner
    UserList* m_List = nullptr;
    int32_t m_Index = -1;
};

class UserList
{
public:
    // An entry points to a node (back index -1) or to another list (back index = the position,
    // in that list, of the entry that points back here).
    struct Entry
    {
        void* target;
        int32_t backIndex;
    };

    UserList(Object* owner, MemLabel label) : m_Owner(owner), m_Label(label) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    void AddUser(UserListNode& node);
    // A link both ways between two lists.
    void AddMutual(UserList& other);
    void RemoveIndex(int index);
    void Clear();
    void Reserve(int count);
    // To the owner of every entry's target, last entry first; entries a receiver removes are
    // not visited, and none twice.
    void SendMessage(const MessageIdentifier& message);

    Object* GetOwner() const { return m_Owner; }
    int GetSize() const { return m_Size; }
    const Entry& GetEntry(int index) const { return m_Entries[index]; }

private:
    void Append(void* target, int32_t backIndex);
    static Object* TargetOwner(const Entry& entry);

    Object* m_Owner; // first member, as in UserListNode
    Entry* m_Entries = nullptr;
    int32_t m_Size = 0;
    int32_t m_Capacity = 0;
    MemLabel m_Label;
};
