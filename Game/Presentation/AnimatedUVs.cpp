/*
 * Scrolls a texture by adding rate times elapsed seconds to uvOffset in each LateUpdate and
 * writing the sum to one material of the renderer. While the component is paused, or the renderer
 * is missing or disabled, the offset stands still.
 */
#include "Game/Presentation/AnimatedUVs.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"

void AnimatedUVs::LateUpdate()
{
    if (m_isPaused)
        return;
    auto* renderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    if (renderer == nullptr || !renderer->get_enabled())
        return;
    float delta = RevazErevav::Time::get_deltaTime();
    if (m_ignoreTimeScale)
    {
        const float now = RevazErevav::Time::get_realtimeSinceStartup();
        // No earlier time is known on the first step (the field starts at -1), so it counts as
        // about a thirtieth of a second. Later steps take the difference: 10.00 then 10.02 gives
        // 0.02.
        delta = m_lastRealTime <= 0.0f ? 0.033333335f : now - m_lastRealTime;
        m_lastRealTime = now;
    }
    // At the default rate of (1, 0), a step of 0.02 moves the offset by 0.02 in x and leaves y
    // alone.
    uvOffset = uvOffset + uvAnimationRate * delta;
    ScriptArrayOf<RevazErevav::Material*>* materials = renderer->get_materials();
    // Raised here as the script error, because materialIndex is a registered field that can hold
    // any number.
    if (materials == nullptr || materialIndex < 0 || materialIndex >= materials->GetLength())
        Framework::Raise("IndexOutOfRangeException", "Index was outside the bounds of the array.");
    RevazErevav::Material* material = (*materials)[materialIndex];
    // A name that a script or stored data set to none still scrolls the main texture.
    material->SetTextureOffset(textureName1 != nullptr ? textureName1 : Framework::Text("_MainTex"), uvOffset);
}

SCRIPT_MEMBERS(AnimatedUVs)
{
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(uvAnimationRate);
    SCRIPT_FIELD(textureName1);
    SCRIPT_FIELD(m_ignoreTimeScale);
    // Registered as private and not serialized, although the C++ field is public.
    SCRIPT_FIELD(uvOffset).Private().NotSerialized();
    SCRIPT_FIELD(m_lastRealTime).Private().NotSerialized();
    SCRIPT_FIELD(m_isPaused).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(UnPause);
    SCRIPT_METHOD(get_IsPaused);
    SCRIPT_METHOD(set_IsPaused);
    SCRIPT_METHOD(Reset);
}
