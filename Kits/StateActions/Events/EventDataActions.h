// Actions on the payload events carry (the runtime's one shared event data): fill it before a
// send, read it in the state the event led to, name the event of the last transition; and the
// parameter-only FsmEventOptions.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace StateWorks::StateKit::Actions
{
// Writes every field, a None parameter its wrapper's default.
class SetEventData : public FsmStateAction
{
    STATE_ACTION_CLASS(SetEventData)
public:
    FsmGameObject* setGameObjectData;
    FsmInt* setIntData;
    FsmFloat* setFloatData;
    FsmString* setStringData;
    FsmBool* setBoolData;
    FsmVector2* setVector2Data;
    FsmVector3* setVector3Data;
    FsmRect* setRectData;
    FsmQuaternion* setQuaternionData;
    FsmColor* setColorData;
    FsmMaterial* setMaterialData;
    FsmTexture* setTextureData;
    FsmObject* setObjectData;

    void Reset() override;
    void OnEnter() override;
};

class GetEventInfo : public FsmStateAction
{
    STATE_ACTION_CLASS(GetEventInfo)
public:
    FsmGameObject* sentByGameObject;
    FsmString* fsmName;
    FsmBool* getBoolData;
    FsmInt* getIntData;
    FsmFloat* getFloatData;
    FsmVector2* getVector2Data;
    FsmVector3* getVector3Data;
    FsmString* getStringData;
    FsmGameObject* getGameObjectData;
    FsmRect* getRectData;
    FsmQuaternion* getQuaternionData;
    FsmMaterial* getMaterialData;
    FsmTexture* getTextureData;
    FsmColor* getColorData;
    FsmObject* getObjectData;

    void Reset() override;
    void OnEnter() override;
};

// "START" until the machine has made a transition.
class GetLastEvent : public FsmStateAction
{
    STATE_ACTION_CLASS(GetLastEvent)
public:
    FsmString* storeEvent;

    void Reset() override { storeEvent = nullptr; }
    void OnEnter() override;
};

// Parameters only: it sends nothing and never finishes.
class FsmEventOptions : public FsmStateAction
{
    STATE_ACTION_CLASS(FsmEventOptions)
public:
    RevazErevav::ObjectRef<StateKitFSM> sendToFsmComponent;
    FsmGameObject* sendToGameObject;
    FsmString* fsmName;
    FsmBool* sendToChildren;
    FsmBool* broadcastToAll;

    void Reset() override;
};
}
