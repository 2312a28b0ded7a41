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

private:
    friend class BehaviourList;

    BehaviourList* m_List = nullptr;
    size_t m_Index = 0;
    Behaviour* m_Owner;
};

// The behaviours of one list in call order. Removing a node empties its slot (null) in place,
// so a walk in progress skips it and keeps its position; the gaps are closed by Compact, which
// the list's manager calls once no walk of it is in progress.
class BehaviourList
{
public:
    BehaviourList() = default;
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Nodes still linked are detached so that they never point at a dead list.
    ~BehaviourList() { Clear(); }

    bool IsEmpty() const { return Count() == 0; }
    size_t Count() const { return m_Nodes.size() - m_Vacant; }

    // A node linked elsewhere is unlinked first.
    void PushBack(BehaviourListNode& node)
    {
        node.RemoveFromList();
        node.m_List = this;
        node.m_Index = m_Nodes.size();
        m_Nodes.push_back(&node);
    }
    // Moves every node of other, in order, to the end of this list; other becomes empty.
    void AppendAll(BehaviourList& other);
    // Unlinks every node.
    void Clear();
    // Closes the empty slots, keeping the order. Never while the list is walked.
    void Compact();

    // Calls visit on every behaviour in order. The walk goes by index and reads the list afresh
    // after every call, so it stays valid while the calls empty slots or the list grows under it
    // (a nested walk integrating); behaviours appended during the walk are reached too.
    template <class Visit>
    void Walk(Visit& visit)
    {
        for (size_t index = 0; index < m_Nodes.size(); ++index)
        {
            if (BehaviourListNode* node = m_Nodes[index])
                visit(*node->m_Owner);
        }
    }

private:
    friend class BehaviourListNode;

    void Vacate(size_t index)
    {
        m_Nodes[index] = nullptr;
        ++m_Vacant;
    }

    // Null for a removed entry.
    std::vector<BehaviourListNode*> m_Nodes;
    size_t m_Vacant = 0;
};

inline void BehaviourListNode::RemoveFromList()
{
    if (m_List == nullptr)
        return;
    m_List->Vacate(m_Index);
    m_List = nullptr;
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
    // during it wait in the pending lists; an exception leaves every behaviour registered. The
    // outermost walk closes the empty slots once it is over.
    template <class Visit>
    void Walk(Visit visit)
    {
        IntegrateLists();
        {
            WalkDepth depth(m_WalkDepth);
            for (BucketMap::iterator it = m_Buckets.begin(); it != m_Buckets.end(); ++it)
                it->second.active->Walk(visit);
        }
        if (m_WalkDepth == 0)
            CompactLists();
    }

private:
    void CompactLists();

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
