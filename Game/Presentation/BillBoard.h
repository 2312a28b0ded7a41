// Turns its object to face a camera every frame.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class BillBoard : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BillBoard, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BillBoard")
public:
    void Update();
    // Turns t to face along the camera's back (or forward, reversed) with the camera's up.
    static void BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c);
    static void BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c, bool reverse);

    bool m_reverse = false;
    // Set explicitly, else the main camera, looked up once.
    RevazErevav::Camera* billboardCamera = nullptr;
};
}
