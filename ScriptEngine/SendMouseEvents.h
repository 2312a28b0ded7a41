// The mouse messages script components get ("OnMouseEnter", "OnMouseOver", "OnMouseExit",
// "OnMouseDown", "OnMouseDrag", "OnMouseUp", "OnMouseUpAsButton"): once a frame the player calls
// DoSendMouseEvents by name, which finds for each kind of target (a GUI element of a camera's GUI
// layer, a 3D collider, a 2D collider) what lies under the pointer through the cameras, and
// compares it with what was under it and what was pressed before.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/Rendering.h"

namespace RevazErevav
{
class SendMouseEvents : public ScriptObject
{
    SCRIPT_CLASS(SendMouseEvents, ScriptObject, kEngineAssemblyName, "RevazErevav", "SendMouseEvents")
public:
    struct HitInfo
    {
        SCRIPT_STRUCT(HitInfo, kEngineAssemblyName, "RevazErevav", "SendMouseEvents/HitInfo")
    public:
        // Sent without requiring a receiver; a null target raises.
        void SendMessage(ScriptString* name);
        static bool Compare(HitInfo lhs, HitInfo rhs);
        // Both references alive.
        static bool op_Implicit(HitInfo exists);

        ObjectRef<GameObject> target;
        ObjectRef<Camera> camera;
    };

    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);
    static void SendEvents(int32_t i, HitInfo hit);

    static inline ScriptArrayOf<HitInfo>* m_LastHit = nullptr;
    static inline ScriptArrayOf<HitInfo>* m_MouseDownHit = nullptr;
    static inline ScriptArrayOf<HitInfo>* m_CurrentHit = nullptr;
    static inline ScriptArrayOf<RaycastHit2D>* m_MouseRayHits2D = nullptr;
    static inline ScriptArrayOf<Camera*>* m_Cameras = nullptr;

private:
    static void MakeStatics();
    static void SendIfAlive(HitInfo& hit, const char* name);
};
}
