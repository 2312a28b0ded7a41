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
// them without touching anything else: the walk streams one owner word per slot, and the
// slots' nodes lie in a parallel array read only when slots move. Removing a node empties its
// slot in place (a walk in progress skips it and keeps its position); a walk closes the gaps
// once they are many. An owner word carrying kTag is unusual: empty (the tag alone) or with a
// direct call at the same index of a third array, read only for such slots.
class BehaviourList
{
public:
    BehaviourList() = default;
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Nodes still linked are detached so that they never point at a dead list.
    ~BehaviourList() { Clear(); }

    bool IsEmpty() const { return m_Owners.size() == m_Vacant; }
    size_t Count() const { return m_Owners.size() - m_Vacant; }

    // A node linked elsewhere is unlinked first.
    void PushBack(BehaviourListNode& node)
    {
        node.RemoveFromList();
        node.m_List = this;
        node.m_Index = m_Owners.size();
        m_Owners.push_back(reinterpret_cast<uintptr_t>(node.m_Owner));
        m_Nodes.push_back(&node);
        RefreshWalks();
    }
    // Moves every node of other, in order, to the end of this list; other becomes empty.
    void AppendAll(BehaviourList& other);
    // Unlinks every node.
    void Clear();
    // Worth compacting: more than one slot in sixteen is empty.
    bool IsSparse() const { return m_Vacant * 16 > m_Owners.size(); }

    // Calls visit on every behaviour in order (or the direct call beside its slot). The walk
    // goes by index against a view the list keeps current, so it stays valid while the list
    // grows under it (a nested walk integrating).
    template <class Visit>
    void Walk(Visit& visit)
    {
        const WalkView view(*this);
        view.Sweep([&](size_t index) { Call(view.owners[index], index, visit); });
    }

    // The same walk closing the empty slots as it goes, in order: each behaviour moves down
    // before its call, leaving an empty slot behind, so removals, nested walks and an
    // exception all see a list whose live slots are where their nodes say. Only in the
    // outermost walk of the list's manager.
    template <class Visit>
    void WalkAndCompact(Visit& visit)
    {
        size_t kept = 0;
        {
            const WalkView view(*this);
            view.Sweep([&](size_t index) {
                const uintptr_t owner = view.owners[index];
                if (owner == kTag)
                    return;
                if (kept != index)
                {
                    BehaviourListNode* const node = view.nodes[index];
                    view.owners[kept] = owner;
                    view.nodes[kept] = node;
                    if ((owner & kTag) != 0)
                        m_Direct[kept] = m_Direct[index];
                    node->m_Index = kept;
                    view.owners[index] = kTag;
                }
                const size_t at = kept++;
                Call(owner, at, visit);
            });
        }
        // Everything from kept on is empty now.
        m_Vacant -= m_Owners.size() - kept;
        m_Owners.resize(kept);
        m_Nodes.resize(kept);
        if (m_Direct.size() > kept)
            m_Direct.resize(kept);
        RefreshWalks();
    }

private:
    friend class BehaviourListNode;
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

    // A walk in progress, in the walker's stack frame: the arrays and size it walks. The list
    // refreshes every such view whenever its arrays change, so that a walk reads them from its
    // own frame after each call rather than from the list, whose reload right after the call
    // made some walks up to a third slower. Views of nested walks are chained.
    struct WalkView
    {
        explicit WalkView(BehaviourList& walked) : list(walked), outer(walked.m_Walks)
        {
            list.m_Walks = this;
            Refresh();
        }
        ~WalkView() { list.m_Walks = outer; }
        WalkView(const WalkView&) = delete;
        WalkView& operator=(const WalkView&) = delete;

        void Refresh()
        {
            owners = list.m_Owners.data();
            nodes = list.m_Nodes.data();
            size = list.m_Owners.size();
        }

        // Runs step(index) for index 0, 1, ... while index < size, reading the size afresh
        // after every step. The behaviours lie scattered in memory; asking for one a few slots
        // ahead lets its cache miss overlap the calls in between. The prefetch takes the owner
        // word as it is: a tag moves the address one byte within the behaviour's first cache
        // line, an empty slot asks for address 1 (a prefetch never faults), and a direct call's
        // behaviour is fetched though only a fallback would read it. The inner loop runs while
        // the slot to prefetch exists, so it needs one bound check per slot.
        template <class Step>
        void Sweep(Step&& step) const
        {
            size_t index = 0;
            while (index < size)
            {
                for (; index + kPrefetchDistance < size; ++index)
                {
                    __builtin_prefetch(reinterpret_cast<const char*>(owners[index + kPrefetchDistance]));
                    step(index);
                }
                if (index < size)
                    step(index++);
            }
        }
        static constexpr size_t kPrefetchDistance = 4;

        BehaviourList& list;
        WalkView* const outer;
        uintptr_t* owners = nullptr;
        BehaviourListNode** nodes = nullptr;
        size_t size = 0;
    };

    void RefreshWalks()
    {
        for (WalkView* view = m_Walks; view != nullptr; view = view->outer)
            view->Refresh();
    }

    void SetDirectCall(size_t index, const BehaviourDirectCall& call);
    void ClearDirectCall(size_t index) { m_Owners[index] &= ~kTag; }
    bool HasDirectCall(size_t index) const { return (m_Owners[index] & kTag) != 0; }

    void Vacate(size_t index)
    {
        m_Owners[index] = kTag;
        ++m_Vacant;
    }

    // Each the Behaviour*, tagged when the slot is unusual.
    std::vector<uintptr_t> m_Owners;
    // An empty slot's node is stale: removal writes only the owner word, one cache line.
    std::vector<BehaviourListNode*> m_Nodes;
    // Sized on the first direct call; an index past its end has none.
    std::vector<BehaviourDirectCall> m_Direct;
    size_t m_Vacant = 0;
    // The innermost walk in progress, if any.
    WalkView* m_Walks = nullptr;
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
