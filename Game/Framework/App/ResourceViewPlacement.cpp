/*
 * Makes a view on demand by loading a game object resource, copying it and parenting the copy
 * under the placement. Asking for the view runs the creation step, which returns at once while a
 * view is held. The held view is recorded last, so a failed attempt leaves it null and the next
 * request tries again. Deleting drops the reference and destroys the copy, after which a new
 * request builds another.
 */
#include "Game/Framework/App/ResourceViewPlacement.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/Resources.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

namespace Corvane::App
{
ScriptString* ResourceViewPlacement::get_resourcePath()
{
    // An empty path counts as unset: a placement on game object "Menu" then loads "Panels/Menu".
    // The name is read at each call, so renaming the object changes the path.
    if (m_resourcePath != nullptr && ScriptRuntime::StringLength(m_resourcePath) > 0)
        return m_resourcePath;
    return Framework::Text("Panels/" + Framework::Utf8(get_gameObject()->get_name()));
}

View* ResourceViewPlacement::get_view()
{
    EnsureCreated();
    return m_view;
}

void ResourceViewPlacement::EnsureCreated()
{
    if (m_view != nullptr)
        return;
    ScriptString* path = get_resourcePath();
    auto* resource =
        ScriptViewAs<GameObject>(RevazErevav::Resources::Load(path, ScriptSystemTypeOf<GameObject>()));
    if (resource == nullptr)
    {
        Framework::LogWarning(Framework::TimePrefix() + " " + Framework::Utf8(CvUtils::FullName(this)) +
                              " no (GameObject) view resource at path '" + Framework::Utf8(path) + "'");
        return;
    }
    auto* copy = ScriptViewAs<GameObject>(RevazErevav::Object::Instantiate(resource));
    Component* viewComponent = CvUtils::GetComponent(copy, ScriptClassOf<View>());
    if (viewComponent == nullptr)
    {
        Framework::LogWarning(Framework::TimePrefix() + " " + Framework::Utf8(CvUtils::FullName(this)) +
                              " no View attached to loaded resource at path '" + Framework::Utf8(path) + "'");
        // Nothing holds the copy: left alone, every retry would leave one more in the scene.
        if (copy != nullptr)
            RevazErevav::Object::DestroyImmediate(copy);
        return;
    }
    RevazErevav::Transform* transform = viewComponent->get_transform();
    // Parenting comes first because the local position, scale and rotation set next are relative
    // to the parent; together they line the view up exactly with the placement.
    transform->set_parent(get_transform());
    transform->set_localPosition(RevazErevav::Vector3::get_zero());
    transform->set_localScale(RevazErevav::Vector3::get_one());
    transform->set_localRotation(RevazErevav::Quaternion::get_identity());
    // Copies the placement's layer to the view's game object, passing true so that the children
    // are included.
    if (m_applyPlacementPlayerToView)
        CvUtils::SetLayerRecursively(viewComponent->get_gameObject(), get_gameObject()->get_layer(), true);
    m_view = FrameworkInterfaceOf<View>(viewComponent);
}

void ResourceViewPlacement::Delete()
{
    // The component is taken before m_view is cleared, as it is needed below to reach the game
    // object.
    auto* component = ScriptViewAs<Component>(FrameworkObjectOf(m_view));
    m_view = nullptr;
    // A view destroyed elsewhere has no game object left to destroy.
    if (component == nullptr || !Framework::IsAlive(component))
        return;
    RevazErevav::Object::Destroy(component->get_gameObject());
    // Reached when a live view was destroyed; a delete with nothing to destroy returns earlier and
    // skips the unload.
    if (m_triggerResourcesUnloadUnusedAssetsOnDelete)
        RevazErevav::Resources::UnloadUnusedAssets();
}
}

SCRIPT_MEMBERS(Corvane::App::ResourceViewPlacement)
{
    builder.Interface<ViewPlacement>();
    SCRIPT_FIELD(m_triggerResourcesUnloadUnusedAssetsOnDelete);
    SCRIPT_FIELD(m_applyPlacementPlayerToView);
    SCRIPT_FIELD(m_resourcePath);
    SCRIPT_METHOD(OnDestroy);
}
