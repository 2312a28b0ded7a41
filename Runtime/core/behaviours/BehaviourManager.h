// The update managers: registered behaviours in buckets by execution order, walked every
// frame (or fixed step) by an iterator that stays correct while the calls it makes enable,
// disable, create or destroy behaviours. Uses the intrusive lists and memory labels.
#pragma once

#include <cstdint>
#include <map>

#include "Runtime/core/behaviours/ListNode.h"

class Behaviour;

using BehaviourListNode = ListNode<Behaviour>;
using BehaviourList = List<Behaviour>;

// Walks a list in place while the calls it makes change the list. Its cursor holds the node
// to visit next and is moved on when that node leaves the list, so a node removed during the
// walk is never visited; nodes added during the walk go to a pending list and wait for the
// next walk. The visited nodes stay where they are, and a walk cut short by an exception
// leaves every node registered.
class SafeListIterator
{
public:
    explicit SafeListIterator(BehaviourList& list) : m_End(list.End())
    {
        m_Cursor.next = list.Head().GetNext();
        m_Cursor.outer = BehaviourListNode::sCursors;
        BehaviourListNode::sCursors = &m_Cursor;
    }
    // Walks nest strictly, so the innermost cursor is always the one leaving.
    ~SafeListIterator() { BehaviourListNode::sCursors = m_Cursor.outer; }
    SafeListIterator(const SafeListIterator&) = delete;
    SafeListIterator& operator=(const SafeListIterator&) = delete;

    // False at the end of the list.
    bool Next()
    {
        m_Current = m_Cursor.next;
        if (m_Current == m_End)
            return false;
        BehaviourListNode* next = m_Current->GetNext();
        m_Cursor.next = next;
        // Lists drift out of memory order as behaviours are re-enabled: start loading the node
        // after next and the next owner while this behaviour runs.
        if (next != m_End)
        {
            __builtin_prefetch(next->GetNext());
            __builtin_prefetch(next->GetOwner());
        }
        return true;
    }
    Behaviour& operator*() const { return *m_Current->GetOwner(); }

private:
    BehaviourListNode::Cursor m_Cursor;
    const BehaviourListNode* m_End;
    BehaviourListNode* m_Current = nullptr;
};

class BaseBehaviourManager
{
public:
    // The two lists of one execution order. Each head is allocated on its own so that nodes
    // linked to it never move.
    struct Bucket
    {
        BehaviourList* active;  // walked by Update
        BehaviourList* pending; // added since the last walk
    };
    using BucketMap = std::map<int32_t, Bucket>;

    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Frees the buckets. Nodes still linked are detached (their links cleared) rather than
    // left pointing at freed heads; the behaviours themselves are not touched.
    virtual ~BaseBehaviourManager();

    virtual void Update() = 0;

    // Links the node at the end of the pending list of its execution order, creating the
    // bucket on first use; a node linked elsewhere is unlinked first.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Unlinks the node from whichever list holds it; an unlinked node is left alone.
    void RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }
    // Moves every pending list, in order, to the end of its active list.
    void IntegrateLists();

    const BucketMap& GetBuckets() const { return m_Buckets; }

protected:
    // Integrates, then calls visit on every active behaviour in ascending execution order.
    // Map iterators survive insertion, so a bucket created during the walk with a greater
    // execution order is reached too (its behaviours are still pending, so none of them run).
    template <class Visit>
    void Walk(Visit visit)
    {
        IntegrateLists();
        for (BucketMap::iterator it = m_Buckets.begin(); it != m_Buckets.end(); ++it)
        {
            SafeListIterator iterator(*it->second.active);
            while (iterator.Next())
                visit(*iterator);
        }
    }

private:
    BucketMap m_Buckets;
};

// Calls Behaviour::Update.
class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::FixedUpdate, once per fixed step.
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::LateUpdate.
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// A fourth per-frame list calling Behaviour::Update; nothing registers with it yet, but the
// player loop walks it every frame.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// The one instance of each, alive from class initialisation to class cleanup.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// Behaviour's class callbacks run these.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
