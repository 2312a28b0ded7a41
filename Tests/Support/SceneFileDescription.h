// Scene files for end-to-end tests: the layouts of the engine classes a scene stores and
// builders of their objects, as the serialized-file writer reads them, and the load of a
// written file the way a level is loaded.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace SceneFileDescription
{
using SerializedTools::Json;

inline Json GameObjectLayout()
{
    return Json::parse(R"({"class": "GameObject", "classID": 1, "fields": [
      {"name": "m_Component", "type": "vector", "element": {"type": "pair", "fields": [
        {"name": "first", "type": "int"}, {"name": "second", "type": "PPtr<Component>"}]}},
      {"name": "m_Layer", "type": "unsigned int"}, {"name": "m_Name", "type": "string"},
      {"name": "m_Tag", "type": "UInt16"}, {"name": "m_IsActive", "type": "bool"}]})");
}

inline Json TransformLayout()
{
    return Json::parse(R"({"class": "Transform", "classID": 4, "fields": [
      {"name": "m_GameObject", "type": "PPtr<GameObject>"},
      {"name": "m_LocalRotation", "type": "Quaternionf", "fields": [{"name": "x", "type": "float"},
        {"name": "y", "type": "float"}, {"name": "z", "type": "float"}, {"name": "w", "type": "float"}]},
      {"name": "m_LocalPosition", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
        {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
      {"name": "m_LocalScale", "type": "Vector3f", "fields": [{"name": "x", "type": "float"},
        {"name": "y", "type": "float"}, {"name": "z", "type": "float"}]},
      {"name": "m_Children", "type": "vector", "element": {"type": "PPtr<Transform>"}},
      {"name": "m_Father", "type": "PPtr<Transform>"}]})");
}

inline Json ScriptAssetLayout()
{
    return Json::parse(R"({"class": "ScriptAsset", "classID": 115, "fields": [
      {"name": "m_Name", "type": "string"}, {"name": "m_ExecutionOrder", "type": "int"},
      {"name": "m_PropertiesHash", "type": "unsigned int"}, {"name": "m_ClassName", "type": "string"},
      {"name": "m_Namespace", "type": "string"}, {"name": "m_AssemblyName", "type": "string"},
      {"name": "m_IsEditorScript", "type": "bool"}]})");
}

inline Json TextAssetLayout()
{
    return Json::parse(R"({"class": "TextAsset", "classID": 49, "fields": [
      {"name": "m_Name", "type": "string"}, {"name": "m_Script", "type": "string"},
      {"name": "m_PathName", "type": "string"}]})");
}

// A script component's layout (class 114, one per script class, told apart by `layoutName`):
// the behaviour's own fields, then the script's `ownFields`.
inline Json ScriptComponentLayout(const char* layoutName, const Json& ownFields = Json::array())
{
    Json fields = Json::parse(R"([
      {"name": "m_GameObject", "type": "PPtr<GameObject>"}, {"name": "m_Enabled", "type": "UInt8", "align": true},
      {"name": "m_Script", "type": "PPtr<ScriptAsset>"}, {"name": "m_Name", "type": "string", "align": true}])");
    for (const Json& field : ownFields)
        fields.push_back(field);
    return Json{{"class", layoutName}, {"classID", 114}, {"fields", fields}};
}

// A description with these layouts and no objects yet.
inline Json DescriptionWithTypes(std::vector<Json> layouts)
{
    Json description;
    description["types"] = Json(std::move(layouts));
    description["objects"] = Json::array();
    return description;
}

// A reference to an object of the same file; 0 is null.
inline Json Reference(LocalIdentifierInFile localID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", localID}};
}

inline Json ComponentEntry(int classID, LocalIdentifierInFile localID)
{
    return Json{{"first", classID}, {"second", Reference(localID)}};
}

inline Json GameObjectObject(LocalIdentifierInFile localID, const char* name, Json components, unsigned tag = 0)
{
    return Json{{"localID", localID},
                {"class", "GameObject"},
                {"fields",
                 {{"m_Component", std::move(components)},
                  {"m_Layer", 0},
                  {"m_Name", name},
                  {"m_Tag", tag},
                  {"m_IsActive", true}}}};
}

inline Json IdentityRotation()
{
    return Json{{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
}

inline Json Vector3Value(Json x, Json y, Json z)
{
    return Json{{"x", std::move(x)}, {"y", std::move(y)}, {"z", std::move(z)}};
}

// `children` lists the local ids of the child transforms; `father` 0 makes a root.
inline Json TransformObject(LocalIdentifierInFile localID, LocalIdentifierInFile gameObject,
                            const std::vector<LocalIdentifierInFile>& children, LocalIdentifierInFile father,
                            Json rotation = IdentityRotation(), Json position = Vector3Value(0, 0, 0),
                            Json scale = Vector3Value(1, 1, 1))
{
    Json childList = Json::array();
    for (LocalIdentifierInFile child : children)
        childList.push_back(Reference(child));
    return Json{{"localID", localID},
                {"class", "Transform"},
                {"fields",
                 {{"m_GameObject", Reference(gameObject)},
                  {"m_LocalRotation", std::move(rotation)},
                  {"m_LocalPosition", std::move(position)},
                  {"m_LocalScale", std::move(scale)},
                  {"m_Children", childList},
                  {"m_Father", Reference(father)}}}};
}

inline Json ScriptAssetObject(LocalIdentifierInFile localID, const char* className, const char* nameSpace,
                              const char* assembly = kGameAssemblyName)
{
    return Json{{"localID", localID},
                {"class", "ScriptAsset"},
                {"fields",
                 {{"m_Name", className},
                  {"m_ExecutionOrder", 0},
                  {"m_PropertiesHash", 0},
                  {"m_ClassName", className},
                  {"m_Namespace", nameSpace},
                  {"m_AssemblyName", assembly},
                  {"m_IsEditorScript", false}}}};
}

// A script component stored with the layout `layoutName`; `ownFields` holds the script's own
// values by name.
inline Json BehaviourObject(LocalIdentifierInFile localID, const char* layoutName, LocalIdentifierInFile gameObject,
                            LocalIdentifierInFile script, const Json& ownFields = Json::object(), int enabled = 1)
{
    Json fields = {{"m_GameObject", Reference(gameObject)},
                   {"m_Enabled", enabled},
                   {"m_Script", Reference(script)},
                   {"m_Name", ""}};
    fields.update(ownFields);
    return Json{{"localID", localID}, {"class", layoutName}, {"fields", fields}};
}

inline Json TextAssetObject(LocalIdentifierInFile localID, const char* name, const std::string& script)
{
    return Json{{"localID", localID},
                {"class", "TextAsset"},
                {"fields", {{"m_Name", name}, {"m_Script", script}, {"m_PathName", ""}}}};
}

// Reads the file the way a level is: on a loading thread with preallocated ids (scene objects,
// not persistent ones), then integrated and awoken on the main thread. Returns the id the
// object of local id 0 would take (see SceneObject), or 0 where the file could not be read.
inline InstanceID LoadSceneFile(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    InstanceID firstID = 0;
    std::thread loadingThread([&] {
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        firstID = manager.GetHighestPersistentID() + 2;
        const bool failed = manager.ReadFileThreaded(path, nullptr, nullptr, -1, true, nullptr);
        ScriptRuntime::ThreadDetach(thread);
        if (failed)
            firstID = 0;
    });
    loadingThread.join();
    manager.IntegrateAllPending();
    return firstID;
}

// A loaded scene's objects take consecutive ids in local id order.
inline Object* SceneObject(InstanceID firstID, LocalIdentifierInFile localID)
{
    return firstID != 0 ? FindObjectInMap(firstID + 2 * localID) : nullptr;
}

inline void CloseSceneFile(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    manager.ForgetFileObjects(path);
    manager.CloseFile(path);
}

// Destroys what a test took from a loaded scene: a game object with its components, anything
// else on its own; null entries are skipped.
inline void DestroySceneObjects(const std::vector<Object*>& objects)
{
    for (Object* object : objects)
    {
        if (object == nullptr)
            continue;
        if (object->IsDerivedFromClass(GameObject::kClassID))
            DestroyObjectImmediate(object, true);
        else
            DestroySingleObject(object);
    }
}
}
