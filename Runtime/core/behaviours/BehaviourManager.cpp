/*
 * Stores behaviours by execution order and runs their update calls from four global managers. A
 * new node goes into its bucket's pending list; the next walk moves it to the active list and then
 * visits it. Removal only empties a slot, and the slots are closed after the outermost walk. The
 * managers must be created before the getters are used, since these dereference the globals
 * directly.
 */
#include "Runtime/core/behaviours/BehaviourManager.h"

#include <new>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/memory/Allocation.h"

namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;

BehaviourList* NewList()
{
    void* memory = NewWithLabel(sizeof(BehaviourList), kMemManager, alignof(BehaviourList), __FILE__, __LINE__);
    return new (memory) BehaviourList();
}

void DeleteList(BehaviourList* list)
{
    list->~BehaviourList();
    DeleteWithLabel(list, kMemManager);
}

template <class Manager>
Manager* NewManager()
{
    void* memory = NewWithLabel(sizeof(Manager), kMemManager, alignof(Manager), __FILE__, __LINE__);
    return new (memory) Manager();
}

template <class Manager>
void DeleteManager(Manager*& manager)
{
    if (manager == nullptr)
        return;
    manager->~Manager();
    DeleteWithLabel(manager, kMemManager);
    manager = nullptr;
}
}

// The map holds raw pointers, so both lists of each bucket are deleted here; their destructor
// unlinks the nodes that remain.
BaseBehaviourManager::~BaseBehaviourManager()
{
    for (BucketMap::value_type& entry : m_Buckets)
    {
        DeleteList(entry.second.active);
        DeleteList(entry.second.pending);
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder)
{
    BucketMap::iterator it = m_Buckets.find(executionOrder);
    // Looking up first matters: the arguments of emplace allocate two lists, which would leak if
    // the key already existed.
    if (it == m_Buckets.end())
        it = m_Buckets.emplace(executionOrder, Bucket{NewList(), NewList()}).first;
    it->second.pending->PushBack(node);
}

void BehaviourList::AppendAll(BehaviourList& other)
{
    if (&other == this)
        return;
    for (BehaviourListNode* node : other.m_Nodes)
    {
        // Nodes removed while pending left null slots; dropping them here means pending lists
        // never need Compact.
        if (node == nullptr)
            continue;
        node->m_List = this;
        node->m_Index = m_Nodes.size();
        m_Nodes.push_back(node);
    }
    // Empties the vector directly, because Clear would null the m_List links that now point at
    // this list.
    other.m_Nodes.clear();
    other.m_Vacant = 0;
}

void BehaviourList::Clear()
{
    for (BehaviourListNode* node : m_Nodes)
    {
        if (node != nullptr)
            node->m_List = nullptr;
    }
    m_Nodes.clear();
    m_Vacant = 0;
}

void BehaviourList::Compact()
{
    if (m_Vacant == 0)
        return;
    size_t kept = 0;
    // Packs in place: kept never passes the read position, so no unread slot is overwritten. With
    // slots A, null, C, node C gets index 1, the size becomes 2 and m_Vacant returns to 0. Without
    // the new index, a later removal would empty the wrong slot.
    for (BehaviourListNode* node : m_Nodes)
    {
        if (node == nullptr)
            continue;
        node->m_Index = kept;
        m_Nodes[kept++] = node;
    }
    m_Nodes.resize(kept);
    m_Vacant = 0;
}

void BaseBehaviourManager::IntegrateLists()
{
    for (BucketMap::value_type& entry : m_Buckets)
        entry.second.active->AppendAll(*entry.second.pending);
}

void BaseBehaviourManager::CompactLists()
{
    for (BucketMap::value_type& entry : m_Buckets)
        entry.second.active->Compact();
}

void BehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.Update(); });
}

void FixedBehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void UpdateManager::Update()
{
    Walk([](Behaviour& behaviour) { behaviour.Update(); });
}

BehaviourManager& GetBehaviourManager() { return *gBehaviourManager; }
FixedBehaviourManager& GetFixedBehaviourManager() { return *gFixedBehaviourManager; }
LateBehaviourManager& GetLateBehaviourManager() { return *gLateBehaviourManager; }
UpdateManager& GetUpdateManager() { return *gUpdateManager; }

void CreateBehaviourManagers()
{
    // Class initialisation may run again (a re-registration); the live managers stay.
    if (gBehaviourManager != nullptr)
        return;
    gBehaviourManager = NewManager<BehaviourManager>();
    gFixedBehaviourManager = NewManager<FixedBehaviourManager>();
    gLateBehaviourManager = NewManager<LateBehaviourManager>();
    gUpdateManager = NewManager<UpdateManager>();
}

void DestroyBehaviourManagers()
{
    // DeleteManager skips null and resets each pointer, so a second call does nothing and the
    // managers can be created again afterwards.
    DeleteManager(gBehaviourManager);
    DeleteManager(gFixedBehaviourManager);
    DeleteManager(gLateBehaviourManager);
    DeleteManager(gUpdateManager);
}
