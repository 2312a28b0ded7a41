#include "Game/Doodads/Lava.h"

#include <type_traits>

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/WaypointManager.h"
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
constexpr int32_t kLavaTimerCounting = 0;

// Counts the pausable clock's frame time one frame at a time; at the solid time the lava melts.
// The pool also holds its stone animation while paused (the pillar does so on its pause events).
template <class L>
bool LavaTimerLoopStep(FrameworkRoutine& routine)
{
    auto* lava = static_cast<L*>(routine.self);
    RoutineState* elapsed = Framework::StateOf(routine);
    if (elapsed->time >= lava->solidDuration)
    {
        lava->set_isSolid(false);
        return false;
    }
    if constexpr (std::is_same_v<L, Lava>)
        if (lava->animator != nullptr)
            lava->animator->set_speed(Lava::get_paused() ? 0.0f : 1.0f);
    elapsed->time += GameTime::get_deltaTime();
    return routine.Yield(kLavaTimerCounting, nullptr);
}

void HandlePillarPause(ScriptObject* target, ScriptObject* record)
{
    static_cast<LavaPillar*>(target)->HandlePause(static_cast<PauseEvent*>(record));
}

// Both lava kinds: the collider sized (w, h) with its corner at the piece's origin, 999 deep, and the
// art over it; the art's material, for its texture scales, or null.
RevazErevav::Material* SizeLavaPiece(RevazErevav::BoxCollider* box, RevazErevav::GameObject* art, float w, float h)
{
    box->set_size(Vector3(w, h, Lava::kColliderDepth));
    box->set_center(Vector3(w / 2.0f, h / 2.0f, 0.0f));
    if (art == nullptr)
        return nullptr;
    art->get_transform()->set_localPosition(box->get_center());
    art->get_transform()->set_localScale(Vector3(w, h, 1.0f));
    RevazErevav::Renderer* renderer = art->GetComponent<RevazErevav::Renderer>();
    return renderer != nullptr ? renderer->get_material() : nullptr;
}

// Stone, with the solid time counted from now (a running count starts again).
template <class L>
void SolidifyPiece(L& lava)
{
    lava.set_isSolid(true);
    lava.StartTimer();
}

template <class L>
void StartPieceTimer(L& lava)
{
    if (!lava.m_isSolid)
        return;
    lava.StopAllCoroutines();
    lava.StartCoroutine(lava.TimerLoop());
}

std::string LavaNameWithoutClone(const std::string& name)
{
    static const std::string kClone = "(Clone)";
    std::string plain = name;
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
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<SizeParameter>());
}

RevazErevav::BoxCollider* Lava::get_boxCollider()
{
    return get_gameObject()->GetComponent<RevazErevav::BoxCollider>();
}

void Lava::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (SizeParameter* size = GetParameter<SizeParameter>())
    {
        width = size->get_width();
        height = size->get_height();
    }
    InitBasedOnSize();
    if (m_liquidSurfacePrefab != nullptr)
    {
        const Vector3 at = get_transform()->get_position() + Vector3(0.0f, static_cast<float>(height) + kSurfaceAbove, 0.0f);
        m_liquidSurfaceInstance = Framework::Required(ScriptCastTo<Liquid>(
            RevazErevav::Object::Instantiate(m_liquidSurfacePrefab, at, RevazErevav::Quaternion::get_identity())));
        RevazErevav::GameObject* surface = m_liquidSurfaceInstance->get_gameObject();
        surface->set_name(Framework::Text(LavaNameWithoutClone(Framework::Utf8(surface->get_name()))));
        m_liquidSurfaceInstance->SpawnWater(static_cast<float>(width));
        surface->get_transform()->set_parent(get_transform());
        m_liquidSurfaceInstance->set_bottomBuffer(kSurfaceBottomBuffer);
    }
    set_isSolid(false);
}

void Lava::InitBasedOnSize()
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (RevazErevav::Material* material = SizeLavaPiece(Framework::Required(get_boxCollider()), art, w, h))
        for (const char* texture : {"_lava", "_ground", "_dis"})
            material->SetTextureScale(Framework::Text(texture), Vector2(w, h));
}

void Lava::set_isSolid(bool value)
{
    if (audioSource != nullptr)
    {
        if (value)
            audioSource->Stop();
        else if (!audioSource->get_isPlaying())
            audioSource->Play();
    }
    m_isSolid = value;
    if (value && animator != nullptr)
        animator->SetTrigger(Framework::Text("isSolid"));
    if (m_liquidSurfaceInstance != nullptr)
        m_liquidSurfaceInstance->set_isPaused(value);
    RevazErevav::BoxCollider* box = Framework::Required(get_boxCollider());
    box->get_gameObject()->set_layer(value ? TobbinLayers::_terrain : TobbinLayers::_lava);
    box->set_isTrigger(!value);
}

void Lava::Solidify()
{
    SolidifyPiece(*this);
}

void Lava::Liquify()
{
    if (m_isSolid)
        set_isSolid(false);
}

void Lava::StartTimer()
{
    StartPieceTimer(*this);
}

ScriptObject* Lava::TimerLoop()
{
    return FrameworkRoutine::Make(&LavaTimerLoopStep<Lava>, this, ScriptNew<RoutineState>());
}

void Lava::OnTriggerEnter(RevazErevav::Collider* col)
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr || m_isSolid || col == nullptr || col != hero->get_gameObject()->GetComponent<RevazErevav::Collider>())
        return;
    hero->StartDeath();
}

void Lava::DoUpdate()
{
    if (!m_debugLavaStoneTrigger)
        return;
    set_isSolid(true);
    m_debugLavaStoneTrigger = false;
}

ScriptArrayOf<System::Type*>* LavaPillar::get_doodadParameterTypes()
{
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
        if (waypointSystem != nullptr)
            waypointSystem->movingObject = get_transform();
    }
    InitBasedOnSize();
    set_isSolid(false);
}

void LavaPillar::InitBasedOnSize()
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (RevazErevav::Material* material = SizeLavaPiece(Framework::Required(get_boxCollider()), art, w, h))
    {
        material->set_mainTextureScale(Vector2(w, h));
        material->SetTextureScale(Framework::Text("_Lava"), Vector2(1.0f, h / 2.0f));
        material->SetTextureScale(Framework::Text("_Ground"), Vector2(1.0f, h / 2.0f));
    }
    if (crestTransform != nullptr)
    {
        Vector3 crest = crestTransform->get_localPosition();
        crest.y = h;
        crestTransform->set_localPosition(crest);
    }
}

void LavaPillar::set_isSolid(bool value)
{
    m_isSolid = value;
    RevazErevav::BoxCollider* box = Framework::Required(get_boxCollider());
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
    if (value && animator != nullptr)
        animator->SetTrigger(Framework::Text("isSolid"));
}

void LavaPillar::Solidify()
{
    SolidifyPiece(*this);
}

void LavaPillar::Liquify()
{
    if (m_isSolid)
        set_isSolid(false);
}

void LavaPillar::StartTimer()
{
    StartPieceTimer(*this);
}

ScriptObject* LavaPillar::TimerLoop()
{
    return FrameworkRoutine::Make(&LavaTimerLoopStep<LavaPillar>, this, ScriptNew<RoutineState>());
}

void LavaPillar::OnTriggerEnter(RevazErevav::Collider* col)
{
    if (m_isSolid || col == nullptr)
        return;
    if (Tobbin* hero = col->GetComponent<Tobbin>())
        hero->StartDeath();
}

void LavaPillar::OnEnable()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&HandlePillarPause, this));
}

void LavaPillar::OnDisable()
{
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandlePillarPause, this));
}

void LavaPillar::HandlePause(PauseEvent* e)
{
    const bool paused = e->get_paused();
    if (animator != nullptr)
        animator->set_speed(paused ? 0.0f : 1.0f);
    if (m_particlesToPause != nullptr)
        m_particlesToPause->Pause(paused);
    if (m_materialFloatToPause != nullptr)
        m_materialFloatToPause->m_floatValue = paused ? 0.0f : m_originalMaterialFloat;
}
}

SCRIPT_MEMBERS(Corvane::Speck::SizeParameter)
{
    SCRIPT_FIELD(m_width);
    SCRIPT_FIELD(m_height);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
}

SCRIPT_MEMBERS(Corvane::Speck::ILava)
{
}

SCRIPT_MEMBERS(Corvane::Speck::ISolidifyable)
{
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
