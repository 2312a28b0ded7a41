// A serialized data file written from a readable description into a temporary folder and
// read through the persistent manager; the objects loaded from it are destroyed, and the file
// forgotten and closed, when the test ends.
#pragma once

#include <string>

#include "Runtime/core/objects/PPtr.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

class WrittenDataFile
{
public:
    WrittenDataFile(const SerializedTools::Json& description, const std::string& name);
    ~WrittenDataFile();
    WrittenDataFile(const WrittenDataFile&) = delete;
    WrittenDataFile& operator=(const WrittenDataFile&) = delete;

    const std::string& Path() const { return m_Path; }
    InstanceID IDOf(LocalIdentifierInFile localID) const;
    template <class T>
    T* Load(LocalIdentifierInFile localID) const
    {
        return DereferencePPtr<T>(IDOf(localID));
    }

private:
    TemporaryFolder m_Folder;
    std::string m_Path;
};

// A description from Tests/Runtime/settings/Fixtures.
SerializedTools::Json LoadSettingsFixture(const std::string& fileName);
