// The poolable animation component: forwards each member of `Anim` to the implementation its
// concrete facade builds over the kit component on its own game object; it pauses with the game's
// pause events.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
class CvAnim : public PrefabPoolable, public virtual Anim
{
    SCRIPT_CLASS(CvAnim, PrefabPoolable, kGameAssemblyName, "Corvane.Speck", "CvAnim")
public:
    void OnEnable();
    void OnDisable();
    void OnGamePaused(PauseEvent* pauseEvent);

    // The prefab's clone under `parent`, at its world placement with local scale 1; none (with a
    // warning) when either is missing or the clone is no animation.
    static Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);

    void add_ClipCompleted(CvCallback* callback) override;
    void remove_ClipCompleted(CvCallback* callback) override;
    void add_LoopCycleCompleted(CvCallback* callback) override;
    void remove_LoopCycleCompleted(CvCallback* callback) override;
    // The facade's own transform and game object, never the implementation's.
    RevazErevav::Transform* get_transform() override { return PrefabPoolable::get_transform(); }
    RevazErevav::GameObject* get_gameObject() override { return PrefabPoolable::get_gameObject(); }
    float get_alpha() override;
    void set_alpha(float value) override;
    RevazErevav::Color get_color() override;
    void set_color(RevazErevav::Color value) override;
    bool get_isHidden() override;
    void set_isHidden(bool value) override;
    ScriptString* get_currentClip() override;
    ScriptArrayOf<ScriptString*>* get_clipNames() override;
    bool get_isPlaying() override;
    bool OnCamera(RevazErevav::Camera* c) override;
    RevazErevav::Bounds get_bounds() override;
    float get_speed() override;
    void set_speed(float value) override;
    float get_normalizedTime() override;
    // Skipped when there is no implementation.
    void Pause(bool tf) override;
    void Play() override;
    void Play(ScriptString* clipName) override;
    void Queue(ScriptString* clipName) override;
    void PlayIfNotPlaying(ScriptString* clipName) override;
    void Stop() override;
    bool HasClip(ScriptString* clipName) override;
    bool IsPlaying(ScriptString* clipName) override;
    float GetLength(ScriptString* clipName) override;
    void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
    void PlayRandomClip(ScriptString* containedClipName) override;

protected:
    // The implementation to forward to, or none.
    virtual Anim* get_anim() = 0;

private:
    // The implementation; the null-reference error when there is none.
    Anim& Forward();
};
}
