/*
 * Makes objects modelled on m_prototype: a component is copied with its whole game object,
 * anything else is constructed anew from its class. Either way InitInstance runs on the result
 * before it is returned.
 */
#include "Game/Framework/ObjectLifecycle/GenericPrototypeObjectFactory.h"

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/ObjectLifecycle/ObjectPoolSupport.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
ScriptObject* GenericPrototypeObjectFactory::GetInstance()
{
    ScriptObject* made = nullptr;
    if (RevazErevav::Component* component = ComponentOf(m_prototype))
    {
        auto* copy = static_cast<RevazErevav::GameObject*>(RevazErevav::Object::Instantiate(component->get_gameObject()));
        // The copy is a game object, so the component of the prototype's own class is looked up on
        // it.
        made = CvUtils::GetComponent(copy, ScriptRuntime::ObjectGetClass(m_prototype));
    }
    else
    {
        // The class is looked up once and kept for later calls.
        if (m_constructor == nullptr)
            m_constructor = ScriptRuntime::ObjectGetClass(m_prototype);
        made = ScriptRuntime::ObjectNew(m_constructor);
        ScriptObject* exception = nullptr;
        ScriptRuntime::ObjectRunConstructor(made, &exception);
        if (exception != nullptr)
            ScriptRuntime::Raise(exception);
    }
    InitInstance(made);
    return made;
}
}

SCRIPT_MEMBERS(Corvane::ObjectLifecycle::GenericPrototypeObjectFactory)
{
    builder.Interface<Corvane::ObjectLifecycle::ObjectFactory>();
    SCRIPT_FIELD(m_prototype).Private();
}
