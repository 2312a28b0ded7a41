/*
 * Switches a pool between deadly liquid and solid ground. OnInit takes the size, fits the collider
 * and art, spawns the surface and ends by making the pool liquid. set_isSolid is the one place
 * that changes m_isSolid, and it moves the sound, surface, layer and trigger flag along with it.
 * Solidify goes through it and then starts a coroutine that counts game time and calls
 * set_isSolid(false) at solidDuration.
 */
#include "Game/Doodads/Lava.h"
#include "Game/Doodads/LavaFaces.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"

#include <type_traits>

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/LavaSupport.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/SizeParameter.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointParameter.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/SetMaterialFloat.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
std::string LavaNameWithoutClone(const std::string& name)
{
    static const std::string kClone = "(Clone)";
    std::string plain = name;
    // The search restarts from the front after each cut, so repeated suffixes go too:
    // "Pool(Clone)(Clone)" becomes "Pool". Each pass shortens the string, so the loop ends.
    for (std::size_t at = plain.find(kClone); at != std::string::npos; at = plain.find(kClone))
        plain.erase(at, kClone.size());
    return plain;
}
}

bool Lava::get_paused()
{
    return GameplayManager::IsGameplayPaused();
}

ScriptArrayOf<System::Type*>* Lava::get_doodadParameterTypes()
{
    // Adds SizeParameter to the base class's list, matching the parameter that OnInit looks up.
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<SizeParameter>());
}

RevazErevav::BoxCollider* Lava::get_boxCollider()
{
    return get_gameObject()->GetComponent<RevazErevav::BoxCollider>();
}

void Lava::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // Without a SizeParameter the serialized width and height stay in force.
    if (SizeParameter* size = GetParameter<SizeParameter>())
    {
        width = size->get_width();
        height = size->get_height();
    }
    // Runs after the size is read, since it works from width and height.
    InitBasedOnSize();
    if (m_liquidSurfacePrefab != nullptr)
    {
        // The surface starts half a unit above the pool's top: a pool at y 2 with height 4 puts it
        // at y 6.5.
        const Vector3 at = get_transform()->get_position() + Vector3(0.0f, static_cast<float>(height) + kSurfaceAbove, 0.0f);
        m_liquidSurfaceInstance = Framework::Required(ScriptCastTo<Liquid>(
            RevazErevav::Object::Instantiate(m_liquidSurfacePrefab, at, RevazErevav::Quaternion::get_identity())));
        RevazErevav::GameObject* surface = m_liquidSurfaceInstance->get_gameObject();
        surface->set_name(Framework::Text(LavaNameWithoutClone(Framework::Utf8(surface->get_name()))));
        // SpawnWater reads the surface's world position to lay out its columns, so the instance
        // must already stand in place.
        m_liquidSurfaceInstance->SpawnWater(static_cast<float>(width));
        surface->get_transform()->set_parent(get_transform());
        m_liquidSurfaceInstance->set_bottomBuffer(kSurfaceBottomBuffer);
    }
    // Comes last so that the box has its size and the new surface receives its unpaused state.
    set_isSolid(false);
}

void Lava::InitBasedOnSize()
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // SizeLavaPiece returns null when there is no art or no renderer; the collider is sized all
    // the same. The textures repeat once per unit, so a 4 by 3 pool tiles them 4 by 3.
    if (RevazErevav::Material* material = SizeLavaPiece(Framework::Required(get_boxCollider()), art, w, h))
        for (const char* texture : {"_lava", "_ground", "_dis"})
            material->SetTextureScale(Framework::Text(texture), Vector2(w, h));
}

void Lava::set_isSolid(bool value)
{
    if (audioSource != nullptr)
    {
        // The isPlaying test keeps a repeated switch to liquid from restarting a sound that is
        // already running.
        if (value)
            audioSource->Stop();
        else if (!audioSource->get_isPlaying())
            audioSource->Play();
    }
    m_isSolid = value;
    // The trigger is fired only on the way to stone; turning liquid sends the animator nothing
    // from here.
    if (value && animator != nullptr)
        animator->SetTrigger(Framework::Text("isSolid"));
    if (m_liquidSurfaceInstance != nullptr)
        m_liquidSurfaceInstance->set_isPaused(value);
    RevazErevav::BoxCollider* box = Framework::Required(get_boxCollider());
    // Layer and trigger flag change together: stone blocks as terrain, while liquid lets the hero
    // in so that OnTriggerEnter can fire.
    box->get_gameObject()->set_layer(value ? TobbinLayers::_terrain : TobbinLayers::_lava);
    box->set_isTrigger(!value);
}

void Lava::Solidify()
{
    // Turns the pool solid before starting the timer, as StartPieceTimer returns at once for a
    // piece that is not solid.
    SolidifyPiece(*this);
}

void Lava::Liquify()
{
    // Leaves a running count alone; Solidify stops it before it starts a new one.
    if (m_isSolid)
        set_isSolid(false);
}

void Lava::StartTimer()
{
    StartPieceTimer(*this);
}

ScriptObject* Lava::TimerLoop()
{
    // Each call gets its own RoutineState, so a restarted count does not inherit the elapsed time
    // of the one before.
    return FrameworkRoutine::Make(&LavaTimerLoopStep<Lava>, this, ScriptNew<RoutineState>());
}

void Lava::OnTriggerEnter(RevazErevav::Collider* col)
{
    Tobbin* hero = Tobbin::get_instance();
    // Only the hero's own collider counts. The null test on col also keeps a missing hero collider
    // from matching a null argument.
    if (hero == nullptr || m_isSolid || col == nullptr || col != hero->get_gameObject()->GetComponent<RevazErevav::Collider>())
        return;
    hero->StartDeath();
}

void Lava::DoUpdate()
{
    if (!m_debugLavaStoneTrigger)
        return;
    // Calls set_isSolid and not Solidify, so no melt count is started; one that is already running
    // would still turn the pool liquid.
    set_isSolid(true);
    // Cleared so that the switch acts once each time it is set.
    m_debugLavaStoneTrigger = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Lava)
{
    builder.Interface<Corvane::Speck::ILava>();
    builder.Interface<Corvane::Speck::ISolidifyable>();
    SCRIPT_FIELD(art);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(m_liquidSurfacePrefab);
    SCRIPT_FIELD(m_debugLavaStoneTrigger);
    SCRIPT_FIELD(audioSource);
    SCRIPT_FIELD(solidDuration).Private();
    SCRIPT_FIELD(m_isSolid).Private().NotSerialized();
    SCRIPT_FIELD(m_liquidSurfaceInstance).Private().NotSerialized();
    SCRIPT_METHOD(get_boxCollider);
    SCRIPT_METHOD(Solidify);
    SCRIPT_METHOD(Liquify);
    SCRIPT_METHOD(get_isSolid);
    SCRIPT_METHOD(set_isSolid);
    SCRIPT_METHOD(InitBasedOnSize);
    SCRIPT_METHOD(StartTimer);
    SCRIPT_METHOD(TimerLoop);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(get_paused);
}
