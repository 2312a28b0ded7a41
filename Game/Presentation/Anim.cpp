#include "Game/Presentation/Anim.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace AnimSupport
{
void NotSupported()
{
    Framework::RaiseNotSupported("Implement me if you want this functionality.");
}

void PlayRandomClip(Anim& anim, ScriptString* prefix)
{
    ScriptArrayOf<ScriptString*>* names = anim.get_clipNames();
    const std::string start = Framework::Utf8(Framework::Required(prefix));
    std::vector<ScriptString*, gc_allocator<ScriptString*>> matching;
    for (int32_t i = 0; i < Framework::Required(names)->GetLength(); ++i)
        if (ScriptString* name = (*names)[i]; name != nullptr && Framework::Utf8(name).starts_with(start))
            matching.push_back(name);
    if (matching.empty())
        return;
    anim.PlayIfNotPlaying(matching[RevazErevav::Random::Range(0, static_cast<int32_t>(matching.size()))]);
}

std::string FramePrefix()
{
    return std::to_string(RevazErevav::Time::get_frameCount());
}

std::string RealTime()
{
    return ScriptRuntime::FormatFloat(RevazErevav::Time::get_realtimeSinceStartup(), "");
}

RevazErevav::GameObject* LiveGameObjectOf(RevazErevav::Component* component)
{
    if (!Framework::IsAlive(component))
        return nullptr;
    RevazErevav::GameObject* gameObject = component->get_gameObject();
    return Framework::IsAlive(gameObject) ? gameObject : nullptr;
}
}

namespace
{
void CallOnGamePaused(ScriptObject* target, ScriptObject* record)
{
    static_cast<CvAnim*>(target)->OnGamePaused(static_cast<PauseEvent*>(record));
}

void CallPauserHandler(ScriptObject* target, ScriptObject* record)
{
    static_cast<CvAnimPauser*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

std::string NameOrNull(RevazErevav::Object* object)
{
    return Framework::IsAlive(object) ? Framework::Utf8(object->get_name()) : "null";
}
}

void CvAnim::OnEnable()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallOnGamePaused, this));
    // A pauser on the same object decides after the facade on every pause event.
    if (CvAnimPauser* pauser = get_gameObject()->GetComponent<CvAnimPauser>();
        pauser != nullptr && pauser->get_isActiveAndEnabled())
        pauser->Subscribe();
}

void CvAnim::OnDisable()
{
    // Off the bus before the resume: an implementation that refuses it (its kit component gone)
    // would otherwise leave a disabled facade answering every later pause event.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallOnGamePaused, this));
    Pause(false);
}

void CvAnim::OnGamePaused(PauseEvent* pauseEvent)
{
    Framework::Required(pauseEvent);
    Pause(pauseEvent->get_paused() && pauseEvent->get_pauseTobbin());
}

Anim* CvAnim::InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab) || !Framework::IsAlive(parent))
    {
        Framework::LogWarning(AnimSupport::RealTime() + " Missing animPrefab or parent. Doing nothing. animPrefab: " +
                              NameOrNull(animPrefab) + ", parent: " + NameOrNull(parent));
        return nullptr;
    }
    auto* clone = FrameworkViewAs<CvAnim>(
        RevazErevav::Object::Instantiate(animPrefab, parent->get_position(), parent->get_rotation()));
    if (clone == nullptr)
    {
        Framework::LogWarning(AnimSupport::RealTime() + " Huh? Somehow failed to instantiate animPrefab " +
                              Framework::Utf8(animPrefab->get_name()) + ". Returning null.");
        return nullptr;
    }
    clone->get_transform()->SetParent(parent, true);
    clone->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    return clone;
}

Anim& CvAnim::Forward()
{
    return *Framework::Required(get_anim());
}

void CvAnim::add_ClipCompleted(CvCallback* callback) { Forward().add_ClipCompleted(callback); }
void CvAnim::remove_ClipCompleted(CvCallback* callback) { Forward().remove_ClipCompleted(callback); }
void CvAnim::add_LoopCycleCompleted(CvCallback* callback) { Forward().add_LoopCycleCompleted(callback); }
void CvAnim::remove_LoopCycleCompleted(CvCallback* callback) { Forward().remove_LoopCycleCompleted(callback); }
float CvAnim::get_alpha() { return Forward().get_alpha(); }
void CvAnim::set_alpha(float value) { Forward().set_alpha(value); }
RevazErevav::Color CvAnim::get_color() { return Forward().get_color(); }
void CvAnim::set_color(RevazErevav::Color value) { Forward().set_color(value); }
bool CvAnim::get_isHidden() { return Forward().get_isHidden(); }
void CvAnim::set_isHidden(bool value) { Forward().set_isHidden(value); }
ScriptString* CvAnim::get_currentClip() { return Forward().get_currentClip(); }
ScriptArrayOf<ScriptString*>* CvAnim::get_clipNames() { return Forward().get_clipNames(); }
bool CvAnim::get_isPlaying() { return Forward().get_isPlaying(); }
bool CvAnim::OnCamera(RevazErevav::Camera* c) { return Forward().OnCamera(c); }
RevazErevav::Bounds CvAnim::get_bounds() { return Forward().get_bounds(); }
float CvAnim::get_speed() { return Forward().get_speed(); }
void CvAnim::set_speed(float value) { Forward().set_speed(value); }
float CvAnim::get_normalizedTime() { return Forward().get_normalizedTime(); }

void CvAnim::Pause(bool tf)
{
    if (Anim* implementation = get_anim())
        implementation->Pause(tf);
}

void CvAnim::Play() { Forward().Play(); }
void CvAnim::Play(ScriptString* clipName) { Forward().Play(clipName); }
void CvAnim::Queue(ScriptString* clipName) { Forward().Queue(clipName); }
void CvAnim::PlayIfNotPlaying(ScriptString* clipName) { Forward().PlayIfNotPlaying(clipName); }
void CvAnim::Stop() { Forward().Stop(); }
bool CvAnim::HasClip(ScriptString* clipName) { return Forward().HasClip(clipName); }
bool CvAnim::IsPlaying(ScriptString* clipName) { return Forward().IsPlaying(clipName); }
float CvAnim::GetLength(ScriptString* clipName) { return Forward().GetLength(clipName); }
void CvAnim::SetNormalizedTime(ScriptString* clipName, float normalizedTime)
{
    Forward().SetNormalizedTime(clipName, normalizedTime);
}
void CvAnim::PlayRandomClip(ScriptString* containedClipName) { Forward().PlayRandomClip(containedClipName); }

void CvAnimPauser::Awake()
{
    if (m_pausesWithTobbin)
        pausesWithTobbin = true;
    m_anim = get_gameObject()->GetComponent<CvAnim>();
    if (m_anim == nullptr)
        RevazErevav::Object::Destroy(this);
}

void CvAnimPauser::OnEnable()
{
    Subscribe();
}

void CvAnimPauser::OnDisable()
{
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallPauserHandler, this));
}

void CvAnimPauser::Subscribe()
{
    EventBusHandler* handler = EventBusHandler::Make(&CallPauserHandler, this);
    EventBus::get_instance()->RemoveListener<PauseEvent>(handler);
    EventBus::get_instance()->AddListener<PauseEvent>(handler);
}

void CvAnimPauser::HandlePauseEvent(PauseEvent* pauseEvent)
{
    if (!Framework::IsAlive(m_anim))
        return;
    Framework::Required(pauseEvent);
    const bool pause = pauseEvent->get_paused() && (pausesWithTobbin ? pauseEvent->get_pauseTobbin() : true);
    m_anim->Pause(pause);
}

void AnimPlacer::Awake()
{
    RevazErevav::Transform* self = PrefabPoolable::get_transform();
    auto* clone = FrameworkViewAs<CvAnim>(
        RevazErevav::Object::Instantiate(m_animPrefab, self->get_position(), self->get_rotation()));
    m_anim = clone;
    clone->get_transform()->SetParent(self, true);
    clone->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    m_animPrefab = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Anim)
{
}

SCRIPT_MEMBERS(Corvane::Speck::CvAnim)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::Anim>();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnGamePaused);
    SCRIPT_METHOD(InstantiateAnim);
}

SCRIPT_MEMBERS(Corvane::Speck::CvAnimPauser)
{
    SCRIPT_FIELD(m_pausesWithTobbin);
    SCRIPT_FIELD(m_anim).Private().NotSerialized();
    SCRIPT_FIELD(pausesWithTobbin).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(get_pausesWithTobbin);
    SCRIPT_METHOD(set_pausesWithTobbin);
}

SCRIPT_MEMBERS(Corvane::Speck::AnimPlacer)
{
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(AnimTrigger)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
