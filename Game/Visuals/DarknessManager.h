// Dark rooms: draws an overlay camera on top of the gameplay cameras with a quad filling its view
// in the holes material, opaque by the darkness level, and feeds it the viewport positions of up to
// ten lights. Uses the main camera and the enemies' death state.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Material;
}

namespace Corvane::Speck
{
class DarkRemover;

class DarknessManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DarknessManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DarknessManager")
public:
    static constexpr int32_t kSlotCount = 10;
    static constexpr const char* kHolesShader = "Corvane/Holes";
    // The overlay camera: depth only, drawn after the gameplay cameras, seeing layer 12 alone.
    static constexpr float kCameraDepth = 5.0f;
    static constexpr float kCameraSize = 0.1f;
    static constexpr int32_t kOverlayLayer = 12;

    // The newest manager wins: a previous one's object is destroyed.
    void Awake();
    // The camera's aspect and every slot's hole position ((-1, -1, 0, 0) when empty).
    void LateUpdate();
    void SetUpCameraQuad();

    // The first empty slot takes the light; false when all ten are taken.
    bool Register(DarkRemover* light);
    // Empties the first slot holding the light.
    void Unregister(DarkRemover* light);
    bool IsRegistered(DarkRemover* light) const;
    float get_alpha();
    // Clamped to 0..1.
    void set_alpha(float value);

    static DarknessManager* get_instance() { return instance; }
    static void set_instance(DarknessManager* value) { instance = value; }

    RevazErevav::Material* m_darkMaterial = nullptr;
    ScriptArrayOf<DarkRemover*>* m_darkRemovers = nullptr;
    static inline DarknessManager* instance = nullptr;
    static inline RevazErevav::GameObject* m_instanceObject = nullptr;
};
}
