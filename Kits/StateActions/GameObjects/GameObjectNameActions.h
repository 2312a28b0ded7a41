// Actions on game objects' names.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"

namespace StateWorks::StateKit::Actions
{
// The object's name, or the empty text when there is no object.
class GetName : public FsmStateAction
{
    STATE_ACTION_CLASS(GetName)
public:
    FsmGameObject* gameObject;
    FsmString* storeName;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoGetGameObjectName(); }

private:
    void DoGetGameObjectName();
};
}
