/*
 * Runs a villager from placement to rescue. OnInit reads the villager id and then either shows
 * replacement art for one already found or sets up the idle animation. The hero's touch raises the
 * found event and starts the rescue, directly for an ordinary villager and through a paused
 * dialogue for a unique one. Both paths meet in PlayRescueAnimation, which sets `found` and the
 * timer that DoUpdate runs down before destroying the object. `found` means that the villager is
 * leaving, while get_isFound asks the level statistics.
 */
#include "Game/Doodads/LostVillager.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Game/Doodads/VillagerSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/VillagerData.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
using Gameplay::Doodads::Parameters::TextParameter;

// The two calls pair up: OnTobbinTriggerEnter pauses for a unique villager and PlayRescueAnimation
// resumes.
void RaisePause(bool paused)
{
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(paused, false, nullptr));
}

// The cast relies on the callback being made with a LostVillager as its target, as
// OnTobbinTriggerEnter does.
void RescueWhenDialogueEnds(const CvCallback& callback)
{
    static_cast<LostVillager*>(callback.target)->PlayRescueAnimation();
}
}

ScriptArrayOf<System::Type*>* LostVillager::get_doodadParameterTypes()
{
    // Adds the text parameter to the base's types, since LoadArguments takes the villager id from
    // it.
    return DoodadParameters::CombineTypes(TobbinTriggerDoodad::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<TextParameter>());
}

void LostVillager::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    TobbinTriggerDoodad::OnInit(doodadParams);
    // The id has to be read before get_isFound, which looks the villager up by it.
    LoadArguments();
    if (ScriptRuntime::StringIsNullOrEmpty(m_villagerId))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "LostVillager needs a parameter to match to FoundVillagers.");
        Destroy(get_gameObject());
    }
    if (get_isFound())
    {
        InstantiateReplacementAnim();
        // An already found villager gets no idle animation; the component switches itself off and
        // leaves the replacement standing.
        set_enabled(false);
        return;
    }
    found = false;
    InstantiateAnimation();
    PlayIdleAnimation();
}

// Without a TextParameter the id keeps its old value, null on a new object, which OnInit reports.
void LostVillager::LoadArguments()
{
    if (GetParameter<TextParameter>() != nullptr)
        m_villagerId = VillagerIdOf(*this);
}

// Without the level's statistics nothing can report the villager found; it is logged instead of
// stopping the placement and the rescue with a null reference.
bool LostVillager::get_isFound()
{
    LevelStatistics* statistics = LevelStatistics::get_instance();
    if (!Framework::IsAlive(statistics))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "LostVillager " +
                            Framework::Utf8(get_gameObject()->get_name()) +
                            " finds no level statistics; it counts as not found.");
        return false;
    }
    return statistics->IsVillagerFound(m_villagerId);
}

VillagerData* LostVillager::get_villagerData()
{
    return FetchVillagerData(m_villagerData, m_villagerId);
}

void LostVillager::InstantiateReplacementAnim()
{
    if (!Framework::IsAlive(m_alreadyRescuedReplacementAnimPrefab))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "LostVillager " +
                              Framework::Utf8(get_gameObject()->get_name()) + " has no replacement art to show.");
        return;
    }
    // The copy is placed in world space at the villager's position, unrotated, and becomes a child
    // only afterwards. A failed cast gives null and ends the method without a log.
    auto* replacement = ScriptCastTo<CvAnim>(Instantiate(m_alreadyRescuedReplacementAnimPrefab,
                                                         get_transform()->get_position(),
                                                         RevazErevav::Quaternion::get_identity()));
    if (replacement == nullptr)
        return;
    replacement->get_transform()->set_parent(get_transform());
    replacement->Play();
}

// Needs a parent transform and no earlier animation, so a second call warns and keeps the first
// one. Missing data or a missing prefab leaves villagerAnim null, which GetClipName and
// GetAnimationLength allow for.
void LostVillager::InstantiateAnimation()
{
    if (villagerAnim != nullptr || m_animParent == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + kErrorInstantiating);
        return;
    }
    VillagerData* data = get_villagerData();
    if (data != nullptr && data->get_animationPrefab() != nullptr)
        villagerAnim = Doodad::InstantiateAnim(data->get_animationPrefab(), m_animParent);
    else
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Unable to find villager data and animations for villager id " +
                              Framework::Utf8(m_villagerId));
}

void LostVillager::PlayIdleAnimation()
{
    PlayClipOrWarn(villagerAnim, m_idleClipName, kIdleError);
}

void LostVillager::PlayTalkAnimation()
{
    PlayClipOrWarn(villagerAnim, m_talkClipName, "There was an error playing LostVillager's talk animation.");
}

void LostVillager::PlayAnimation(ScriptString* clipToPlay)
{
    PlayClipOrWarn(villagerAnim, clipToPlay, "There was an error playing LostVillager's found animation.");
}

void LostVillager::PlayFoundSfx()
{
    if (m_foundSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_foundSfx);
    else
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "There was an error playing LostVillager's found sound effect.");
}

ScriptString* LostVillager::GetClipName(ScriptArrayOf<ScriptString*>* clipsToPickFrom)
{
    if (clipsToPickFrom == nullptr || clipsToPickFrom->GetLength() == 0 || villagerAnim == nullptr)
        return Framework::Text("");
    const int32_t index = RevazErevav::Random::Range(0, clipsToPickFrom->GetLength());
    // A picked clip counts only if the animation has it. With three names and pick 2 missing, name
    // 0 is returned without a test of its own; with pick 0 missing there is nothing else to fall
    // back on and the result is empty text.
    if (villagerAnim->HasClip((*clipsToPickFrom)[index]))
        return (*clipsToPickFrom)[index];
    if (index > 0)
        return (*clipsToPickFrom)[0];
    return Framework::Text("");
}

// Gives 0 for a missing animation, an empty name or an unknown clip, so the rescue timer has a
// usable length whatever GetClipName returned.
float LostVillager::GetAnimationLength(ScriptString* clipName)
{
    if (villagerAnim == nullptr || ScriptRuntime::StringIsNullOrEmpty(clipName) || !villagerAnim->HasClip(clipName))
        return 0.0f;
    return villagerAnim->GetLength(clipName);
}

void LostVillager::OnTobbinTriggerEnter()
{
    // Once the statistics have the villager as found, a further touch raises no event and starts
    // no rescue.
    if (get_isFound())
        return;
    EventBus::get_instance()->Raise(ScriptNew<VillagerFoundEvent>(m_villagerId));
    VillagerData* data = get_villagerData();
    // A villager without a database record is treated like an ordinary one, because there is no
    // dialogue to show.
    if (data == nullptr || !data->get_isUnique())
    {
        PlayRescueAnimation();
        return;
    }
    // From here the game stays paused until PlayRescueAnimation runs, either from the dialogue's
    // callback or from the refusal branch below.
    RaisePause(true);
    PlayTalkAnimation();
    // A dialogue manager that refuses (or none) would never finish the rescue and the game would
    // stay paused: the villager is rescued at once instead.
    if (!DialogueRequests::ShowText(data->get_dialogueText(), data->get_portraitId(),
                                    CvCallback::Make(&RescueWhenDialogueEnds, this)))
        PlayRescueAnimation();
    // Reached in the unique case whether or not the dialogue opened, so the hero goes idle either
    // way.
    if (Tobbin* hero = Tobbin::get_instance())
        if (TobbinMovementController* movement = hero->get_tobbinMovementController())
            movement->Idle();
}

void LostVillager::PlayRescueAnimation()
{
    // The name is picked once and used for both length and playback; a second random pick could
    // time one clip and play another.
    ScriptString* clip = GetClipName(m_foundClipNames);
    totalTime = GetAnimationLength(clip);
    elapsedTime = 0.0f;
    // Set after the timer is reset, this lets DoUpdate start counting towards removal.
    found = true;
    PlayAnimation(clip);
    PlayFoundSfx();
    VillagerData* data = get_villagerData();
    if (data != nullptr && data->get_isUnique())
        RaisePause(false);
}

void LostVillager::DoUpdate()
{
    if (!found)
        return;
    elapsedTime += GameTime::get_deltaTime();
    // The comparison is strict: with a length of 1.5 the object remains at exactly 1.5 and goes at
    // the first update beyond it. With a length of 0 it goes at the first update in which game
    // time has advanced.
    if (elapsedTime > totalTime)
        Destroy(get_gameObject());
}
}

// The fields marked as not serialized are filled while the game runs, by OnInit, the data lookup
// and the rescue.
SCRIPT_MEMBERS(Corvane::Speck::LostVillager)
{
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_talkClipName);
    SCRIPT_FIELD(m_foundClipNames);
    SCRIPT_FIELD(m_foundSfx);
    SCRIPT_FIELD(m_alreadyRescuedReplacementAnimPrefab);
    SCRIPT_FIELD(m_villagerData).Private().NotSerialized();
    SCRIPT_FIELD(m_villagerId).Private().NotSerialized();
    SCRIPT_FIELD(found).Private().NotSerialized();
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(get_isFound);
    SCRIPT_METHOD(get_villagerData);
    SCRIPT_METHOD(PlayRescueAnimation);
}
