/*
 * Gives the script gizmo calls bodies that do nothing, so a script that draws gizmos still finds a
 * function behind each call bound here.
 */
#include "Runtime/scripting/bindings/GizmosBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/GizmosCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace
{
using GizmoVector = ScriptRecords::Vector3;

// The parameters are unnamed because nothing reads them: a null icon name or a radius that is not
// finite has no effect here.
void Gizmos_DrawLine(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawWireSphere(const GizmoVector&, float) {}
void Gizmos_DrawSphere(const GizmoVector&, float) {}
void Gizmos_DrawWireCube(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawCube(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawIcon(const GizmoVector&, ScriptString*, bool) {}
void Gizmos_set_color(const ScriptRecords::Color&) {}
void Gizmos_set_matrix(const ScriptRecords::Matrix4x4&) {}

// The bodies are local to this source file, so this table is the way to them: one without an entry
// cannot be reached from a script.
const InternalCallEntry kGizmosCalls[] = {
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawLine>(&Gizmos_DrawLine),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawWireSphere>(&Gizmos_DrawWireSphere),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawSphere>(&Gizmos_DrawSphere),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawWireCube>(&Gizmos_DrawWireCube),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawCube>(&Gizmos_DrawCube),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_CALL_DrawIcon>(&Gizmos_DrawIcon),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_set_color>(&Gizmos_set_color),
    BindInternalCall<InternalCalls::Gizmos::INTERNAL_set_matrix>(&Gizmos_set_matrix),
};

const InternalCallGroup kGizmosBindingGroups[] = {
    {"RevazErevav.Gizmos", kGizmosCalls},
};
}

std::span<const InternalCallGroup> GetGizmosBindingGroups()
{
    // The span views a static array and owns nothing.
    return kGizmosBindingGroups;
}
