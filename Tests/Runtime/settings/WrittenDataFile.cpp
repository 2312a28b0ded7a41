/*
 * Turns a JSON description into a serialized file on disk and lets tests load its objects through
 * the persistent manager. Objects are addressed by the file's path plus a local identifier, which
 * the manager maps to an instance ID. Destruction undoes this in order: loaded objects first, then
 * the manager's records, then the open file.
 */
#include "Tests/Runtime/settings/WrittenDataFile.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Tests/Support/TestPaths.h"

WrittenDataFile::WrittenDataFile(const SerializedTools::Json& description, const std::string& name)
    : m_Path(m_Folder / name)
{
    std::string error;
    // A constructor cannot use ASSERT, which returns from the function, so a failed write is
    // recorded and the test carries on.
    EXPECT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
}

WrittenDataFile::~WrittenDataFile()
{
    PersistentManager& manager = GetPersistentManager();
    std::set<InstanceID> loaded;
    manager.CollectLoadedObjectsOfFile(m_Path, loaded);
    // Game objects go with their components first; what is left goes one by one.
    for (InstanceID instanceID : loaded)
    {
        Object* object = FindObjectInMap(instanceID);
        if (object != nullptr && object->IsDerivedFromClass(GameObject::kClassID))
            DestroyObjectImmediate(object, true);
    }
    for (InstanceID instanceID : loaded)
    {
        // Looked up again because destroying a game object may already have removed this one.
        if (Object* object = FindObjectInMap(instanceID))
            DestroySingleObject(object);
    }
    manager.ForgetFileObjects(m_Path);
    manager.CloseFile(m_Path);
}

InstanceID WrittenDataFile::IDOf(LocalIdentifierInFile localID) const
{
    return GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, localID);
}

SerializedTools::Json LoadSettingsFixture(const std::string& fileName)
{
    const std::filesystem::path path =
        TestsSourceDirectory() / "Runtime" / "settings" / "Fixtures" / fileName;
    std::ifstream stream(path);
    EXPECT_TRUE(stream.good()) << path;
    std::stringstream text;
    text << stream.rdbuf();
    return SerializedTools::Json::parse(text.str());
}
