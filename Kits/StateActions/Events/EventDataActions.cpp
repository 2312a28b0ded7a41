/*
 * Moves values between action parameters and the one event data object that all machines share.
 * SetEventData overwrites the payload on entry, and GetEventInfo copies it out along with the
 * sender. Since nothing here keeps a copy per event, the payload has to be filled before the send
 * and read before another SetEventData replaces it. GetLastEvent uses its own machine's last
 * transition instead, and FsmEventOptions only holds parameters.
 */
#include "Kits/StateActions/Events/EventDataActions.h"

#include "Kits/StateKit/FsmTransition.h"

namespace StateWorks::StateKit::Actions
{
void SetEventData::Reset()
{
    // Inputs start as None parameters, not null as GetEventInfo's outputs do.
    setGameObjectData = NoneParameter<FsmGameObject>();
    setIntData = NoneParameter<FsmInt>();
    setFloatData = NoneParameter<FsmFloat>();
    setStringData = NoneParameter<FsmString>();
    setBoolData = NoneParameter<FsmBool>();
    setVector2Data = NoneParameter<FsmVector2>();
    setVector3Data = NoneParameter<FsmVector3>();
    setRectData = NoneParameter<FsmRect>();
    setQuaternionData = NoneParameter<FsmQuaternion>();
    setColorData = NoneParameter<FsmColor>();
    setMaterialData = NoneParameter<FsmMaterial>();
    setTextureData = NoneParameter<FsmTexture>();
    setObjectData = NoneParameter<FsmObject>();
}

void SetEventData::OnEnter()
{
    // The object comes from a static call, so it is not tied to this action's machine. Two
    // SetEventData actions in a row do not merge: the second also replaces the fields it leaves
    // None, so one action must carry the whole payload. The sender field is not touched here.
    FsmEventData* data = Fsm::get_EventData();
    data->BoolData = ReadValue(setBoolData);
    data->IntData = ReadValue(setIntData);
    data->FloatData = ReadValue(setFloatData);
    data->Vector2Data = ReadValue(setVector2Data);
    data->Vector3Data = ReadValue(setVector3Data);
    data->StringData = ReadValue(setStringData);
    data->GameObjectData = ReadValue(setGameObjectData);
    data->RectData = ReadValue(setRectData);
    data->QuaternionData = ReadValue(setQuaternionData);
    data->ColorData = ReadValue(setColorData);
    data->MaterialData = ReadValue(setMaterialData);
    data->TextureData = ReadValue(setTextureData);
    data->ObjectData = ReadValue(setObjectData);
    Finish();
}

// Null leaves each output without a target variable until one is assigned.
void GetEventInfo::Reset()
{
    sentByGameObject = nullptr;
    fsmName = nullptr;
    getBoolData = nullptr;
    getIntData = nullptr;
    getFloatData = nullptr;
    getVector2Data = nullptr;
    getVector3Data = nullptr;
    getStringData = nullptr;
    getGameObjectData = nullptr;
    getRectData = nullptr;
    getQuaternionData = nullptr;
    getMaterialData = nullptr;
    getTextureData = nullptr;
    getColorData = nullptr;
    getObjectData = nullptr;
}

void GetEventInfo::OnEnter()
{
    FsmEventData* data = Fsm::get_EventData();
    // The sender can be absent, so it is tested before its object and name are read.
    if (data->SentByFsm != nullptr)
    {
        WriteValue(sentByGameObject, data->SentByFsm->get_GameObject());
        WriteValue(fsmName, data->SentByFsm->get_Name());
    }
    else
    {
        // Both outputs are still written, so that variables reused from an earlier event do not go
        // on naming its sender.
        WriteValue(sentByGameObject, static_cast<RevazErevav::GameObject*>(nullptr));
        WriteValue(fsmName, KitEmptyString());
    }
    WriteValue(getBoolData, data->BoolData);
    WriteValue(getIntData, data->IntData);
    WriteValue(getFloatData, data->FloatData);
    WriteValue(getVector2Data, data->Vector2Data);
    WriteValue(getVector3Data, data->Vector3Data);
    WriteValue(getStringData, data->StringData);
    WriteValue(getGameObjectData, data->GameObjectData);
    WriteValue(getRectData, data->RectData);
    WriteValue(getQuaternionData, data->QuaternionData);
    // Material, texture and object are held in reference wrappers, so Get() takes out the pointer
    // that WriteValue needs; the other fields are passed as they are.
    WriteValue(getMaterialData, data->MaterialData.Get());
    WriteValue(getTextureData, data->TextureData.Get());
    WriteValue(getColorData, data->ColorData);
    WriteValue(getObjectData, data->ObjectData.Get());
    Finish();
}

void GetLastEvent::OnEnter()
{
    // Taken from the machine that runs this action, so the name is that of its own latest
    // transition, whichever machine sent the event. It is null before the first transition, and
    // the fixed text stands in for a name.
    FsmTransition* last = get_Fsm()->LastTransition;
    WriteValue(storeEvent, last != nullptr ? last->get_EventName() : KitString("START"));
    Finish();
}

void FsmEventOptions::Reset()
{
    sendToFsmComponent = nullptr;
    sendToGameObject = nullptr;
    // The name and both flags get real constant values, while the two targets are simply cleared.
    fsmName = FsmString::op_Implicit(KitEmptyString());
    sendToChildren = FsmBool::op_Implicit(false);
    broadcastToAll = FsmBool::op_Implicit(false);
}

// A parameter added to the class also needs an entry here and a line in OnEnter, or it will not be
// registered or reach the payload.
SCRIPT_MEMBERS(SetEventData)
{
    SCRIPT_FIELD(setGameObjectData);
    SCRIPT_FIELD(setIntData);
    SCRIPT_FIELD(setFloatData);
    SCRIPT_FIELD(setStringData);
    SCRIPT_FIELD(setBoolData);
    SCRIPT_FIELD(setVector2Data);
    SCRIPT_FIELD(setVector3Data);
    SCRIPT_FIELD(setRectData);
    SCRIPT_FIELD(setQuaternionData);
    SCRIPT_FIELD(setColorData);
    SCRIPT_FIELD(setMaterialData);
    SCRIPT_FIELD(setTextureData);
    SCRIPT_FIELD(setObjectData);
}

// These are all outputs, the sender pair first; the payload entries mirror the fields SetEventData
// fills.
SCRIPT_MEMBERS(GetEventInfo)
{
    SCRIPT_FIELD(sentByGameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(getBoolData);
    SCRIPT_FIELD(getIntData);
    SCRIPT_FIELD(getFloatData);
    SCRIPT_FIELD(getVector2Data);
    SCRIPT_FIELD(getVector3Data);
    SCRIPT_FIELD(getStringData);
    SCRIPT_FIELD(getGameObjectData);
    SCRIPT_FIELD(getRectData);
    SCRIPT_FIELD(getQuaternionData);
    SCRIPT_FIELD(getMaterialData);
    SCRIPT_FIELD(getTextureData);
    SCRIPT_FIELD(getColorData);
    SCRIPT_FIELD(getObjectData);
}

SCRIPT_MEMBERS(GetLastEvent)
{
    SCRIPT_FIELD(storeEvent);
}

// Registration is all that exposes these options, as no method here reads them.
SCRIPT_MEMBERS(FsmEventOptions)
{
    SCRIPT_FIELD(sendToFsmComponent);
    SCRIPT_FIELD(sendToGameObject);
    SCRIPT_FIELD(fsmName);
    SCRIPT_FIELD(sendToChildren);
    SCRIPT_FIELD(broadcastToAll);
}
}
