// Visual debugging aids drawn from gizmo callbacks. The engine draws no gizmos: every member
// reaches an engine body that returns at once, and the colour and matrix are not kept.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Gizmos : public ScriptObject
{
    SCRIPT_CLASS(Gizmos, ScriptObject, kEngineAssemblyName, "RevazErevav", "Gizmos")
public:
    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void DrawCube(Vector3 center, Vector3 size);
    // Icons always scale with distance.
    static void DrawIcon(Vector3 center, ScriptString* name);
    static void set_color(Color value);
    static void set_matrix(Matrix4x4 value);

private:
    // The record arguments go to the engine by address.
    static void INTERNAL_CALL_DrawLine(Vector3& from, Vector3& to);
    static void INTERNAL_CALL_DrawWireSphere(Vector3& center, float radius);
    static void INTERNAL_CALL_DrawSphere(Vector3& center, float radius);
    static void INTERNAL_CALL_DrawWireCube(Vector3& center, Vector3& size);
    static void INTERNAL_CALL_DrawCube(Vector3& center, Vector3& size);
    static void INTERNAL_CALL_DrawIcon(Vector3& center, ScriptString* name, bool allowScaling);
    static void INTERNAL_set_color(Color& value);
    static void INTERNAL_set_matrix(Matrix4x4& value);
};
}
