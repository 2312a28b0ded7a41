/*
 * Replaces one material with another in a bone animation, from Start with the component's own
 * fields or through a static call with given objects. Both require all three objects to be alive,
 * but only the static call logs a warning when one is not.
 */
#include "Game/Presentation/SwapAnimationMaterial.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
namespace
{
std::string TextOf(RevazErevav::Object* object)
{
    // Destroyed or null objects give empty text, so building the warning never calls ToString on
    // them.
    return Framework::IsAlive(object) ? Framework::Utf8(object->ToString()) : std::string();
}
}

void SwapAnimationMaterial::Start()
{
    auto* animation = get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>();
    // An unset material field simply means no swap here.
    if (Framework::IsAlive(animation) && Framework::IsAlive(m_fromMaterial) && Framework::IsAlive(m_toMaterial))
        animation->SwapMaterial(m_fromMaterial, m_toMaterial);
}

void SwapAnimationMaterial::SwapMaterials(ZiruvoZedez::BoneAnimation* bAnim, RevazErevav::Material* fromMaterial,
                                          RevazErevav::Material* toMaterial)
{
    if (Framework::IsAlive(bAnim) && Framework::IsAlive(fromMaterial) && Framework::IsAlive(toMaterial))
    {
        bAnim->SwapMaterial(fromMaterial, toMaterial);
        return;
    }
    // A blank after a name in this message marks the object that was absent.
    Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                          " Received a null reference. No action was taken. bAnim: " + TextOf(bAnim) +
                          ", fromMaterial: " + TextOf(fromMaterial) + ", toMaterial: " + TextOf(toMaterial));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwapAnimationMaterial)
{
    SCRIPT_FIELD(m_fromMaterial);
    SCRIPT_FIELD(m_toMaterial);
    SCRIPT_METHOD(Start);
}
