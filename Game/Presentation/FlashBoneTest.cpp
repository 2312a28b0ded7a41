/*
 * Spawns an animated prefab in Start and, from Update, repeatedly flashes its bones with the
 * configured colours, weights and timing. Start must have found the bone animation before the
 * first flash is due.
 */
#include "Game/Presentation/FlashBoneTest.h"

#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace SE = RevazErevav;

void FlashBoneTest::Start()
{
    // The instance takes this object's position and rotation.
    auto* instance = FrameworkViewAs<Corvane::Speck::CvAnim>(
        Instantiate(m_ziruvoZedezPrefab, get_transform()->get_position(), get_transform()->get_rotation()));
    Framework::Required(instance)->Play(Framework::Text("run"));
    // Searched on the instance's own game object; the result is checked only at the first flash.
    m_boneAnim = instance->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
}

void FlashBoneTest::Update()
{
    using Corvane::Speck::GameTime;
    const float now = GameTime::get_gameTime();
    // Despite its name, m_lastFlashTime holds the time after which the next flash may start. It
    // begins at 0, so the first flash comes as soon as game time is above zero; a flash at 2.0
    // stores 7.0.
    if (now <= m_lastFlashTime)
        return;
    // A prefab without a bone animation has nothing to flash: the null-reference error says so.
    Framework::Required(m_boneAnim)->SetMeshColor(startColor);
    ScriptArrayOf<SE::Transform*>* bones = m_boneAnim->mBoneTransforms;
    // A missing bone array means no flashes, and destroyed bones are skipped.
    for (int32_t i = 0; bones != nullptr && i < bones->GetLength(); ++i)
        if (SE::Transform* bone = (*bones)[i]; Framework::IsAlive(bone))
            m_boneAnim->FlashBoneColor(bone->get_name(), startColor, startBlendingWeight, endingColor, endBlendWeight,
                                       duration, iterations, resetOnFinish);
    m_lastFlashTime = now + 5.0f;
    Framework::LogInfo(ScriptRuntime::FormatFloat(now, "") + " Flash!");
}

SCRIPT_MEMBERS(FlashBoneTest)
{
    SCRIPT_FIELD(m_ziruvoZedezPrefab);
    SCRIPT_FIELD(startColor);
    SCRIPT_FIELD(startBlendingWeight);
    SCRIPT_FIELD(endingColor);
    SCRIPT_FIELD(endBlendWeight);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(iterations);
    SCRIPT_FIELD(resetOnFinish);
    SCRIPT_FIELD(m_boneAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFlashTime).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
