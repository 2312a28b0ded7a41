#include "Game/Framework/PrefabGenericObjectPlacement.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/GenericObjectPlacement.h"

using RevazErevav::Component;
using RevazErevav::GameObject;

void PrefabGenericObjectPlacement::Start()
{
    if (m_createObjectOnStart)
        EnsureCreated();
}

ScriptObject* PrefabGenericObjectPlacement::get_ManagedObject()
{
    EnsureCreated();
    return m_object;
}

void PrefabGenericObjectPlacement::EnsureCreated()
{
    if (get_objectExists())
        return;
    // NewObject answers the copy's component of the placed type.
    auto* created = static_cast<Component*>(NewObject());
    // Configured before it is stored, so a failing configuration leaves nothing half made.
    ConfigureObject(created);
    m_object = created;
}

ScriptObject* PrefabGenericObjectPlacement::NewObject()
{
    Component* prefab = Framework::Required(m_prefab);
    auto* copy =
        Framework::Required(ScriptViewAs<GameObject>(RevazErevav::Object::Instantiate(prefab->get_gameObject())));
    Component* placed = CvUtils::GetComponent(copy, ObjectType());
    // A prefab without the placed type fails with the null-reference error; its copy goes first,
    // or every later request would leave one more in the scene.
    if (placed == nullptr)
    {
        RevazErevav::Object::DestroyImmediate(copy);
        ScriptRuntime::RaiseNullReference();
    }
    RevazErevav::Transform* transform = placed->get_transform();
    transform->set_parent(get_transform());
    transform->set_localPosition(RevazErevav::Vector3::get_zero());
    transform->set_localScale(prefab->get_transform()->get_localScale());
    transform->set_localRotation(RevazErevav::Quaternion::get_identity());
    return placed;
}

void PrefabGenericObjectPlacement::Delete()
{
    if (!get_objectExists())
        return;
    RevazErevav::Object::Destroy(m_object->get_gameObject());
    m_object = nullptr;
}

SCRIPT_MEMBERS(PrefabGenericObjectPlacement)
{
    builder.Abstract();
    builder.Interface<GenericObjectPlacement>();
    SCRIPT_FIELD(m_createObjectOnStart);
    SCRIPT_FIELD(m_prefab);
    SCRIPT_FIELD(m_object).NotSerialized();
    SCRIPT_METHOD(Start);
}
