/*
 * Draws the GUI elements for the camera on the same game object and finds the element under a
 * screen point. Both jobs walk the shared GUI element set, whose ids are resolved at each use, so
 * an element that no longer resolves is passed over. Drawing goes by ascending local z, and hit
 * testing keeps the highest z by the same comparison. The set has to exist first: class
 * initialisation creates it, and class cleanup destroys it and drops the shared texture material.
 */
#include "Runtime/camera/gui/GUILayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/gui/GUIElement.h"
#include "Runtime/camera/gui/GUITexture.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace gui_layer
{
void InitializeGUILayerClass()
{
    CreateGUIElementSet();
}

void CleanupGUILayerClass()
{
    DestroyGUIElementSet();
    ForgetGUITextureMaterial();
}

float LocalZ(const GUIElement& element)
{
    GameObject* gameObject = element.GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

// Depth order: ascending local z, a z that is no number below every other, so that the order is
// a strict one (sorting with a comparison that is not one is undefined).
bool DrawsBelow(float a, float b)
{
    // With a plain a < b a NaN would be equivalent to both 1 and 2, although 1 < 2, which breaks
    // the sort's contract. Two NaNs count as equal.
    if (std::isnan(a))
        return !std::isnan(b);
    return !std::isnan(b) && a < b;
}

uint32_t LayerMask(const GUIElement& element)
{
    GameObject* gameObject = element.GetGameObject();
    // An element without a game object counts as being on layer 0, whose mask bit is 1.
    return gameObject != nullptr ? gameObject->GetLayerMask() : 1u;
}

Camera* CameraOf(const GUILayer& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactClassID(Camera::kClassID))
                                 : nullptr;
}
}

void GUILayer::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &gui_layer::InitializeGUILayerClass, nullptr,
                                 &gui_layer::CleanupGUILayerClass);
}

void GUILayer::RenderGUILayer()
{
    GUIElementSet* set = GetGUIElementSet();
    if (set == nullptr)
        return;
    // Has to come before the elements are read below; HitTest does not do this step itself.
    set->ApplyPending();
    if (set->GetElements().empty())
        return;
    std::vector<GUIElement*> elements;
    elements.reserve(set->GetElements().size());
    for (InstanceID id : set->GetElements())
        if (GUIElement* element = DereferencePPtr<GUIElement>(id))
            elements.push_back(element);
    // The sort works on the local list and leaves the set's order alone. It is stable, so elements
    // of equal z are drawn in set order.
    std::stable_sort(elements.begin(), elements.end(), [](GUIElement* a, GUIElement* b) {
        return gui_layer::DrawsBelow(gui_layer::LocalZ(*a), gui_layer::LocalZ(*b));
    });
    Camera* camera = gui_layer::CameraOf(*this);
    if (camera == nullptr)
        return;
    const uint32_t cullingMask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetVaderRect(true);
    for (GUIElement* element : elements)
        if ((gui_layer::LayerMask(*element) & cullingMask) != 0)
            element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    Camera* camera = gui_layer::CameraOf(*this);
    const GUIElementSet* set = GetGUIElementSet();
    if (camera == nullptr || set == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    // Written as a negated range test so that a NaN coordinate is turned away too. The upper
    // bounds are exclusive: 1.0 is already outside.
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf& window = GetRenderManager().GetWindowRect();
    // Turns the viewport fraction into window pixels: 0.25 in a window 800 wide gives 200.
    const Vector2f point{viewport.x * window.width, viewport.y * window.height};
    const Rectf cameraRect = camera->GetVaderRect(true);
    // Layer 2 (the ignore-ray-cast layer) never takes hits.
    const uint32_t mask = camera->GetCullingMask() & ~(1u << 2);
    GUIElement* best = nullptr;
    float bestZ = 0.0f;
    for (InstanceID id : set->GetElements())
    {
        GUIElement* element = DereferencePPtr<GUIElement>(id);
        if (element == nullptr || (gui_layer::LayerMask(*element) & mask) == 0 || !element->HitTest(point, cameraRect))
            continue;
        const float z = gui_layer::LocalZ(*element);
        // The null test admits the first hit whatever its z, even below the initial 0 or NaN.
        // After that only a strictly higher z replaces it, so among equals the first in set order
        // stays.
        if (best == nullptr || gui_layer::DrawsBelow(bestZ, z))
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}

template <class TransferFunction>
void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(GUILayer)
