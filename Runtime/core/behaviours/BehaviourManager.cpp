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
    for (const Slot& slot : other.m_Slots)
    {
        if (slot.node == nullptr)
            continue;
        slot.node->m_List = this;
        slot.node->m_Index = m_Slots.size();
        // A direct call stays with the list it was set in.
        m_Slots.push_back(Slot{slot.owner & ~kTag, slot.node});
    }
    other.m_Slots.clear();
    other.m_Direct.clear();
    other.m_Vacant = 0;
}

void BehaviourList::Clear()
{
    for (const Slot& slot : m_Slots)
    {
        if (slot.node != nullptr)
            slot.node->m_List = nullptr;
    }
    m_Slots.clear();
    m_Direct.clear();
    m_Vacant = 0;
}

void BehaviourList::SetDirectCall(size_t index, const BehaviourDirectCall& call)
{
    if (call.function == nullptr)
    {
        ClearDirectCall(index);
        return;
    }
    if (m_Direct.size() < m_Slots.size())
        m_Direct.resize(m_Slots.size());
    m_Direct[index] = call;
    m_Slots[index].owner |= kTag;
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
