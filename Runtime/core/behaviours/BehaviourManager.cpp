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
    if (it == m_Buckets.end())
        it = m_Buckets.emplace(executionOrder, Bucket{NewList(), NewList()}).first;
    it->second.pending->PushBack(node);
}

void BehaviourList::AppendAll(BehaviourList& other)
{
    if (&other == this)
        return;
    for (size_t index = 0; index < other.m_Owners.size(); ++index)
    {
        if (other.m_Owners[index] == kTag)
            continue;
        BehaviourListNode* const node = other.m_Nodes[index];
        node->m_List = this;
        node->m_Index = m_Owners.size();
        // A direct call stays with the list it was set in.
        m_Owners.push_back(other.m_Owners[index] & ~kTag);
        m_Nodes.push_back(node);
    }
    other.m_Owners.clear();
    other.m_Nodes.clear();
    other.m_Direct.clear();
    other.m_Vacant = 0;
    RefreshWalks();
    other.RefreshWalks();
}

void BehaviourList::Clear()
{
    for (size_t index = 0; index < m_Owners.size(); ++index)
    {
        if (m_Owners[index] != kTag)
            m_Nodes[index]->m_List = nullptr;
    }
    m_Owners.clear();
    m_Nodes.clear();
    m_Direct.clear();
    m_Vacant = 0;
    RefreshWalks();
}

void BehaviourList::SetDirectCall(size_t index, const BehaviourDirectCall& call)
{
    if (call.function == nullptr)
    {
        ClearDirectCall(index);
        return;
    }
    if (m_Direct.size() < m_Owners.size())
        m_Direct.resize(m_Owners.size());
    m_Direct[index] = call;
    m_Owners[index] |= kTag;
}

void BaseBehaviourManager::IntegrateLists()
{
    for (BucketMap::value_type& entry : m_Buckets)
        entry.second.active->AppendAll(*entry.second.pending);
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
    DeleteManager(gBehaviourManager);
    DeleteManager(gFixedBehaviourManager);
    DeleteManager(gLateBehaviourManager);
    DeleteManager(gUpdateManager);
}
