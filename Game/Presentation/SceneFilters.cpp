/*
 * Holds independent scene components that act on engine messages. Some remove objects or start the
 * application, one searches upward for a controller with a row of rays, and one stamps sorting
 * values onto renderers. The two shakes form a cycle: a launch names a completion method, the
 * tween calls it by that name, and it launches again while looping.
 */
#include "Game/Presentation/SceneFilters.h"

#include <cmath>
#include <limits>
#include <string>

#include "Game/Framework/AppStartup.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Kits/Tween/TweenArguments.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

constexpr int32_t kTerrainAndLevelObjects = 0x10400;
constexpr int32_t kFriendlyControllers = 0x100000;
}

void DestroyIfOnPlatform::Awake()
{
    // Compared once, on waking, and against a single platform value.
    if (RevazErevav::Application::get_platform() == destroyIfOnPlatform)
        Destroy(get_gameObject());
}

void KillEditorOnly::Kill()
{
    ScriptArrayOf<RevazErevav::GameObject*>* tagged =
        RevazErevav::GameObject::FindGameObjectsWithTag(Framework::Text("EditorOnly"));
    // A null result starts the index at -1, so the loop is skipped. The component spares its own
    // object, which may carry the tag too, so that it can go on removing others.
    for (int32_t i = tagged != nullptr ? tagged->GetLength() - 1 : -1; i >= 0; --i)
        if (RevazErevav::GameObject* object = (*tagged)[i]; object != get_gameObject())
            Destroy(object);
}

void GoToInit::Awake()
{
    // Every copy of this component calls in when it wakes; holding that to one start is left to
    // AppStartup.
    AppStartup::StartOnce();
}

namespace
{
bool RaycastForTobbinRays(RevazErevav::Transform* transform, float width, float deltaWidth,
                          RevazErevav::RaycastHit& closest)
{
    using RevazErevav::Physics;
    const int32_t intervals = static_cast<int32_t>(std::ceil(width / deltaWidth));
    const Vector3 right = transform->get_right();
    const Vector3 up = transform->get_up();
    // Half a width to the left of the object. A width of 4 with a delta of 2 puts the rays at -2,
    // 0 and 2 along the right vector.
    const Vector3 first = transform->get_position() - right * (width * 0.5f);
    const float reach = 2.0f * Framework::Required(RevazErevav::Camera::get_main())->get_orthographicSize();
    bool found = false;
    for (int32_t i = 0; i <= intervals; ++i)
    {
        const Vector3 origin = first + right * (deltaWidth * static_cast<float>(i));
        RevazErevav::RaycastHit blocker{};
        // The first cast finds what stands in the way, and its distance bounds the second, so
        // controllers behind it are not reported.
        const float blocking = Physics::Raycast(origin, up, blocker, reach, kTerrainAndLevelObjects)
                                   ? blocker.get_distance()
                                   : std::numeric_limits<float>::max();
        RevazErevav::Debug::DrawRay(origin, up * blocking);
        ScriptArrayOf<RevazErevav::RaycastHit>* hits = Physics::RaycastAll(origin, up, blocking, kFriendlyControllers);
        // The comparison is strict and runs across all rays, so of two equally near hits the
        // earlier one stays.
        for (int32_t h = 0; hits != nullptr && h < hits->GetLength(); ++h)
            if ((*hits)[h].get_distance() < closest.get_distance())
            {
                closest = (*hits)[h];
                found = true;
            }
    }
    return found;
}
}

bool RaycastGroup::RaycastForTobbin(RevazErevav::RaycastHit& closestHit)
{
    // The caller's old hit is cleared first, and the largest distance makes any nearer hit count
    // as an improvement.
    closestHit = RevazErevav::RaycastHit{};
    closestHit.set_distance(std::numeric_limits<float>::max());
    // The negated test also catches an undefined delta, which a plain check for 0 or less would
    // let through.
    if (!(m_deltaWidth > 0.0f))
    {
        Framework::LogError("RaycastGroup on " + Framework::Utf8(get_gameObject()->get_name()) +
                            " needs a m_deltaWidth above 0, not " + ScriptRuntime::FormatFloat(m_deltaWidth, "") +
                            ".");
        return false;
    }
    return RaycastForTobbinRays(get_transform(), m_width, m_deltaWidth, closestHit);
}
}

namespace
{
template <class Renderers>
void SetSorting(Renderers* renderers, ScriptString* layer, int32_t order)
{
    for (int32_t i = 0; i < renderers->GetLength(); ++i)
    {
        (*renderers)[i]->set_sortingLayerName(layer);
        (*renderers)[i]->set_sortingOrder(order);
    }
}

// The completion string is a method name that the tween sends to the target object when the time
// is up, so it must match the method exactly; the compiler does not check it.
void LaunchShake(RevazErevav::GameObject* target, RevazErevav::Vector3 amount, float time, const char* completion,
                 bool rotation)
{
    System::Collections::Hashtable* args = TweenArguments::NewTable();
    TweenArguments::Set(args, "amount", amount);
    TweenArguments::Set(args, "time", time);
    TweenArguments::Set(args, "oncompletetarget", target);
    TweenArguments::Set(args, "oncomplete", Framework::Text(completion));
    if (rotation)
        iTween::ShakeRotation(target, args);
    else
        iTween::ShakePosition(target, args);
}
}

// Applying again each frame picks up renderers added after Start and values changed since.
void SortingLayer::LateUpdate()
{
    if (executeOnUpdate)
        Apply();
}

void SortingLayer::Apply()
{
    if (applyToHierarchy)
    {
        // The hierarchy search includes the object itself, so its own renderer needs no separate
        // step.
        SetSorting(get_gameObject()->GetComponentsInChildren<RevazErevav::Renderer>(), sortingLayerName, sortingOrder);
        return;
    }
    // An object without a renderer is left alone without an error.
    if (RevazErevav::Renderer* renderer = get_gameObject()->GetComponent<RevazErevav::Renderer>();
        Framework::IsAlive(renderer))
    {
        renderer->set_sortingLayerName(sortingLayerName);
        renderer->set_sortingOrder(sortingOrder);
    }
}

void CvShakePosition::Shake()
{
    // Renaming OnShakePositionComplete means changing this string too, or the loop stops after one
    // shake.
    LaunchShake(get_gameObject(), m_amount, m_time, "OnShakePositionComplete", false);
}

void CvShakePosition::OnShakePositionComplete()
{
    // The flag is read only on completion, so clearing it lets the running shake finish first. A
    // new amount or time likewise takes effect from the next launch.
    if (m_loop)
        Shake();
}

void CvShakeRotation::Shake()
{
    // The completion name differs from the position shake's because the message reaches components
    // by name; with both on one object, a shared name would restart each from the other's end.
    LaunchShake(get_gameObject(), m_amount, m_time, "OnShakeRotationComplete", true);
}

void CvShakeRotation::OnShakeRotationComplete()
{
    if (m_loop)
        Shake();
}

SCRIPT_MEMBERS(Corvane::Speck::DestroyIfOnPlatform)
{
    SCRIPT_FIELD(destroyIfOnPlatform);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::KillEditorOnly)
{
    // Kill runs from all four messages, so tagged objects that appear after loading are removed as
    // well.
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(Corvane::Speck::GoToInit)
{
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::RaycastGroup)
{
    SCRIPT_FIELD(m_width);
    SCRIPT_FIELD(m_deltaWidth);
}

SCRIPT_MEMBERS(SortingLayer)
{
    SCRIPT_FIELD(sortingLayerName);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(applyToHierarchy);
    SCRIPT_FIELD(executeOnUpdate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(CvShakePosition)
{
    SCRIPT_FIELD(m_amount);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_loop);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnShakePositionComplete);
}

SCRIPT_MEMBERS(CvShakeRotation)
{
    SCRIPT_FIELD(m_amount);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_loop);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnShakeRotationComplete);
}
