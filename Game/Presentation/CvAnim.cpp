#include "Game/Presentation/CvAnim.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnimPauser.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
namespace
{
void CallOnGamePaused(ScriptObject* target, ScriptObject* record)
{
    static_cast<CvAnim*>(target)->OnGamePaused(static_cast<PauseEvent*>(record));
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
        Framework::LogWarning(Framework::RealTimeStamp() + " Missing animPrefab or parent. Doing nothing. animPrefab: " +
                              NameOrNull(animPrefab) + ", parent: " + NameOrNull(parent));
        return nullptr;
    }
    auto* clone = FrameworkViewAs<CvAnim>(
        RevazErevav::Object::Instantiate(animPrefab, parent->get_position(), parent->get_rotation()));
    if (clone == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Huh? Somehow failed to instantiate animPrefab " +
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
