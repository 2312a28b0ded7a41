// Members of Gizmos: each public member copies its records to locals and calls the private
// form that shares the internal call's one call site.
#include "ScriptEngine/Gizmos.h"

#include "Platform/ScriptRuntime/InternalCalls/GizmosCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The parameters are this call's own copies. Being named variables, they can bind to the non-const
// references of the private form, which a temporary could not, and they stay alive until the
// engine call has returned.
void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    INTERNAL_CALL_DrawLine(from, to);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius)
{
    INTERNAL_CALL_DrawWireSphere(center, radius);
}

void Gizmos::DrawSphere(Vector3 center, float radius)
{
    INTERNAL_CALL_DrawSphere(center, radius);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    INTERNAL_CALL_DrawWireCube(center, size);
}

void Gizmos::DrawCube(Vector3 center, Vector3 size)
{
    INTERNAL_CALL_DrawCube(center, size);
}

// The script-side signature has no scaling argument, so the true given here is what fixes the
// behaviour; the string is handed on as the same pointer, not copied.
void Gizmos::DrawIcon(Vector3 center, ScriptString* name)
{
    INTERNAL_CALL_DrawIcon(center, name, true);
}

void Gizmos::set_color(Color value)
{
    INTERNAL_set_color(value);
}

// The matrix is taken by value, so the engine gets the address of a copy and the caller's matrix
// can't be changed through it.
void Gizmos::set_matrix(Matrix4x4 value)
{
    INTERNAL_set_matrix(value);
}

// The references are passed on without another copy, so the engine call works on the locals of the
// public DrawLine.
void Gizmos::INTERNAL_CALL_DrawLine(Vector3& from, Vector3& to)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawLine>(from, to);
}

void Gizmos::INTERNAL_CALL_DrawWireSphere(Vector3& center, float radius)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawWireSphere>(center, radius);
}

void Gizmos::INTERNAL_CALL_DrawSphere(Vector3& center, float radius)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawSphere>(center, radius);
}

void Gizmos::INTERNAL_CALL_DrawWireCube(Vector3& center, Vector3& size)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawWireCube>(center, size);
}

void Gizmos::INTERNAL_CALL_DrawCube(Vector3& center, Vector3& size)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawCube>(center, size);
}

// Scaling stays a parameter at this level: the engine call expects it, and DrawIcon is where its
// value is chosen.
void Gizmos::INTERNAL_CALL_DrawIcon(Vector3& center, ScriptString* name, bool allowScaling)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_CALL_DrawIcon>(center, name, allowScaling);
}

void Gizmos::INTERNAL_set_color(Color& value)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_set_color>(value);
}

void Gizmos::INTERNAL_set_matrix(Matrix4x4& value)
{
    CallEngine<InternalCalls::Gizmos::INTERNAL_set_matrix>(value);
}

// Each member has a single overload, so its bare name is enough to register it; adding a second
// overload would call for a cast to an exact function type, as GUIElement does for HitTest. The
// Private marks follow the access given in the class, leaving the by-value forms as the public
// ones.
SCRIPT_MEMBERS(Gizmos)
{
    SCRIPT_METHOD(DrawLine);
    SCRIPT_METHOD(DrawWireSphere);
    SCRIPT_METHOD(DrawSphere);
    SCRIPT_METHOD(DrawWireCube);
    SCRIPT_METHOD(DrawCube);
    SCRIPT_METHOD(DrawIcon);
    SCRIPT_METHOD(set_color);
    SCRIPT_METHOD(set_matrix);
    SCRIPT_METHOD(INTERNAL_CALL_DrawLine).Private();
    SCRIPT_METHOD(INTERNAL_CALL_DrawWireSphere).Private();
    SCRIPT_METHOD(INTERNAL_CALL_DrawSphere).Private();
    SCRIPT_METHOD(INTERNAL_CALL_DrawWireCube).Private();
    SCRIPT_METHOD(INTERNAL_CALL_DrawCube).Private();
    SCRIPT_METHOD(INTERNAL_CALL_DrawIcon).Private();
    SCRIPT_METHOD(INTERNAL_set_color).Private();
    SCRIPT_METHOD(INTERNAL_set_matrix).Private();
}
}
