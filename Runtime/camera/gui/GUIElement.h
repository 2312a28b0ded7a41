// Screen-space GUI elements (class 133, abstract): components placed by their transform in
// normalised screen coordinates and drawn by the cameras that carry a GUILayer. Every active,
// enabled element is in one engine-wide set, which catches up with additions and removals
// when a GUI layer next renders. Uses the camera's rectangles.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector2.h"

class GUIElement : public Behaviour
{
    DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133, true)

public:
    GUIElement(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();

    void AddToManager() override;
    void RemoveFromManager() override;

    // cameraRect: the camera's vader rectangle without the window origin.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // x <= px < x + width and y <= py < y + height of the screen rectangle.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);
};

// The engine-wide element set: ids in ascending order and the changes waiting for the next
// GUI layer render.
class GUIElementSet
{
public:
    void Add(InstanceID id) { m_Pending.emplace_back(true, id); }
    void Remove(InstanceID id) { m_Pending.emplace_back(false, id); }
    // Applies the pending changes in their order.
    void ApplyPending();
    const std::set<InstanceID>& GetElements() const { return m_Elements; }

private:
    std::set<InstanceID> m_Elements;
    std::vector<std::pair<bool, InstanceID>> m_Pending;
};

// Null outside the GUILayer class's lifetime (its initialisation makes it, its clean-up frees it).
GUIElementSet* GetGUIElementSet();
void CreateGUIElementSet();
void DestroyGUIElementSet();
