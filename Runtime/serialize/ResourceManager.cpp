#include "Runtime/serialize/ResourceManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
std::string LowerCaseASCII(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool DependencyBefore(const ResourceManager_Dependency& a, InstanceID b)
{
    return a.m_Object.GetInstanceID() < b;
}

bool BuiltinRecordBefore(const BuiltinResourceRecord& a, const char* name, ClassID classID)
{
    const int order = std::strcmp(a.name, name);
    return order < 0 || (order == 0 && a.classID < classID);
}
}

template <class TransferFunction>
void ResourceManager_Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

void ResourceManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    TRANSFER(m_DependentAssets);
    if constexpr (TransferFunction::IsReading())
        SortDependentAssets();
}

IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

void ResourceManager::SortDependentAssets()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
                         return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
                     });
}

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(LowerCaseASCII(path));
}

void ResourceManager::PreloadDependencies(InstanceID instanceID) const
{
    // Depth first over an explicit stack: the lists come from data, and a long chain of them
    // must not run the thread out of stack the way one call per level would.
    struct Visit
    {
        const ResourceManager_Dependency* entry;
        size_t next;
    };
    std::set<InstanceID> visited;
    std::vector<Visit> stack;
    auto enter = [&](InstanceID id) {
        if (visited.count(id) != 0)
            return;
        const ResourceManager_Dependency* entry = FindDependencies(id);
        if (entry == nullptr)
            return;
        visited.insert(id);
        stack.push_back(Visit{entry, 0});
    };
    enter(instanceID);
    while (!stack.empty())
    {
        Visit& top = stack.back();
        if (top.next == top.entry->m_Dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        const InstanceID dependency = top.entry->m_Dependencies[top.next++].GetInstanceID();
        // Loading is the point; an object that does not resolve still has its own list walked.
        DereferencePPtr(dependency);
        enter(dependency);
    }
}

const ResourceManager_Dependency* ResourceManager::FindDependencies(InstanceID instanceID) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID, &DependencyBefore);
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return nullptr;
    return &*found;
}

void ResourceManager::AddResource(const std::string& path, InstanceID object)
{
    m_Container.emplace(path, PPtr<Object>(object));
}

void ResourceManager::SetDependencies(InstanceID object, const std::vector<InstanceID>& dependencies)
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), object, &DependencyBefore);
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != object)
    {
        ResourceManager_Dependency entry;
        entry.m_Object = PPtr<Object>(object);
        found = m_DependentAssets.insert(found, std::move(entry));
    }
    found->m_Dependencies.clear();
    for (InstanceID dependency : dependencies)
        found->m_Dependencies.emplace_back(dependency);
}

ResourceManager* GetResourceManagerPtr()
{
    return static_cast<ResourceManager*>(GetManagerPointerFromContext(kResourceManagerSlot));
}

namespace BuiltinResourceTable
{
void Sort(std::vector<BuiltinResourceRecord>& table)
{
    std::stable_sort(table.begin(), table.end(), [](const BuiltinResourceRecord& a, const BuiltinResourceRecord& b) {
        return BuiltinRecordBefore(a, b.name, b.classID);
    });
}

const BuiltinResourceRecord* Find(const std::vector<BuiltinResourceRecord>& table, const char* name, ClassID classID)
{
    auto found = std::lower_bound(table.begin(), table.end(), std::make_pair(name, classID),
                                  [](const BuiltinResourceRecord& record, const std::pair<const char*, ClassID>& key) {
                                      return BuiltinRecordBefore(record, key.first, key.second);
                                  });
    if (found == table.end() || std::strcmp(found->name, name) != 0 || found->classID != classID)
        return nullptr;
    return &*found;
}
}
