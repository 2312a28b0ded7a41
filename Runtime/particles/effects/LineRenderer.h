// LineRenderer (class 120): a polyline of points set by scripts or stored in scene data, drawn
// per camera as a camera-facing ribbon through the strip builder, its points in world space or
// in its game object's space. Renderable exactly while it has two points. Uses the renderers,
// the current camera, the transform and the dynamic vertex buffer.
#pragma once

#include <cstdint>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/particles/effects/LineBuilder.h"
#include "Runtime/serialize/DynamicArray.h"

class LineRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(LineRenderer, Renderer, 120, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    LineRenderer(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A stored point or width that is not finite logs and is read as (0, 0, 0) or 1: kept, it
    // would make the line's bounds and vertices no numbers.
    void CheckConsistency() override;
    // World space, the points (0, 0, 0) and (0, 0, 1), white at both ends.
    void Reset() override;
    void UpdateTransformInfo() override;
    void SyncSceneNode() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;

    // A negative count logs its error and counts 0; new points are (0, 0, 0).
    void SetVertexCount(int count);
    // An index outside the points logs its error and changes nothing.
    void SetPosition(int index, const Vector3f& position);

    size_t GetVertexCount() const { return m_Positions.size(); }
    const Vector3f& GetPosition(size_t index) const { return m_Positions[index]; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { m_UseWorldSpace = worldSpace; }
    LineParameters& GetParameters() { return m_Parameters; }

private:
    static void InitializeClass();

    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    DynamicArray<Vector3f> m_Positions;
};
