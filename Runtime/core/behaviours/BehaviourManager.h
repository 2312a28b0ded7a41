// The update managers: registered behaviours in buckets by execution order, walked every
// frame (or fixed step) in a way that stays correct while the calls it makes enable,
// disable, create or destroy behaviours. Uses memory labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class Behaviour;
class BehaviourList;

// A behaviour's per-frame work done without the walk reading the behaviour: a function of the
// behaviour's module and the data it needs, kept beside the behaviour's slot. The behaviour
// leaves one there once its calls have settled and clears it whenever they change; the function
// returns false to have the walk call the behaviour instead.
struct BehaviourDirectCall
{
    using Function = bool (*)(void* target, const void* method, int32_t contextID, Behaviour& owner);
    Function function = nullptr;
    void* target = nullptr;
    const void* method = nullptr;
    int32_t contextID = 0;
};

// A behaviour's place in one update list: the list and its slot there. The behaviour embeds
// one per list it can be in; an unlinked node has no list. Main thread only.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Owner(owner) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    ~BehaviourListNode() { RemoveFromList(); }

    bool IsInList() const { return m_List != nullptr; }
    // An unlinked node stays as it is.
    inline void RemoveFromList();
    Behaviour* GetOwner() const { return m_Owner; }
    // The slot's direct call (ignored for an unlinked node); linking, moving to another list
    // and unlinking drop it.
    inline void SetDirectCall(const BehaviourDirectCall& call);
    inline void ClearDirectCall();
    inline bool HasDirectCall() const;

private:
    friend class BehaviourList;

    BehaviourList* m_List = nullptr;
    size_t m_Index = 0;
    Behaviour* m_Owner;
};

// The behaviours of one list in call order, their pointers side by side so that a walk reads
// them without touching anything else. Removing a node empties its slot in place (a walk in
// progress skips it and keeps its position); a walk closes the gaps once they are many.
// A slot whose owner word carries kTag is unusual: empty (the tag alone) or with a direct call
// at the same index of a parallel array, read only for such slots. Lists without direct calls
// keep their 16-byte slot stream, and the walk tests one bit per slot.
class BehaviourList
{
public:
    BehaviourList() = default;
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Nodes still linked are detached so that they never point at a dead list.
    ~BehaviourList() { Clear(); }

    bool IsEmpty() const { return m_Slots.size() == m_Vacant; }
    size_t Count() const { return m_Slots.size() - m_Vacant; }

    // A node linked elsewhere is unlinked first.
    void PushBack(BehaviourListNode& node)
    {
        node.RemoveFromList();
        node.m_List = this;
        node.m_Index = m_Slots.size();
        m_Slots.push_back(Slot{reinterpret_cast<uintptr_t>(node.m_Owner), &node});
    }
    // Moves every node of other, in order, to the end of this list; other becomes empty.
    void AppendAll(BehaviourList& other);
    // Unlinks every node.
    void Clear();
    // Worth compacting: more than one slot in sixteen is empty.
    bool IsSparse() const { return m_Vacant * 16 > m_Slots.size(); }

    // Calls visit on every behaviour in order (or the direct call beside its slot). The walk
    // goes by index and reads the size afresh, so it stays valid while the list grows under it
    // (a nested walk integrating).
    template <class Visit>
    void Walk(Visit& visit)
    {
        for (size_t index = 0; index < m_Slots.size(); ++index)
        {
            PrefetchAhead(index);
            Call(m_Slots[index].owner, index, visit);
        }
    }

    // The same walk closing the empty slots as it goes, in order: each behaviour moves down
    // before its call, leaving an empty slot behind, so removals, nested walks and an
    // exception all see a list whose live slots are where their nodes say. Only in the
    // outermost walk of the list's manager.
    template <class Visit>
    void WalkAndCompact(Visit& visit)
    {
        size_t kept = 0;
        for (size_t index = 0; index < m_Slots.size(); ++index)
        {
            PrefetchAhead(index);
            const Slot slot = m_Slots[index];
            if (slot.node == nullptr)
                continue;
            if (kept != index)
            {
                m_Slots[kept] = slot;
                if ((slot.owner & kTag) != 0)
                    m_Direct[kept] = m_Direct[index];
                slot.node->m_Index = kept;
                m_Slots[index] = Slot{kTag, nullptr};
            }
            const size_t at = kept++;
            Call(slot.owner, at, visit);
        }
        // Everything from kept on is empty now.
        m_Vacant -= m_Slots.size() - kept;
        m_Slots.resize(kept);
        if (m_Direct.size() > kept)
            m_Direct.resize(kept);
    }

private:
    friend class BehaviourListNode;
    struct Slot
    {
        uintptr_t owner; // the Behaviour*, tagged when the slot is unusual
        BehaviourListNode* node;
    };
    // Behaviours, having virtual functions, are at least pointer-aligned: the low bit is free.
    static constexpr uintptr_t kTag = 1;

    // The owner word is read before the call and the direct call copied: the call may move or
    // empty the slot.
    template <class Visit>
    void Call(uintptr_t owner, size_t index, Visit& visit)
    {
        if (__builtin_expect((owner & kTag) == 0, 1))
        {
            visit(*reinterpret_cast<Behaviour*>(owner));
            return;
        }
        if (owner == kTag)
            return;
        Behaviour& behaviour = *reinterpret_cast<Behaviour*>(owner & ~kTag);
        const BehaviourDirectCall::Function function = m_Direct[index].function;
        void* const target = m_Direct[index].target;
        const void* const method = m_Direct[index].method;
        const int32_t contextID = m_Direct[index].contextID;
        if (!function(target, method, contextID, behaviour))
            visit(behaviour);
    }

    // The behaviours lie scattered in memory; asking for one a few slots ahead lets its cache
    // miss overlap the calls in between. One unconditional prefetch keeps the loop short: an
    // empty slot asks for address 0 (a prefetch never faults), a direct call's behaviour is
    // fetched though only a fallback would read it.
    static constexpr size_t kPrefetchDistance = 4;
    void PrefetchAhead(size_t index) const
    {
        const size_t ahead = index + kPrefetchDistance;
        if (ahead < m_Slots.size())
            __builtin_prefetch(reinterpret_cast<const char*>(m_Slots[ahead].owner & ~kTag));
    }

    void SetDirectCall(size_t index, const BehaviourDirectCall& call);
    void ClearDirectCall(size_t index) { m_Slots[index].owner &= ~kTag; }
    bool HasDirectCall(size_t index) const { return (m_Slots[index].owner & kTag) != 0; }

    void Vacate(size_t index)
    {
        m_Slots[index] = Slot{kTag, nullptr};
        ++m_Vacant;
    }

    std::vector<Slot> m_Slots;
    // Sized on the first direct call; an index past its end has none.
    std::vector<BehaviourDirectCall> m_Direct;
    size_t m_Vacant = 0;
};

inline void BehaviourListNode::RemoveFromList()
{
    if (m_List == nullptr)
        return;
    m_List->Vacate(m_Index);
    m_List = nullptr;
}

inline void BehaviourListNode::SetDirectCall(const BehaviourDirectCall& call)
{
    if (m_List != nullptr)
        m_List->SetDirectCall(m_Index, call);
}

inline void BehaviourListNode::ClearDirectCall()
{
    if (m_List != nullptr)
        m_List->ClearDirectCall(m_Index);
}

inline bool BehaviourListNode::HasDirectCall() const
{
    return m_List != nullptr && m_List->HasDirectCall(m_Index);
}

class BaseBehaviourManager
{
public:
    // The two lists of one execution order. Each list is allocated on its own so that the
    // nodes' links to it stay valid while the bucket map grows.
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
    // Behaviours removed during the walk leave an empty slot and are skipped; behaviours added
    // during it wait in the pending lists; an exception leaves every behaviour registered.
    template <class Visit>
    void Walk(Visit visit)
    {
        IntegrateLists();
        const bool outermost = m_WalkDepth == 0;
        WalkDepth depth(m_WalkDepth);
        for (BucketMap::iterator it = m_Buckets.begin(); it != m_Buckets.end(); ++it)
        {
            BehaviourList& list = *it->second.active;
            if (outermost && list.IsSparse())
                list.WalkAndCompact(visit);
            else
                list.Walk(visit);
        }
    }

private:
    // Walks nest (a behaviour may walk a manager from its update); slots move only when no
    // walk of this manager is in progress.
    struct WalkDepth
    {
        explicit WalkDepth(int& depth) : m_Depth(depth) { ++m_Depth; }
        ~WalkDepth() { --m_Depth; }
        WalkDepth(const WalkDepth&) = delete;
        WalkDepth& operator=(const WalkDepth&) = delete;
        int& m_Depth;
    };

    BucketMap m_Buckets;
    int m_WalkDepth = 0;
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
