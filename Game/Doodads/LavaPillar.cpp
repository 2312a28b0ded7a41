/*
 * Runs a lava column that travels along a waypoint path and can be turned to stone for a while.
 * OnInit reads size and path, fits the column and makes it liquid, which also starts the path.
 * Solidify and the shared timer step both go through set_isSolid, which keeps the layer, the
 * trigger flag and the path in line with m_isSolid. Game pause takes a separate route: between
 * OnEnable and OnDisable the event bus calls HandlePause, which freezes only the visuals and
 * leaves the solid state alone.
 */
#include "Game/Doodads/LavaPillar.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/LavaSupport.h"
#include "Game/Doodads/SizeParameter.h"
#include "Game/Doodads/WaypointParameter.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/SetMaterialFloat.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
void HandlePillarPause(ScriptObject* target, ScriptObject* record)
{
    // The casts are unchecked, so this may be registered only with a LavaPillar as target and for
    // PauseEvent, as OnEnable does.
    static_cast<LavaPillar*>(target)->HandlePause(static_cast<PauseEvent*>(record));
}
}

ScriptArrayOf<System::Type*>* LavaPillar::get_doodadParameterTypes()
{
    // The inner call adds the size to the base list and the outer one adds the path, the two
    // parameters OnInit looks up.
    return DoodadParameters::CombineTypes(
        DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<SizeParameter>()),
        ScriptSystemTypeOf<WaypointParameter>());
}

RevazErevav::BoxCollider* LavaPillar::get_boxCollider()
{
    return get_gameObject()->GetComponent<RevazErevav::BoxCollider>();
}

void LavaPillar::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // Remembers the running value here because HandlePause overwrites it with 0 and needs it back
    // when play resumes.
    if (m_materialFloatToPause != nullptr)
        m_originalMaterialFloat = m_materialFloatToPause->get_floatValue();
    if (SizeParameter* size = GetParameter<SizeParameter>())
    {
        width = size->get_width();
        height = size->get_height();
    }
    if (WaypointParameter* path = GetParameter<WaypointParameter>())
    {
        waypointSystem = path->get_waypointSystem();
        // The path must know what it moves before set_isSolid(false) below starts it.
        if (waypointSystem != nullptr)
            waypointSystem->movingObject = get_transform();
    }
    // Needs the final width and height, so it follows the parameter lookup.
    InitBasedOnSize();
    set_isSolid(false);
}

void LavaPillar::InitBasedOnSize()
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The collider is sized even if no material comes back; only the texture scales are skipped
    // then.
    if (RevazErevav::Material* material = SizeLavaPiece(Framework::Required(get_boxCollider()), art, w, h))
    {
        material->set_mainTextureScale(Vector2(w, h));
        // These two textures repeat once across and once per two units of height: a height of 4
        // gives a scale of (1, 2).
        material->SetTextureScale(Framework::Text("_Lava"), Vector2(1.0f, h / 2.0f));
        material->SetTextureScale(Framework::Text("_Ground"), Vector2(1.0f, h / 2.0f));
    }
    if (crestTransform != nullptr)
    {
        Vector3 crest = crestTransform->get_localPosition();
        // The box reaches from the origin up to h, so a local y of h sets the crest on the
        // column's top edge; x and z are kept.
        crest.y = h;
        crestTransform->set_localPosition(crest);
    }
}

void LavaPillar::set_isSolid(bool value)
{
    m_isSolid = value;
    RevazErevav::BoxCollider* box = Framework::Required(get_boxCollider());
    // Stone is terrain that can be stood on; liquid is a trigger on the lava layer, which
    // OnTriggerEnter relies on.
    box->get_gameObject()->set_layer(value ? TobbinLayers::_terrain : TobbinLayers::_lava);
    box->set_isTrigger(!value);
    if (waypointSystem != nullptr)
    {
        if (value)
            waypointSystem->PauseSystem();
        else if (waypointSystem->get_isStarted())
            waypointSystem->ResumeSystem();
        else
            waypointSystem->StartSystem();
    }
    // Fired only when turning to stone; the return to liquid sets no animator trigger here.
    if (value && animator != nullptr)
        animator->SetTrigger(Framework::Text("isSolid"));
}

void LavaPillar::Solidify()
{
    // Hitting a solid pillar again restarts its count, because StartPieceTimer stops the
    // coroutines that are running.
    SolidifyPiece(*this);
}

void LavaPillar::Liquify()
{
    // Skipping a liquid pillar avoids resuming its path needlessly.
    if (m_isSolid)
        set_isSolid(false);
}

void LavaPillar::StartTimer()
{
    StartPieceTimer(*this);
}

ScriptObject* LavaPillar::TimerLoop()
{
    // The step shared with Lava runs on this pillar with a fresh elapsed time, so each count lasts
    // the full solidDuration.
    return FrameworkRoutine::Make(&LavaTimerLoopStep<LavaPillar>, this, ScriptNew<RoutineState>());
}

void LavaPillar::OnTriggerEnter(RevazErevav::Collider* col)
{
    if (m_isSolid || col == nullptr)
        return;
    // The hero is recognised by a Tobbin component on the collider's object, so other objects pass
    // through unharmed.
    if (Tobbin* hero = col->GetComponent<Tobbin>())
        hero->StartDeath();
}

void LavaPillar::OnEnable()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&HandlePillarPause, this));
}

void LavaPillar::OnDisable()
{
    // Uses the same function and target as OnEnable; the two calls must stay matched, or the bus
    // would keep a listener for a disabled pillar.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandlePillarPause, this));
}

void LavaPillar::HandlePause(PauseEvent* e)
{
    const bool paused = e->get_paused();
    // Speed 0 holds the current frame and 1 continues from it. Each of the three parts is optional
    // and is skipped when unassigned.
    if (animator != nullptr)
        animator->set_speed(paused ? 0.0f : 1.0f);
    if (m_particlesToPause != nullptr)
        m_particlesToPause->Pause(paused);
    // With a remembered value of 0.3, pausing writes 0 and resuming writes 0.3 again.
    if (m_materialFloatToPause != nullptr)
        m_materialFloatToPause->m_floatValue = paused ? 0.0f : m_originalMaterialFloat;
}
}

SCRIPT_MEMBERS(Corvane::Speck::LavaPillar)
{
    builder.Interface<Corvane::Speck::ILava>();
    builder.Interface<Corvane::Speck::ISolidifyable>();
    SCRIPT_FIELD(art);
    SCRIPT_FIELD(crestTransform);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(animator);
    SCRIPT_FIELD(m_particlesToPause).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_materialFloatToPause).Private().Attribute<RevazErevav::SerializeField>();
    // Filled by OnInit from the placement's path, so it is not stored.
    SCRIPT_FIELD(waypointSystem).Private().NotSerialized();
    SCRIPT_FIELD(lavaColor);
    SCRIPT_FIELD(terrainColor);
    SCRIPT_FIELD(solidDuration).Private();
    SCRIPT_FIELD(m_isSolid).Private().NotSerialized();
    SCRIPT_FIELD(m_originalMaterialFloat).Private().NotSerialized();
    SCRIPT_METHOD(get_boxCollider);
    SCRIPT_METHOD(Solidify);
    SCRIPT_METHOD(Liquify);
    SCRIPT_METHOD(get_isSolid);
    SCRIPT_METHOD(set_isSolid);
    SCRIPT_METHOD(InitBasedOnSize);
    SCRIPT_METHOD(StartTimer);
    SCRIPT_METHOD(TimerLoop);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandlePause);
}
