/*
 * Keeps one loaded object at a time under its game object. A load by item id asks ItemRecords for
 * the icon's loader and passes it to the load by loader, which clears the old object, subscribes
 * to both outcomes and starts the loader. The two static callbacks bring the outcome back to the
 * handlers, and a success is parented and reset there. m_loader and m_loaded are released together
 * in DestroyLoaded, which the clear and the destruction of the component use too.
 */
#include "Game/Items/LoaderPlacement.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Items/ItemRecords.h"
#include "Game/Items/PrefabLoader.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void CallLoadSucceeded(const CvCallback& callback, Corvane::Loader* loader)
{
    // The target is the placement that Load gave to CvCallback::Make, so the unchecked cast holds
    // only while these functions are registered with a LoaderPlacement.
    static_cast<LoaderPlacement*>(callback.target)->HandleLoadSucceeded(loader);
}

void CallLoadFailed(const CvCallback& callback, Corvane::Loader* loader)
{
    static_cast<LoaderPlacement*>(callback.target)->HandleLoadFailed(loader);
}

ScriptObject* ObjectOf(Corvane::Loader* loader)
{
    return dynamic_cast<ScriptObject*>(loader);
}
}

LoaderPlacement* LoaderPlacement::Load(SE::GameObject* target, Corvane::Loader* loader)
{
    auto* placement = Framework::Required(target)->GetComponent<LoaderPlacement>();
    // Reusing the component lets a second load on the same target replace the first object instead
    // of standing beside it.
    if (placement == nullptr)
        placement = target->AddComponent<LoaderPlacement>();
    placement->Load(loader);
    return placement;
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
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                              " Cannot find ServiceLocator to get icon for id " + Framework::Utf8(itemId));
        DestroyLoaded();
        return;
    }
    ItemRecords* records = Framework::Required(ItemRecords::get_current());
    Corvane::Loader* loader = records->GetIcon(records->FindInventory(), itemId);
    // An id without an icon only warns and keeps what is already placed, while a disabled locator
    // above clears it.
    if (loader != nullptr)
        Load(loader);
    else
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Could not find icon " +
                              Framework::Utf8(itemId) + " in the IconDatabase.");
}

void LoaderPlacement::Load(Corvane::Loader* loader)
{
    // Runs before the null test, so loading null acts as a clear. It also unhooks the old loader,
    // so loading the same one again does not subscribe twice.
    DestroyLoaded();
    if (loader == nullptr)
        return;
    // The field and both handlers must be in place before LoadObject: a PrefabLoader raises its
    // event inside that call, and HandleLoadSucceeded compares against m_loader.
    m_loader = loader;
    loader->add_LoadSucceeded(CvCallback::Make(&CallLoadSucceeded, this));
    loader->add_LoadFailed(CvCallback::Make(&CallLoadFailed, this));
    loader->LoadObject();
}

void LoaderPlacement::HandleLoadSucceeded(Corvane::Loader* loader)
{
    if (ObjectOf(loader) != ObjectOf(m_loader))
    {
        if (SE::Debug::get_isDebugBuild())
            Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                                " What?!? Got back a loader that isn't the expected loader.");
        // A replaced loader's object has no place here.
        loader->DestroyLoadedObject();
        return;
    }
    m_loaded = dynamic_cast<SE::Transform*>(loader->get_loadedObject());
    if (m_loaded == nullptr)
        return;
    m_loaded->set_parent(get_transform());
    // Set after the parent, because local values are measured against it.
    m_loaded->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    m_loaded->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    m_loaded->get_gameObject()->set_layer(get_gameObject()->get_layer());
}

void LoaderPlacement::HandleLoadFailed(Corvane::Loader*)
{
    // m_loader stays set after a failure, so the next DestroyLoaded still unhooks it.
    Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Failed to load icon.");
}

void LoaderPlacement::StopListening()
{
    // The callbacks are not kept but made again from the same function and target as in Load, so
    // both places must change together.
    m_loader->remove_LoadSucceeded(CvCallback::Make(&CallLoadSucceeded, this));
    m_loader->remove_LoadFailed(CvCallback::Make(&CallLoadFailed, this));
}

void LoaderPlacement::DestroyLoaded()
{
    if (m_loader != nullptr && SE::Debug::get_isDebugBuild() &&
        static_cast<ScriptObject*>(m_loaded) != m_loader->get_loadedObject())
        Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                            " What?!? Loaded objects do not match.");
    if (m_loaded != nullptr)
    {
        // The object may already have been destroyed elsewhere, for instance with its parent; then
        // only the reference is dropped.
        if (Framework::IsAlive(m_loaded))
            Destroy(m_loaded->get_gameObject());
        m_loaded = nullptr;
    }
    if (m_loader != nullptr)
    {
        // Needs m_loader, so it comes before the field is cleared. With both fields null, a second
        // call does nothing.
        StopListening();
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
