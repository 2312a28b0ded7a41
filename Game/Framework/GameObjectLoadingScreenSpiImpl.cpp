/*
 * Provides a loading screen made from a prefab. Awake creates it once, far away from the scene,
 * and keeps its object across scene loads; Display then switches that object on and off. Fading
 * only logs a warning, and the Prepare methods return a transition that does nothing, so a caller
 * still gets one to run.
 */
#include "Game/Framework/GameObjectLoadingScreenSpiImpl.h"

#include "Game/Framework/Anim/InstantActionTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

namespace Corvane
{
// A missing prefab resource leaves the object without a screen, with a logged error, instead
// of instantiating nothing.
void GameObjectLoadingScreenSpiImpl::CreateLoadingScreen()
{
    // Awake and a direct call both lead here; the flag keeps a second screen from being made.
    if (created)
        return;
    RevazErevav::Transform* own = get_transform();
    // The screen is attached below at local zero, so it ends up at this same far point.
    own->set_position(WORLD_POS());
    RevazErevav::Object* prefab =
        RevazErevav::Resources::Load(Framework::Text(LOADING_SCREEN_RESOURCE), ScriptSystemTypeOf<RevazErevav::GameObject>());
    if (prefab == nullptr)
        Framework::LogError(Framework::TimePrefix() + " " + Framework::TypeNameOf(this) +
                            "::CreateLoadingScreen found no resource '" + LOADING_SCREEN_RESOURCE + "'");
    else
    {
        loadingScreen = ScriptViewAs<RevazErevav::GameObject>(RevazErevav::Object::Instantiate(prefab));
        RevazErevav::Transform* screen = loadingScreen->get_transform();
        // The local position, scale and rotation count relative to the parent, so they are set
        // after attaching; set before, they would be relative to the world.
        screen->set_parent(own);
        screen->set_localPosition(RevazErevav::Vector3::get_zero());
        screen->set_localScale(RevazErevav::Vector3::get_one());
        screen->set_localRotation(RevazErevav::Quaternion::get_identity());
    }
    // This runs without a prefab too: the object is kept, and the flag stops later calls from
    // trying the load again.
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
    created = true;
}

void GameObjectLoadingScreenSpiImpl::DestroyLoadingScreen()
{
    // The screen is a child of this object and is destroyed with it.
    RevazErevav::Object::Destroy(get_gameObject());
}

void GameObjectLoadingScreenSpiImpl::FadeIn(float)
{
    // The duration is ignored and the screen stays as it is.
    Framework::LogWarning("LoadingScreen FadeIn Not implemented");
}

void GameObjectLoadingScreenSpiImpl::FadeOut(float)
{
    Framework::LogWarning("LoadingScreen FadeOut Not implemented");
}

Anim::Transition* GameObjectLoadingScreenSpiImpl::PrepareFadeIn(float)
{
    Framework::LogWarning("LoadingScreen PrepareFadeIn Not implemented");
    // The single callback has an empty body, so running the transition leaves the screen
    // unchanged.
    return ScriptNew<Anim::InstantActionTransition>(
        std::initializer_list<CvCallback*>{CvCallback::Make(+[](const CvCallback&) {})});
}

Anim::Transition* GameObjectLoadingScreenSpiImpl::PrepareFadeOut(float)
{
    Framework::LogWarning("LoadingScreen PrepareFadeOut Not implemented");
    return ScriptNew<Anim::InstantActionTransition>(
        std::initializer_list<CvCallback*>{CvCallback::Make(+[](const CvCallback&) {})});
}

void GameObjectLoadingScreenSpiImpl::Display(bool tf)
{
    // Switching this object takes the screen beneath it along, and needs no test for a screen that
    // was not created.
    get_gameObject()->SetActive(tf);
}
}

SCRIPT_MEMBERS(Corvane::GameObjectLoadingScreenSpiImpl)
{
    builder.Interface<Corvane::LoadingScreenSpi>();
    SCRIPT_FIELD(created).NotSerialized();
    SCRIPT_FIELD(loadingScreen).NotSerialized();
    SCRIPT_METHOD(Awake);
}
