/*
 * Decides at every update whether a light should hold a slot of the DarknessManager, and takes or
 * returns one to match. A light counts while there is a main camera, its position lies in the
 * widened view and its character, if any, is neither dying nor dead. The manager's table is what
 * counts; m_registered is a copy that Update refreshes from it.
 */
#include "Game/Visuals/DarkRemover.h"

#include "Game/Characters/Npc.h"
#include "Game/Visuals/DarknessManager.h"
#include "Game/Visuals/DarknessSupport.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

bool DarkRemover::LightIsVisible(SE::Vector2 viewportPosition)
{
    // With the margin of 0.35, (1.2, 0.5) still counts and (1.4, 0.5) does not.
    return -kMargin < viewportPosition.x && viewportPosition.x < 1.0f + kMargin && -kMargin < viewportPosition.y &&
           viewportPosition.y < 1.0f + kMargin;
}

void DarkRemover::Awake()
{
    // Looked up once; on an object without an Npc, IsLit judges by position alone.
    m_optionalNpc = get_gameObject()->GetComponent<Npc>();
}

void DarkRemover::OnEnable()
{
    DarknessManager* manager = DarknessManager::get_instance();
    SE::Camera* main = SE::Camera::get_main();
    // Tests the position but not the character; the next Update returns the slot if the character
    // is dying or dead.
    if (IsLiving(manager) && main != nullptr && LightIsVisible(ViewportOf(main, get_transform())))
        m_registered = manager->Register(this);
}

void DarkRemover::OnDisable()
{
    m_registered = false;
    // The manager may be gone before its lights are, and its slots with it.
    if (DarknessManager* manager = DarknessManager::get_instance(); IsLiving(manager))
        manager->Unregister(this);
}

bool DarkRemover::IsLit()
{
    SE::Camera* main = SE::Camera::get_main();
    if (main == nullptr || !LightIsVisible(ViewportOf(main, get_transform())))
        return false;
    if (!IsLiving(m_optionalNpc))
        return true;
    return !m_optionalNpc->get_isDying() && !m_optionalNpc->get_completelyDead();
}

void DarkRemover::Update()
{
    DarknessManager* manager = DarknessManager::get_instance();
    if (!IsLiving(manager))
    {
        m_registered = false;
        return;
    }
    // Asked anew each time because a new manager starts with an empty table, in which this light
    // has to register again.
    m_registered = manager->IsRegistered(this);
    const bool lit = IsLit();
    // When all slots are taken, Register answers false and the light tries again at the next
    // update.
    if (!m_registered && lit)
        m_registered = manager->Register(this);
    else if (m_registered && !lit)
    {
        manager->Unregister(this);
        m_registered = false;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::DarkRemover)
{
    SCRIPT_FIELD(m_optionalNpc).Private().NotSerialized();
    SCRIPT_FIELD(m_registered).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LightIsVisible);
}
