/*
 * Keeps a table of lights and turns it into shader values for a dark quad drawn over the game.
 * Awake makes this manager the current one, creates the table and builds the camera, quad and
 * material, so it has to run before the other methods are used. Lights enter and leave the table
 * through Register and Unregister, and LateUpdate copies the table's positions into the material.
 * A null entry is a free slot.
 */
#include "Game/Visuals/DarknessManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Visuals/DarkRemover.h"
#include "Game/Visuals/DarknessSupport.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The slots' property ids, looked up once: every frame writes all ten.
const int32_t* HolePositionIds()
{
    // The names run from _HolePosition0 to _HolePosition9, in the order of the slots, so one index
    // serves both the table and the ids.
    static const auto ids = [] {
        std::array<int32_t, DarknessManager::kSlotCount> made{};
        for (int32_t i = 0; i < DarknessManager::kSlotCount; ++i)
            made[i] = SE::Shader::PropertyToID(Framework::Text("_HolePosition" + std::to_string(i)));
        return made;
    }();
    // The array is static, so the pointer stays valid after the return.
    return ids.data();
}

int32_t PropertyId(const char* name)
{
    return SE::Shader::PropertyToID(Framework::Text(name));
}
}

void DarknessManager::Awake()
{
    // The reference is static and can outlast its object, hence the living check. The comparison
    // with the own object keeps a manager from destroying the object it sits on itself.
    if (m_instanceObject != nullptr && IsLiving(m_instanceObject) && m_instanceObject != get_gameObject())
        Destroy(m_instanceObject);
    instance = this;
    m_instanceObject = get_gameObject();
    // Starts with every slot empty: lights of a previous manager are not carried over, and each
    // registers again from its own Update.
    m_darkRemovers = ScriptNewArray<DarkRemover*>(kSlotCount);
    SetUpCameraQuad();
}

void DarknessManager::SetUpCameraQuad()
{
    auto* overlay = get_gameObject()->AddComponent<SE::Camera>();
    // Clearing depth alone keeps the picture of the cameras drawn before, so the quad is laid over
    // it.
    overlay->set_clearFlags(SE::CameraClearFlags::Depth);
    overlay->set_depth(kCameraDepth);
    overlay->set_orthographic(true);
    // The size is half the view's height, so the view is 0.2 units high. A quad of one unit, not
    // scaled by its parent, covers its width up to an aspect of 5.
    overlay->set_orthographicSize(kCameraSize);
    // One bit per layer: 1 << 12 is 4096.
    overlay->set_cullingMask(1 << kOverlayLayer);

    SE::GameObject* quad = SE::GameObject::CreatePrimitive(SE::PrimitiveType::Quad);
    // The quad lies on the overlay camera's layer, which only that camera draws.
    quad->set_layer(kOverlayLayer);
    SE::Transform* quadTransform = quad->get_transform();
    quadTransform->set_parent(get_transform());
    // One unit in front of the camera, which sits on the parent object.
    quadTransform->set_localPosition(SE::Vector3(0.0f, 0.0f, 1.0f));
    // A primitive quad comes with a collider, which would otherwise take part in the game's
    // physics.
    if (SE::Collider* collider = quad->GetComponent<SE::Collider>())
        DestroyImmediate(collider);
    SE::Renderer* renderer = quad->GetComponent<SE::Renderer>();
    // The renderer's own material instance, so changing its shader leaves the default material of
    // other primitives as it was.
    m_darkMaterial = renderer->get_material();
    m_darkMaterial->set_shader(SE::Shader::Find(Framework::Text(kHolesShader)));
    renderer->set_sharedMaterial(m_darkMaterial);
}

void DarknessManager::LateUpdate()
{
    SE::Camera* main = SE::Camera::get_main();
    // Without a main camera the material keeps the values written last.
    if (main == nullptr || m_darkMaterial == nullptr)
        return;
    static const int32_t aspectId = PropertyId("_Aspect");
    m_darkMaterial->SetFloat(aspectId, main->get_aspect());
    const int32_t* holes = HolePositionIds();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        DarkRemover* light = (*m_darkRemovers)[i];
        if (light == nullptr)
        {
            // Empty slots have to be written too, or the hole of a light that left would stay on
            // screen. This point lies a full screen left of and below the view.
            m_darkMaterial->SetVector(holes[i], SE::Vector4(-1.0f, -1.0f, 0.0f, 0.0f));
            continue;
        }
        const SE::Vector3 at = ViewportOf(main, light->get_transform());
        m_darkMaterial->SetVector(holes[i], SE::Vector4(at.x, at.y, at.z, 0.0f));
    }
}

bool DarknessManager::Register(DarkRemover* light)
{
    // Does not look for the light in later slots. DarkRemover::Update asks IsRegistered first,
    // since a light entered twice would use up two slots and one Unregister empties only one.
    for (int32_t i = 0; i < kSlotCount; ++i)
        if ((*m_darkRemovers)[i] == nullptr)
        {
            (*m_darkRemovers)[i] = light;
            return true;
        }
    return false;
}

void DarknessManager::Unregister(DarkRemover* light)
{
    // A light that is not in the table changes nothing, so DarkRemover::OnDisable can call this
    // without asking first.
    for (int32_t i = 0; i < kSlotCount; ++i)
        if ((*m_darkRemovers)[i] == light)
        {
            (*m_darkRemovers)[i] = nullptr;
            return;
        }
}

bool DarknessManager::IsRegistered(DarkRemover* light) const
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if ((*m_darkRemovers)[i] == light)
            return true;
    return false;
}

float DarknessManager::get_alpha()
{
    static const int32_t alphaId = PropertyId("_Alpha");
    // The level is kept in the material alone, so this needs the one Awake has set up.
    return m_darkMaterial->GetFloat(alphaId);
}

void DarknessManager::set_alpha(float value)
{
    static const int32_t alphaId = PropertyId("_Alpha");
    // The clamp lets a value that is not a number through, and the holes shader would darken by it.
    if (std::isnan(value))
    {
        Framework::LogError("DarknessManager alpha NaN is not a number; the darkness stays at " +
                            ScriptRuntime::FormatFloat(m_darkMaterial->GetFloat(alphaId), "") + ".");
        return;
    }
    // For example, 1.4 is stored as 1 and -0.2 as 0.
    m_darkMaterial->SetFloat(alphaId, std::clamp(value, 0.0f, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::DarknessManager)
{
    SCRIPT_FIELD(m_darkMaterial).Private().NotSerialized();
    SCRIPT_FIELD(m_darkRemovers).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(SetUpCameraQuad);
    SCRIPT_METHOD(Register);
    SCRIPT_METHOD(Unregister);
    SCRIPT_METHOD(IsRegistered);
    SCRIPT_METHOD(get_alpha);
    SCRIPT_METHOD(set_alpha);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
}
