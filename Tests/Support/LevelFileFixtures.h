// Descriptions of small level files for the serialized-file writer: an engine class's stored
// layout as a type entry, local references, a scene of one plain game object and the empty
// preload data of a level's shared assets; and, after a test, the lookup of what a load put in
// the scene and the unload of such files. Programs that use them link the writer.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/player/PreloadData.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineTypes.h"

namespace LevelFileFixtures
{
using SerializedTools::Json;

inline Json EngineTypeJson(ClassID classID)
{
    SerializedTools::ClassType type;
    EXPECT_TRUE(SerializedTools::EngineClassType(classID, type)) << classID;
    return {{"class", type.className},
            {"classID", classID},
            {"fields", SerializedTools::TypeNodeToJson(type.root)["children"]}};
}

inline Json LocalRef(int pathID)
{
    return Json{{"m_FileID", 0}, {"m_PathID", pathID}};
}

// A game object of that name (local id 1) with its transform (2) at the origin.
inline Json PlainSceneData(const char* objectName)
{
    Json data;
    data["types"] = {EngineTypeJson(GameObject::kClassID), EngineTypeJson(Transform::kClassID)};
    Json gameObject = {{"localID", 1}, {"class", "GameObject"}};
    gameObject["fields"] = {{"m_Component", Json::array({Json{{"first", 4}, {"second", LocalRef(2)}}})},
                            {"m_Layer", 0},
                            {"m_Name", objectName},
                            {"m_Tag", 0},
                            {"m_IsActive", true}};
    Json transform = {{"localID", 2}, {"class", "Transform"}};
    transform["fields"] = {{"m_GameObject", LocalRef(1)},
                           {"m_LocalRotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                           {"m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                           {"m_LocalScale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                           {"m_Children", Json::array()},
                           {"m_Father", LocalRef(0)}};
    data["objects"] = {gameObject, transform};
    return data;
}

// "sharedassets<n>.assets" of a level that preloads nothing.
inline Json EmptyPreloadAssets()
{
    Json shared;
    shared["types"] = Json::array({EngineTypeJson(PreloadData::kClassID)});
    Json preload = {{"localID", 1}, {"class", "PreloadData"}};
    preload["fields"] = {{"m_Name", ""}, {"m_Assets", Json::array()}};
    shared["objects"] = Json::array({preload});
    return shared;
}

// The first game object of that name, live in the scene or not; none when there is none.
inline GameObject* FindGameObjectNamed(const char* name)
{
    std::vector<Object*> gameObjects;
    FindObjectPointersOfClassID(GameObject::kClassID, &gameObjects, false);
    for (Object* object : gameObjects)
    {
        if (std::string(object->GetName()) == name)
            return static_cast<GameObject*>(object);
    }
    return nullptr;
}

// Destroys what a test loaded from the files and closes them, so the next test reads them anew.
inline void UnloadFiles(std::initializer_list<const char*> paths)
{
    PersistentManager& manager = GetPersistentManager();
    for (const char* path : paths)
    {
        std::set<InstanceID> loaded;
        manager.CollectLoadedObjectsOfFile(path, loaded);
        for (InstanceID instanceID : loaded)
            DestroySingleObject(FindObjectInMap(instanceID));
        manager.ForgetFileObjects(path);
        manager.CloseFile(path);
    }
}
}
