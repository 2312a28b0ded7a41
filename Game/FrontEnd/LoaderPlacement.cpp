/*
 * Brings in one object through a loader and hangs it under this component's game object. A load by
 * item id asks the inventory service for an icon loader; the load by loader clears the previous
 * object, subscribes to the new loader and starts it. The answer returns through two static
 * callbacks, which pass it to the component stored as the callback's target. m_loader and m_loaded
 * describe the current placement until DestroyLoaded clears both.
 */
#include "Game/FrontEnd/LoaderPlacement.h"

#include <string>

#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/InventoryService.h"
#include "Game/Presentation/GameTimePrefix.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void PlacementLoadSucceeded(const CvCallback& callback, Corvane::Loader* loader)
{
    static_cast<LoaderPlacement*>(callback.target)->HandleLoadSucceeded(loader);
}

void PlacementLoadFailed(const CvCallback& callback, Corvane::Loader* loader)
{
    static_cast<LoaderPlacement*>(callback.target)->HandleLoadFailed(loader);
}
}

void LoaderPlacement::Load(SE::GameObject* target, Corvane::Loader* loader)
{
    // Reusing the target's placement lets a second load replace the first object instead of adding
    // another beside it.
    auto* placement = target->GetComponent<LoaderPlacement>();
    if (!Framework::IsAlive(placement))
        placement = target->AddComponent<LoaderPlacement>();
    placement->Load(loader);
}

void LoaderPlacement::Start()
{
    if (m_autoload && !ScriptRuntime::StringIsNullOrEmpty(m_autoloadId))
        Load(m_autoloadId);
}

void LoaderPlacement::Load(ScriptString* itemId)
{
    if (!ServiceLocator::get_isEnabled())
    {
        Framework::LogWarning(GameTimePrefix() + " Cannot find ServiceLocator to get icon for id " + Framework::Utf8(itemId));
        DestroyLoaded();
        return;
    }
    auto* inventory = Framework::Required(ServiceLocator::get_Get()->GetService<InventoryService>());
    // An id without an icon only logs and leaves the earlier object in place, while a missing
    // locator clears it.
    if (PrefabLoader* icon = inventory->GetIcon(itemId))
        Load(icon);
    else
        Framework::LogWarning(GameTimePrefix() + " Could not find icon " + Framework::Utf8(itemId) + " in the IconDatabase.");
}

void LoaderPlacement::Load(Corvane::Loader* loader)
{
    DestroyLoaded();
    if (loader == nullptr)
        return;
    // The loader is stored and both handlers are added before LoadObject, so an answer that comes
    // at once already finds everything set.
    m_loader = loader;
    loader->add_LoadSucceeded(CvCallback::Make(&PlacementLoadSucceeded, this));
    loader->add_LoadFailed(CvCallback::Make(&PlacementLoadFailed, this));
    loader->LoadObject();
}

void LoaderPlacement::HandleLoadSucceeded(Corvane::Loader* loader)
{
    if (SE::Debug::get_isDebugBuild() && loader != m_loader)
        Framework::LogError(GameTimePrefix() + " What?!? Got back a loader that isn't the expected loader.");
    m_loaded = ScriptCastTo<SE::Transform>(loader->get_loadedObject());
    if (!Framework::IsAlive(m_loaded))
        return;
    // The parent comes first because the position and scale that follow are relative to it.
    m_loaded->set_parent(get_transform());
    m_loaded->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    m_loaded->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    m_loaded->get_gameObject()->set_layer(get_gameObject()->get_layer());
}

void LoaderPlacement::HandleLoadFailed(Corvane::Loader* /*loader*/)
{
    Framework::LogWarning(GameTimePrefix() + " Failed to load icon.");
}

void LoaderPlacement::DestroyLoaded()
{
    if (SE::Debug::get_isDebugBuild() && m_loader != nullptr && m_loaded != m_loader->get_loadedObject())
        Framework::LogError(GameTimePrefix() + " What?!? Loaded objects do not match.");
    if (Framework::IsAlive(m_loaded))
        SE::Object::Destroy(m_loaded->get_gameObject());
    // With both references cleared, a second call, such as Clear followed by OnDestroy, finds
    // nothing left to destroy.
    m_loaded = nullptr;
    if (m_loader != nullptr)
    {
        m_loader->DestroyLoadedObject();
        m_loader = nullptr;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::LoaderPlacement)
{
    SCRIPT_FIELD(m_autoload);
    SCRIPT_FIELD(m_autoloadId);
    SCRIPT_FIELD(m_loaded).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(DestroyLoaded);
}
