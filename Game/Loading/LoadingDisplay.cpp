/*
 * Shows and hides one persistent loading indicator made of an animation, a panel and a scrim, and
 * announces its state on the event bus. Awake claims the static instance, subscribes to state
 * requests and builds the animation at alpha 0. Display switches the state and announces it first;
 * showing then acts at once, while hiding goes through the Hide coroutine to HideNow.
 * m_currentlyLoading is what the announcements and the repeat check in Display go by.
 */
#include "Game/Loading/LoadingDisplay.h"

#include "Game/Events/LoadingEventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/YieldInstructions.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void AnswerLoadingStateRequest(ScriptObject* target, ScriptObject*)
{
    auto* display = static_cast<LoadingDisplay*>(target);
    // A request may reach a display whose engine object is already destroyed; it then gives no
    // answer.
    if (Framework::IsAlive(display))
        display->RaiseLoadingState();
}

constexpr float kHideDelaySeconds = 0.5f;

bool HideStep(FrameworkRoutine& routine)
{
    // The first step waits and resumes in state 1; the second step hides and ends the routine.
    if (routine.state == 0)
        return routine.Yield(1, ScriptNew<SE::WaitForSeconds>(kHideDelaySeconds));
    static_cast<LoadingDisplay*>(routine.self)->HideNow();
    return false;
}
}

void HideCurrentLoadingDisplay()
{
    // Callable with no display at all, or with an instance that has been destroyed.
    if (LoadingDisplay* display = LoadingDisplay::get_instance(); display != nullptr && Framework::IsAlive(display))
        display->Display(false);
}

void LoadingDisplay::Awake()
{
    // The duplicate leaves before subscribing, so its m_requestBus stays null and its OnDestroy
    // neither unsubscribes nor announces anything.
    if (instance != nullptr && Framework::IsAlive(instance))
    {
        Destroy(get_gameObject());
        return;
    }
    // Must come before RaiseLoadingState, which stays silent for a display that is not the
    // instance.
    instance = this;
    // The bus is remembered so that OnDestroy unsubscribes from the very one used here.
    m_requestBus = EventBus::get_instance();
    m_requestBus->AddListener<LoadingStateRequestEvent>(EventBusHandler::Make(&AnswerLoadingStateRequest, this));
    RaiseLoadingState();
    DontDestroyOnLoad(get_gameObject());
    m_panel = GetComponent<UIPanel>();
    if (m_currentInstance == nullptr)
        CreateAnimation();
}

// One of the prefabs, chosen once for the whole run; its materials become its own, with the
// shader that lets its alpha fade.
void LoadingDisplay::CreateAnimation()
{
    // Without prefabs or a parent there is no animation, and the display works with its panel and
    // scrim alone.
    if (m_loadingPrefabs == nullptr || m_loadingPrefabs->GetLength() == 0 || m_animParent == nullptr)
        return;
    // The upper bound is exclusive: three prefabs give an index from 0 to 2.
    CvAnim* prefab = (*m_loadingPrefabs)[SE::Random::Range(0, m_loadingPrefabs->GetLength())];
    auto* made = dynamic_cast<CvAnim*>(
        SE::Object::Instantiate(prefab, m_animParent->get_position(), m_animParent->get_rotation()));
    if (made == nullptr)
        return;
    m_currentInstance = made;
    SE::Transform* transform = made->get_transform();
    transform->set_parent(m_animParent);
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    made->set_alpha(0.0f);
    if (ScriptArrayOf<SE::Material*>* materials = CvSMAnim::ReplaceMaterials(made))
    {
        SE::Shader* shader = SE::Shader::Find(Framework::Text(_alphaShaderName));
        for (int32_t i = 0; i < materials->GetLength(); ++i)
            (*materials)[i]->set_shader(shader);
    }
    // The whole copy takes the display's layer, whatever layers its prefab had.
    TobbinLayers::SetAllChildrenToLayer(transform, get_gameObject()->get_layer());
}

void LoadingDisplay::OnDestroy()
{
    if (m_requestBus != nullptr)
        m_requestBus->RemoveListener<LoadingStateRequestEvent>(EventBusHandler::Make(&AnswerLoadingStateRequest, this));
    m_requestBus = nullptr;
    // The static pointer is not cleared, so its users have to test IsAlive, as Awake and
    // HideCurrentLoadingDisplay do.
    if (instance == this)
        EventBus::get_instance()->Raise(ScriptNew<LoadingStateEvent>(LoadingState::NoDisplay));
}

void LoadingDisplay::RaiseLoadingState()
{
    // Only the one display speaks for the game.
    if (instance != this)
        return;
    EventBus::get_instance()->Raise(
        ScriptNew<LoadingStateEvent>(m_currentlyLoading ? LoadingState::Loading : LoadingState::Idle));
}

void LoadingDisplay::SetScrimAlpha(float alpha)
{
    if (m_scrimRenderer == nullptr)
        return;
    SE::Material* material = m_scrimRenderer->get_material();
    // The colour is read, changed and written back, so only the alpha differs afterwards.
    SE::Color color = material->get_color();
    color.a = alpha;
    material->set_color(color);
}

void LoadingDisplay::Display(bool show)
{
    // A repeated request changes nothing, so a second hide does not restart the delay.
    if (show == m_currentlyLoading)
        return;
    m_currentlyLoading = show;
    RaiseLoadingState();
    // Drops a pending hide. If a hide is asked at 0 s and a show at 0.3 s, the hide due at 0.5 s
    // never blanks the new load.
    StopAllCoroutines();
    if (!show)
    {
        // Idle has already been announced by now, so listeners hear it half a second before the
        // picture goes.
        StartCoroutine(Hide());
        return;
    }
    if (m_currentInstance != nullptr)
    {
        m_currentInstance->set_alpha(1.0f);
        m_currentInstance->Play(Framework::Text("run"));
    }
    if (m_panel != nullptr)
        m_panel->set_alpha(1.0f);
    SetScrimAlpha(1.0f);
}

ScriptObject* LoadingDisplay::Hide()
{
    return FrameworkRoutine::Make(&HideStep, this);
}

void LoadingDisplay::HideNow()
{
    // Touches only what is visible; Display has already changed the state and announced it.
    if (m_currentInstance != nullptr)
    {
        m_currentInstance->set_alpha(0.0f);
        m_currentInstance->Stop();
    }
    if (m_panel != nullptr)
        m_panel->set_alpha(0.0f);
    SetScrimAlpha(0.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::LoadingDisplay)
{
    SCRIPT_STATIC_FIELD(instance);
    SCRIPT_FIELD(m_loadingPrefabs);
    SCRIPT_FIELD(m_animParent);
    SCRIPT_FIELD(m_scrimRenderer);
    // These four are run state, filled by Awake and Display, and so are not serialized.
    SCRIPT_FIELD(m_currentInstance).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlyLoading).Private().NotSerialized();
    SCRIPT_FIELD(m_panel).Private().NotSerialized();
    SCRIPT_FIELD(m_requestBus).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(get_IsCurrentlyLoading);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Display);
    SCRIPT_METHOD(Hide);
}
