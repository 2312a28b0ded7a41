/*
 * Queues elements as they come and go, by id, and tests points against their screen rectangles.
 */
#include "Runtime/camera/gui/GUIElement.h"

namespace gui_element
{
GUIElementSet* gElementSet = nullptr;
}

GUIElementSet* GetGUIElementSet()
{
    return gui_element::gElementSet;
}

void CreateGUIElementSet()
{
    if (gui_element::gElementSet == nullptr)
        gui_element::gElementSet = new GUIElementSet();
}

// Resetting the pointer lets elements removed later find no set and do nothing.
void DestroyGUIElementSet()
{
    delete gui_element::gElementSet;
    gui_element::gElementSet = nullptr;
}

void GUIElementSet::ApplyPending()
{
    // Order decides: adding 7 and then removing it leaves 7 out, the reverse leaves it in.
    // Repeated adds or removes are harmless in a set.
    for (const auto& [add, id] : m_Pending)
    {
        if (add)
            m_Elements.insert(id);
        else
            m_Elements.erase(id);
    }
    m_Pending.clear();
}

void GUIElement::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void GUIElement::AddToManager()
{
    if (GUIElementSet* set = GetGUIElementSet())
        set->Add(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUIElementSet* set = GetGUIElementSet())
        set->Remove(GetInstanceID());
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetScreenRect(cameraRect);
    // The far edges are excluded: x 10 with width 5 accepts 10 but not 15.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}
