// UICamera: the interface's event camera. This holds what the drawing half relies on: the
// class-wide list of enabled event cameras (highest camera depth first), the engine camera on the
// same object, the camera that renders a layer, the kind of events a camera sends and the hovered
// object.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/TypedLookups.h"

class UICamera : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UICamera, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "", "UICamera")
public:
    // The 2D kinds hit 2D colliders, the 3D kinds 3D colliders.
    enum class EventType : int32_t
    {
        World_3D = 0,
        UI_3D = 1,
        World_2D = 2,
        UI_2D = 3,
    };

    // The enabled event cameras, highest camera depth first; made with the first enabling.
    static inline BetterList<UICamera*>* list = nullptr;
    // The object the event system reports under the pointer, or absent.
    static inline RevazErevav::ObjectRef<RevazErevav::GameObject> hoveredObject;

    EventType eventType = EventType::UI_3D;

    // Looked up once and kept while it lives.
    RevazErevav::Camera* get_cachedCamera();
    // The first event camera of `list` that is alive and sees the layer (modulo 32); absent when none.
    static UICamera* FindCameraForLayer(int32_t layer);

    void OnEnable();
    void OnDisable();

private:
    static int32_t CompareFunc(UICamera* a, UICamera* b);

    RevazErevav::ObjectRef<RevazErevav::Camera> mCam;
};
SCRIPT_ENUM(UICamera::EventType, kInterfaceToolkitAssemblyName, "", "UICamera/EventType");
