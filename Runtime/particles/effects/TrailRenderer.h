// TrailRenderer (class 96): the fading ribbon a moving game object leaves. Each update drops the
// points older than m_Time and adds the object's position once it has moved far enough; each draw
// builds the strip from the object (newest point, colour entry 0) to the tail (towards entry 4).
// A trail may destroy its game object once it has faded. Uses the renderers, the time manager,
// delayed destruction, the current camera and the dynamic vertex buffer.
#pragma once

#include <cstdint>
#include <deque>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/particles/effects/LineBuilder.h"

// The trail's five colours from head to tail, stored as "Gradient" with "m_Color[0]" to "m_Color[4]".
struct TrailColors
{
    ColorRGBA32 m_Color[5];

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class TrailRenderer : public Renderer
{
    DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TrailRenderer(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    // White fading to transparent over 5 seconds, a point every 0.1 units; the trail starts anew.
    void Reset() override;
    // A stored width that is not finite logs and is read as 1 (its bounds would be no numbers).
    void CheckConsistency() override;
    void UpdateTransformInfo() override;
    // The trail's update: expiry, a new point after a move, the autodestruction; it queues itself
    // again every time.
    void SyncSceneNode() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    void OnTransformChanged();

    float GetTime() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    size_t GetPointCount() const { return m_Points.size(); }
    const Vector3f& GetPoint(size_t newestFirst) const { return m_Points[newestFirst]; }
    const MinMaxAABB& GetBounds() const { return m_Bounds; }

    TrailColors m_Colors;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
    LineParameters m_Parameters;  // its widths are the stored start and end widths

private:
    static void InitializeClass();

    bool m_Moved = false;
    bool m_HadSegments = false;
    // Newest first, side by side.
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    MinMaxAABB m_Bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
};

template <class TransferFunction>
void TrailColors::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
    for (int i = 0; i < 5; ++i)
        transfer.Transfer(m_Color[i], kNames[i]);
}
