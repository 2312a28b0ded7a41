// The player's persistent manager: a file index for every data file by its path name,
// ASCII letters compared without case, indices dense from 0 and never removed.
// Builds on PersistentManager.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/persistence/PersistentManager.h"

class PathNamePersistentManager : public PersistentManager
{
public:
    static constexpr int kCacherSetting = 2;

    PathNamePersistentManager();
    ~PathNamePersistentManager() override;

    int32_t InsertFileReference(const FileReference& reference, bool create) override;
    int32_t InsertPathName(const std::string& pathName, bool create) override;
    std::string GetPathName(int32_t fileIndex) const override;

    size_t GetPathCount() const { return m_Paths.size(); }

private:
    std::map<std::string, int32_t> m_PathToIndex; // keys lower-cased
    std::vector<std::string> m_Paths;            // first spelling of each index
};

// Start-up makes the process's manager; a second call keeps the first.
PersistentManager& CreatePersistentManager();
