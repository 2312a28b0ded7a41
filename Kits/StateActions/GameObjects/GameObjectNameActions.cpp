#include "Kits/StateActions/GameObjects/GameObjectNameActions.h"

namespace StateWorks::StateKit::Actions
{
void GetName::Reset()
{
    gameObject = NoneParameter<FsmGameObject>();
    storeName = nullptr;
    everyFrame = false;
}

void GetName::OnEnter()
{
    DoGetGameObjectName();
    if (!everyFrame)
        Finish();
}

void GetName::DoGetGameObjectName()
{
    RevazErevav::ObjectRef<RevazErevav::GameObject> target = ReadValue(gameObject);
    WriteValue(storeName, target ? target->get_name() : KitEmptyString());
}

SCRIPT_MEMBERS(GetName)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(storeName);
    SCRIPT_FIELD(everyFrame);
}
}
