// The game camera's view as scene parts test against it: mesh colliders and renderers kept on only
// near it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"

// The mesh colliders and renderers below the object, gathered at Start, each on only while its
// object is within 10 units of the game camera's view.
class SetGameObjectCollisionWithinCameraView : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SetGameObjectCollisionWithinCameraView, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "SetGameObjectCollisionWithinCameraView")
public:
    void Start();
    void Update();

    bool m_setCollidersConvex = false;
    ScriptArrayOf<RevazErevav::MeshCollider*>* c = nullptr;
    ScriptArrayOf<RevazErevav::Renderer*>* r = nullptr;
};
