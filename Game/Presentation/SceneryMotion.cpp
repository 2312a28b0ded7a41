/*
 * Moves an object between two local positions and scrolls the texture offset of one material. Both
 * work a frame at a time, multiplying a rate by elapsed time and keeping their progress in fields.
 * TranslateObject needs Awake to record the start before Update first reaches the end.
 */
#include "Game/Presentation/SceneryMotion.h"

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

void TranslateObject::Awake()
{
    m_localStartPosition = get_transform()->get_localPosition();
}

void TranslateObject::Update()
{
    RevazErevav::Transform* transform = get_transform();
    // MoveTowards never passes the end, so the last step lands on it: 0.3 units away with a step
    // of 0.5 moves just 0.3.
    const RevazErevav::Vector3 moved = RevazErevav::Vector3::MoveTowards(
        transform->get_localPosition(), localEndPosition, speed * RevazErevav::Time::get_deltaTime());
    transform->set_localPosition(moved);
    if (!(moved == localEndPosition))
        return;
    if (pingPong)
    {
        // Swapping the two ends sends the next update back the other way, at the same speed.
        const RevazErevav::Vector3 end = localEndPosition;
        localEndPosition = m_localStartPosition;
        m_localStartPosition = end;
    }
    else
        transform->set_localPosition(m_localStartPosition);
}

void AnimatedUVs::LateUpdate()
{
    if (m_isPaused)
        return;
    auto* renderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
    // A missing or disabled renderer stops the scroll itself, as the offset is not advanced
    // either.
    if (renderer == nullptr || !renderer->get_enabled())
        return;
    float delta = RevazErevav::Time::get_deltaTime();
    if (m_ignoreTimeScale)
    {
        const float now = RevazErevav::Time::get_realtimeSinceStartup();
        // Without an earlier reading there is nothing to subtract from, so the first step counts
        // as a thirtieth of a second; later ones use the real time between readings.
        delta = m_lastRealTime <= 0.0f ? 0.033333335f : now - m_lastRealTime;
        m_lastRealTime = now;
    }
    uvOffset = uvOffset + uvAnimationRate * delta;
    ScriptArrayOf<RevazErevav::Material*>* materials = renderer->get_materials();
    // Checked before indexing; a missing array raises the same error as a bad index.
    if (materials == nullptr || materialIndex < 0 || materialIndex >= materials->GetLength())
        Framework::Raise("IndexOutOfRangeException", "Index was outside the bounds of the array.");
    RevazErevav::Material* material = (*materials)[materialIndex];
    material->SetTextureOffset(textureName1 != nullptr ? textureName1 : Framework::Text("_MainTex"), uvOffset);
}

SCRIPT_MEMBERS(TranslateObject)
{
    SCRIPT_FIELD(localEndPosition);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(pingPong);
    SCRIPT_FIELD(m_localStartPosition).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(AnimatedUVs)
{
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(uvAnimationRate);
    SCRIPT_FIELD(textureName1);
    SCRIPT_FIELD(m_ignoreTimeScale);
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
