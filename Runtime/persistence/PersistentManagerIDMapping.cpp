// The persistent manager's id mapping: instance ids to (file index, local id) and back, the
// per-file id tables, and the manager's id queries.
#include "Runtime/persistence/PersistentManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManagerPrivate.h"

// Id mapping

bool InstanceIDRemapper::ToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex,
                                          LocalIdentifierInFile& localID) const
{
    // Ids of the active range are not stored in the maps, so they are worked out by arithmetic
    // before the lookup.
    if (IsInPreallocatedRange(instanceID))
    {
        fileIndex = m_RangeFileIndex;
        // Inverts ToInstanceID: with a range starting at 10002, id 10008 gives (10008 - 10002) / 2
        // = local id 3.
        localID = (instanceID - m_RangeFirstID) / 2;
        return true;
    }
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
    {
        // A miss resets both outputs, so callers see -1 and not a value from earlier.
        fileIndex = -1;
        localID = 0;
        return false;
    }
    fileIndex = found->second.first;
    localID = found->second.second;
    return true;
}

// Returns the id already given to the pair or makes a new one, so asking twice gives the same id.
// It does not check that the file holds the local id. Zero means no id, either for file index -1
// or because the id space is used up.
InstanceID InstanceIDRemapper::ToInstanceID(int32_t fileIndex, LocalIdentifierInFile localID)
{
    if (fileIndex == -1)
        return 0;
    // Inside the range only the local ids it was made for; a reference to any other local id of
    // the file (absent from it, or negative) gets a stored id so it can never alias a later one.
    if (m_RangeFileIndex == fileIndex && m_RangeFileIndex != -1 && localID >= 0 &&
        int64_t{m_RangeFirstID} + 2 * int64_t{localID} <= m_RangeLastID)
        return m_RangeFirstID + 2 * localID;

    // One walk of the tree: the position found is the hint a new pair is inserted at.
    const FileAndLocalID key{fileIndex, localID};
    auto position = m_Forward.lower_bound(key);
    if (position != m_Forward.end() && position->first == key)
        return position->second;
    // A scene whose local ids reach far up (damaged data) can take the counter to the top of the
    // id space: wrapping would hand out negative ids, which belong to objects made at run time.
    if (m_HighestPersistentID > INT32_MAX - 2)
    {
        LogError("No persistent instance id is left for the object with local id " + std::to_string(localID) +
                 " of file index " + std::to_string(fileIndex) + ".");
        return 0;
    }
    // Ids advance in steps of two, here and in ranges: after 10000 comes 10002. An even counter
    // therefore stays even.
    m_HighestPersistentID += 2;
    m_Forward.emplace_hint(position, key, m_HighestPersistentID);
    // Both maps must gain the pair together; with only the forward entry, the new id could not be
    // traced back to its file.
    m_Reverse[m_HighestPersistentID] = key;
    return m_HighestPersistentID;
}

void InstanceIDRemapper::Remove(InstanceID instanceID)
{
    auto found = m_Reverse.find(instanceID);
    if (found == m_Reverse.end())
        return;
    // The forward entry goes first because its key is read from the reverse entry, which the next
    // line destroys.
    m_Forward.erase(found->second);
    m_Reverse.erase(found);
}

// Forgets all stored pairs of a file and appends their ids to the output without clearing it. Ids
// worked out from a preallocated range are not stored and so are not reported.
void InstanceIDRemapper::RemoveFile(int32_t fileIndex, std::vector<InstanceID>& removed)
{
    // Keys are ordered by file index and then local id, so a file's pairs lie side by side. The
    // bounds run from INT32_MIN because negative local ids can be stored too.
    auto begin = m_Forward.lower_bound(FileAndLocalID{fileIndex, INT32_MIN});
    auto end = m_Forward.upper_bound(FileAndLocalID{fileIndex, INT32_MAX});
    for (auto entry = begin; entry != end; ++entry)
    {
        auto reverse = m_Reverse.find(entry->second);
        if (reverse != m_Reverse.end() && reverse->second.first != fileIndex)
            LogError("i->first.serializedFileIndex != serializedFileIndex");
        if (reverse != m_Reverse.end())
            m_Reverse.erase(reverse);
        removed.push_back(entry->second);
    }
    // Erased in one go after the loop, which still needs these entries for the walk; the erasures
    // inside it touch only the other map.
    m_Forward.erase(begin, end);
}

void InstanceIDRemapper::CollectLoaded(int32_t fileIndex, std::set<InstanceID>& output) const
{
    auto begin = m_Forward.lower_bound(FileAndLocalID{fileIndex, INT32_MIN});
    auto end = m_Forward.upper_bound(FileAndLocalID{fileIndex, INT32_MAX});
    // Held over the whole walk, since FindObjectInMap relies on the caller for the lock.
    ObjectMapAutoLock lock;
    for (auto entry = begin; entry != end; ++entry)
    {
        if (FindObjectInMap(entry->second) != nullptr)
            output.insert(entry->second);
    }
}

// Sets aside one id for every local id from 0 to the largest, so a scene's objects need no map
// entries. With the highest id at 10000 and a largest local id of 5, the range is 10002 to 10012
// and local id 3 becomes 10008. Only one range is active at a time. On failure nothing changes,
// the output included.
bool InstanceIDRemapper::PreallocateRange(int32_t fileIndex, LocalIdentifierInFile largestLocalID,
                                          InstanceID& firstID)
{
    // Computed in 64 bits: twice a large local id would overflow 32 bits before the limit could be
    // tested.
    const int64_t first = int64_t{m_HighestPersistentID} + 2;
    const int64_t last = first + 2 * int64_t{std::max(largestLocalID, 0)};
    if (last > INT32_MAX - 1)
        return false;
    m_RangeFirstID = static_cast<InstanceID>(first);
    m_RangeLastID = static_cast<InstanceID>(last);
    m_RangeFileIndex = fileIndex;
    // Moves the counter past the range, so ids made by ToInstanceID while it is active start above
    // it.
    m_HighestPersistentID = m_RangeLastID;
    firstID = m_RangeFirstID;
    return true;
}

// Ends the active range but remembers it. From then on ToFileAndLocalID no longer resolves its
// ids, so they cannot be loaded again through their file, while FindInSceneRanges can still tell
// where they came from.
void InstanceIDRemapper::ClearPreallocatedRange()
{
    if (m_RangeFileIndex != -1)
        m_SceneRanges.push_back(SceneRange{m_RangeFirstID, m_RangeLastID, m_RangeFileIndex});
    m_RangeFirstID = 0;
    m_RangeLastID = 0;
    m_RangeFileIndex = -1;
}

bool InstanceIDRemapper::IsInPreallocatedRange(InstanceID instanceID) const
{
    return m_RangeFileIndex != -1 && instanceID >= m_RangeFirstID && instanceID <= m_RangeLastID;
}

// Searches ended ranges only; the active one is not in the list yet. A miss leaves both outputs
// untouched, unlike ToFileAndLocalID.
bool InstanceIDRemapper::FindInSceneRanges(InstanceID instanceID, int32_t& fileIndex,
                                           LocalIdentifierInFile& localID) const
{
    for (const SceneRange& range : m_SceneRanges)
    {
        if (instanceID >= range.firstID && instanceID <= range.lastID)
        {
            fileIndex = range.fileIndex;
            localID = (instanceID - range.firstID) / 2;
            return true;
        }
    }
    return false;
}

// Binary search over pairs sorted by key, an order that Set keeps. The value is written only on a
// hit.
bool FileIDMap::Find(int32_t key, int32_t& value) const
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int32_t, int32_t>& pair, int32_t k) { return pair.first < k; });
    if (found == m_Pairs.end() || found->first != key)
        return false;
    value = found->second;
    return true;
}

void FileIDMap::Set(int32_t key, int32_t value)
{
    auto found = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                  [](const std::pair<int32_t, int32_t>& pair, int32_t k) { return pair.first < k; });
    // An existing key is overwritten, so keys stay unique; BuildFileIDTables relies on this to let
    // its last entry win.
    if (found != m_Pairs.end() && found->first == key)
        found->second = value;
    else
        m_Pairs.insert(found, {key, value});
}

// ---------------------------------------------------------------------------------------------
// Id queries of the manager

InstanceID PersistentManager::InstanceIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    if (index == -1)
        return 0;
    return m_Remapper.ToInstanceID(index, localID);
}

// May open the file in order to answer. A file that cannot be opened and a local id it does not
// hold both give kNoClassID.
ClassID PersistentManager::ClassIDForPathAndLocalID(const std::string& path, LocalIdentifierInFile localID)
{
    PersistentManagerMainLock lock(*this);
    PersistentFileSource* file = GetFileByPath(path);
    if (file == nullptr || !file->IsAvailable(localID))
        return kNoClassID;
    return file->GetClassID(localID);
}

bool PersistentManager::InstanceIDToFileAndLocalID(InstanceID instanceID, int32_t& fileIndex,
                                                   LocalIdentifierInFile& localID)
{
    PersistentManagerMainLock lock(*this);
    return m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID);
}

bool PersistentManager::FindObjectOrigin(InstanceID instanceID, std::string& path, LocalIdentifierInFile& localID)
{
    PersistentManagerMainLock lock(*this);
    int32_t fileIndex = -1;
    // Stored ids and the active range are tried first, then the ranges of scenes already read.
    // GetPathNameOfInstanceID skips the second step and returns an empty string for such scene
    // objects.
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID) &&
        !m_Remapper.FindInSceneRanges(instanceID, fileIndex, localID))
        return false;
    path = GetPathName(fileIndex);
    return true;
}

std::string PersistentManager::GetPathNameOfInstanceID(InstanceID instanceID)
{
    PersistentManagerMainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID))
        return std::string();
    return GetPathName(fileIndex);
}

InstanceID PersistentManager::GetHighestPersistentID()
{
    PersistentManagerMainLock lock(*this);
    return m_Remapper.GetHighestPersistentID();
}

bool PersistentManager::IsInstanceIDLoadable(InstanceID instanceID)
{
    // A pending object has already been picked up by the loading thread, so its file need not be
    // asked. IsPending takes and releases the integration mutex before the main one is requested.
    if (IsPending(instanceID))
        return true;
    PersistentManagerMainLock lock(*this);
    int32_t fileIndex = -1;
    LocalIdentifierInFile localID = 0;
    if (!m_Remapper.ToFileAndLocalID(instanceID, fileIndex, localID))
        return false;
    // This can open the file, so the query may cost disk access.
    PersistentFileSource* file = GetFile(fileIndex);
    if (file == nullptr || !file->IsAvailable(localID))
        return false;
    // An id whose class is unregistered or abstract is refused, even though the file holds its
    // data.
    const ClassRecord* record = GetRegisteredClass(file->GetClassID(localID));
    return record != nullptr && !record->isAbstract;
}

bool PersistentManager::IsObjectAvailable(InstanceID instanceID)
{
    // The object map is asked first, which spares an object already in memory the file lookup.
    if (FindObjectInMapLocked(instanceID) != nullptr)
        return true;
    return IsInstanceIDLoadable(instanceID);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    {
        PersistentManagerMainLock lock(*this);
        // The counter is only ever raised here: a value of 10000 or more stays, so ids already
        // given out are not repeated. From 10000 the next stored id is 10002.
        if (m_Remapper.GetHighestPersistentID() <= 9999)
            m_Remapper.SetHighestPersistentID(10000);
    }
    // Called after the inner scope has released the main mutex.
    ReserveRuntimeInstanceIDs();
}
