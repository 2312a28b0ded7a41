#include "Runtime/scripting/bindings/GizmosBindings.h"

#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace
{
using GizmoVector = ScriptRecords::Vector3;

void Gizmos_DrawLine(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawWireSphere(const GizmoVector&, float) {}
void Gizmos_DrawSphere(const GizmoVector&, float) {}
void Gizmos_DrawWireCube(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawCube(const GizmoVector&, const GizmoVector&) {}
void Gizmos_DrawIcon(const GizmoVector&, ScriptString*, bool) {}
void Gizmos_set_color(const ScriptRecords::Color&) {}
void Gizmos_set_matrix(const ScriptRecords::Matrix4x4&) {}

template <class F>
InternalCallFunction GizmosEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kGizmosCalls[] = {
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawLine", GizmosEntry(&Gizmos_DrawLine)},
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawWireSphere", GizmosEntry(&Gizmos_DrawWireSphere)},
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawSphere", GizmosEntry(&Gizmos_DrawSphere)},
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawWireCube", GizmosEntry(&Gizmos_DrawWireCube)},
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawCube", GizmosEntry(&Gizmos_DrawCube)},
    {"RevazErevav.Gizmos::INTERNAL_CALL_DrawIcon", GizmosEntry(&Gizmos_DrawIcon)},
    {"RevazErevav.Gizmos::INTERNAL_set_color", GizmosEntry(&Gizmos_set_color)},
    {"RevazErevav.Gizmos::INTERNAL_set_matrix", GizmosEntry(&Gizmos_set_matrix)},
};

const InternalCallGroup kGizmosBindingGroups[] = {
    {"RevazErevav.Gizmos", kGizmosCalls},
};
}

std::span<const InternalCallGroup> GetGizmosBindingGroups()
{
    return kGizmosBindingGroups;
}
