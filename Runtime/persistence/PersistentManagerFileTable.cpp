// The persistent manager's table of data files: file slots, path remaps, opening on first
// use, memory files, closing and unloading the unused ones.
#include "Runtime/persistence/PersistentManager.h"

#include <algorithm>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/strings/StringUtility.h"
#include "Runtime/persistence/PersistentManagerPrivate.h"

namespace
{
// Combined into the options of both disk and memory opens when the requested path is one of the
// built-in resource names; every other file is opened with 0.
constexpr uint32_t kBuiltinResourceOption = 0x1000000;
}

// Compares the whole path without regard to case, so a name with a folder in front of it or an
// extension after it does not match.
bool IsBuiltinResourceFilePath(const std::string& path)
{
    static const char* const kNames[] = {"library/darev default resources", "library/darev_web_old",
                                         "library/darev editor resources"};
    for (const char* name : kNames)
    {
        if (StrICmp(path.c_str(), name) == 0)
            return true;
    }
    return false;
}

// The three containers grow together because one file index addresses all of them: the slot, the
// table from global file index to the file's own numbering, and the table back. Growing only one
// would leave the others short for the new index.
void PersistentManager::AddFileSlot()
{
    m_Files.emplace_back();
    m_FileIndexToLocal.emplace_back();
    m_LocalToFileIndex.emplace_back();
}

// Empties the slot but never removes it, so the indices of the other files, and the ids that refer
// to this index, keep their meaning. A file that came through AddFile is not owned and is left
// undeleted. Both id tables are cleared too, since they describe the references of the file that
// is going; BuildFileIDTables fills them again at the next open.
void PersistentManager::DestroyFile(int32_t fileIndex)
{
    FileSlot& slot = m_Files[fileIndex];
    if (slot.owned)
        delete slot.file;
    slot = FileSlot{};
    m_FileIndexToLocal[fileIndex].Clear();
    m_LocalToFileIndex[fileIndex].Clear();
}

// A remap entry wins outright and its target is returned as stored; only a path without one goes
// through ResolvePath. The binary search needs m_PathRemap sorted by the same case-insensitive
// comparison that SetPathRemap inserts with.
std::string PersistentManager::ResolveFilePath(const std::string& path) const
{
    auto found = std::lower_bound(
        m_PathRemap.begin(), m_PathRemap.end(), path,
        [](const std::pair<std::string, std::string>& entry, const std::string& key) {
            return StrICmp(entry.first.c_str(), key.c_str()) < 0;
        });
    if (found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0)
        return found->second;
    return ResolvePath(path);
}

// An empty real path removes the entry. The first mapping of a path stays: a second call with
// another target changes nothing until the entry has been removed.
void PersistentManager::SetPathRemap(const std::string& path, const std::string& realPath)
{
    auto found = std::lower_bound(
        m_PathRemap.begin(), m_PathRemap.end(), path,
        [](const std::pair<std::string, std::string>& entry, const std::string& key) {
            return StrICmp(entry.first.c_str(), key.c_str()) < 0;
        });
    const bool present = found != m_PathRemap.end() && StrICmp(found->first.c_str(), path.c_str()) == 0;
    if (realPath.empty())
    {
        if (present)
            m_PathRemap.erase(found);
        return;
    }
    if (!present)
        m_PathRemap.insert(found, {path, realPath});
}

// Returns the open file or opens it on first use. Each failure returns null and leaves the slot
// empty, so a later call tries the disk again. It takes no lock itself; the callers in these files
// hold the main mutex.
PersistentFileSource* PersistentManager::GetFile(int32_t fileIndex)
{
    if (fileIndex < 0 || fileIndex >= static_cast<int32_t>(m_Files.size()))
        return nullptr;
    FileSlot& slot = m_Files[fileIndex];
    if (slot.file != nullptr)
        return slot.file;
    const std::string path = GetPathName(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string resolved = ResolveFilePath(path);
    if (!IsFileCreated(resolved))
        return nullptr;
    // The test uses the requested path, not the resolved one: after a remap or ResolvePath the
    // text need no longer equal a built-in name.
    const uint32_t options = IsBuiltinResourceFilePath(path) ? kBuiltinResourceOption : 0;

    // Side files hold bulk data that objects refer to by offset; only "resS" is streamed.
    static const char* const kSideExtensions[3] = {"resG", "res", "resS"};
    std::string sideFiles[3];
    for (int i = 0; i < 3; ++i)
    {
        // The extension is appended to the full name, so "data/level0" looks for
        // "data/level0.resS". A missing side file leaves its string empty, which
        // OpenPersistentFileFromDisk takes as no image for that position.
        std::string sidePath = resolved + "." + kSideExtensions[i];
        if (IsFileCreated(sidePath))
            sideFiles[i] = std::move(sidePath);
    }
    std::unique_ptr<PersistentFileSource> file = OpenPersistentFileFromDisk(resolved, sideFiles, m_CacherSetting, options);
    if (file == nullptr)
        return nullptr;
    // The slot must be filled before the tables are built, because BuildFileIDTables fetches the
    // file from it.
    slot.file = file.release();
    slot.owned = true;
    // Naming the file's references may add file slots: `slot` is not valid past this call.
    BuildFileIDTables(fileIndex);
    return m_Files[fileIndex].file;
}

PersistentFileSource* PersistentManager::GetFileByPath(const std::string& path)
{
    // A path that gets no index gives -1, which GetFile turns into null.
    return GetFile(InsertPathName(path, true));
}

PersistentFileSource* PersistentManager::GetSerializedFile(const std::string& path)
{
    PersistentManagerMainLock lock(*this);
    return GetFileByPath(path);
}

// Gives the file its own numbering: 0 is the file itself and n is its external reference n - 1.
// With two references, local numbers 1 and 2 lead to their global indices.
void PersistentManager::BuildFileIDTables(int32_t fileIndex)
{
    PersistentFileSource* file = m_Files[fileIndex].file;
    const int count = file->GetExternalReferenceCount();
    for (int n = 1; n <= count; ++n)
    {
        const int32_t target = InsertFileReference(file->GetExternalReference(n - 1), true);
        // The tables are indexed afresh on each pass, since InsertFileReference may have added
        // slots and moved them. If two references name the same file, both numbers lead to it, but
        // the way back gives the later one.
        m_FileIndexToLocal[fileIndex].Set(target, n);
        m_LocalToFileIndex[fileIndex].Set(n, target);
    }
    // Set last so that 0 wins for the file's own index even if one of its references names the
    // file itself.
    m_FileIndexToLocal[fileIndex].Set(fileIndex, 0);
    m_LocalToFileIndex[fileIndex].Set(0, fileIndex);
}

bool PersistentManager::IsFileOpen(const std::string& path)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    return index != -1 && m_Files[index].file != nullptr;
}

bool PersistentManager::OpenFileFromMemory(const std::string& path, const std::vector<uint8_t*>& blocks,
                                           uint32_t offset, uint32_t endOffset)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    if (index == -1)
        return false;
    const uint32_t options = IsBuiltinResourceFilePath(path) ? kBuiltinResourceOption : 0;
    // Opened before the old file is destroyed, so a failed open leaves the slot as it was.
    std::unique_ptr<PersistentFileSource> file = OpenPersistentFileFromMemory(path, blocks, offset, endOffset, options);
    if (file == nullptr)
        return false;
    // Callers test IsFileOpen first; a file still in the slot is replaced, not leaked.
    DestroyFile(index);
    m_Files[index] = FileSlot{file.release(), true, true};
    BuildFileIDTables(index);
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    m_MemoryFiles.insert(path);
    return true;
}

void PersistentManager::AddFile(const std::string& path, PersistentFileSource* file)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, true);
    DestroyFile(index);
    // Not owned, so DestroyFile will not delete it, and marked as from memory, so
    // UnloadUnusedSerializedFiles keeps it. The path is not entered in m_MemoryFiles, so this call
    // does not make IsMemoryFile true.
    m_Files[index] = FileSlot{file, false, true};
    if (file != nullptr)
        BuildFileIDTables(index);
}

void PersistentManager::CloseFile(const std::string& path)
{
    PersistentManagerMainLock lock(*this);
    const int32_t index = InsertPathName(path, false);
    if (index == -1 || m_Files[index].file == nullptr)
        return;
    DestroyFile(index);
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    m_MemoryFiles.erase(path);
}

bool PersistentManager::IsMemoryFile(const std::string& path)
{
    // The set has its own mutex, so this query does not wait for the main mutex, which is held
    // throughout a read.
    Mutex_AutoLock memoryLock(m_MemoryFileMutex);
    return m_MemoryFiles.count(path) != 0;
}

// Closes every open file not marked as from memory. The slots stay, so GetFile can open a file
// again from its path when it is next needed; a memory file has no such way back.
void PersistentManager::UnloadUnusedSerializedFiles()
{
    PersistentManagerMainLock lock(*this);
    int closed = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        if (m_Files[i].file == nullptr)
            continue;
        if (m_Files[i].fromMemory)
        {
            ++kept;
            continue;
        }
        DestroyFile(static_cast<int32_t>(i));
        ++closed;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                 closed, kept, 0);
}
