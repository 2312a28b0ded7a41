/*
 * Maps path names to file indices and makes the global manager on demand. Every insertion ends in
 * InsertPathName, which searches the map by a folded key and appends on a miss; GetPathName reads
 * the same list back by index.
 */
#include "Runtime/persistence/PathNamePersistentManager.h"

#include <mutex>

PathNamePersistentManager::PathNamePersistentManager() : PersistentManager(kCacherSetting) {}

PathNamePersistentManager::~PathNamePersistentManager() = default;

int32_t PathNamePersistentManager::InsertFileReference(const FileReference& reference, bool create)
{
    return InsertPathName(reference.pathName, create);
}

int32_t PathNamePersistentManager::InsertPathName(const std::string& pathName, bool create)
{
    // Only A-Z fold: other bytes, separators and "." stay as they are.
    std::string key = pathName;
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    // Taken before the append, so the index is the path's position: with three paths stored, a new
    // one gets 3 and lands in m_Paths[3].
    const int32_t index = static_cast<int32_t>(m_Paths.size());
    m_PathToIndex.emplace(std::move(key), index);
    m_Paths.push_back(pathName);
    AddFileSlot();
    return index;
}

std::string PathNamePersistentManager::GetPathName(int32_t fileIndex) const
{
    if (fileIndex < 0 || fileIndex >= static_cast<int32_t>(m_Paths.size()))
        return std::string();
    return m_Paths[fileIndex];
}

namespace
{
std::mutex gCreationMutex;
}

PersistentManager& CreatePersistentManager()
{
    std::lock_guard<std::mutex> lock(gCreationMutex);
    if (PersistentManager* existing = GetPersistentManagerPtr())
        return *existing;
    // The base constructor stores the object as the global, which is how the next caller finds it
    // under the lock.
    return *new PathNamePersistentManager();
}

PersistentManager& GetPersistentManager()
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        return *manager;
    return CreatePersistentManager();
}
