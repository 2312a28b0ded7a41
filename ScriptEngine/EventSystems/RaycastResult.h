// One raycast hit: the object, the raycaster that found it and what orders it among the hits
// of one pointer (camera depth, raycaster priorities, sorting layer and order, graphic depth,
// distance, the order of appending).
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav::EventSystems
{
class BaseRaycaster;

struct RaycastResult
{
    SCRIPT_STRUCT(RaycastResult, kEngineAssemblyName, "RevazErevav.EventSystems", "RaycastResult")
public:
    GameObject* get_gameObject() { return m_GameObject.Get(); }
    void set_gameObject(GameObject* value) { m_GameObject = value; }
    // Both the module and the game object are there.
    bool get_isValid();
    void Clear();
    ScriptString* ToString();

    ObjectRef<GameObject> m_GameObject;
    ObjectRef<BaseRaycaster> module;
    float distance;
    float index;
    int32_t depth;
    int32_t sortingLayer;
    int32_t sortingOrder;
    Vector3 worldPosition;
    Vector3 worldNormal;
};
}
