/*
 * Defines the engine's messages and collects their addresses in one list. Each constructor runs
 * during static initialisation and adds its object to the list with the id -1;
 * InitializeMessageIdentifiers later walks the list, sorts by name and writes the real ids back
 * through the pointers. Until then a message can be neither sent nor given a handler.
 */
#include "Runtime/core/objects/MessageIdentifier.h"

std::vector<MessageIdentifier*>& GetRegisteredMessageIdentifiers()
{
    // Constructed on first use: identifiers register from static initialisers.
    static std::vector<MessageIdentifier*> identifiers;
    return identifiers;
}

// Keeps the name pointers without copying the text, so they must outlive the identifier; string
// literals do. The list stores this object's address, so an identifier must not be a temporary.
// Copies, such as those in the handler table, do not pass through here and are not listed.
MessageIdentifier::MessageIdentifier(const char* name, int32_t identifierOptions, int32_t parameter,
                                     const char* scriptParameter)
    : messageName(name), parameterType(parameter), scriptParameterName(scriptParameter), messageID(-1),
      options(identifierOptions)
{
    GetRegisteredMessageIdentifiers().push_back(this);
}

// Declared in the engine's registration order; ids come from the sorted names, not from this order.
MessageIdentifier kOnTriggerEnter("OnTriggerEnter", 1, 56);
// The second argument is the options, the third the parameter type: here 1 is kSendToScripts and
// 56 a class id.
MessageIdentifier kOnTriggerExit("OnTriggerExit", 1, 56);
MessageIdentifier kOnTriggerStay("OnTriggerStay", 1, 56);
// Parameters that are not class ids use values from 100000 up, well clear of the class id range.
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", 1, kMessageParameterCollision);
MessageIdentifier kOnCollisionExit("OnCollisionExit", 1, kMessageParameterCollision);
MessageIdentifier kOnCollisionStay("OnCollisionStay", 1, kMessageParameterCollision);
MessageIdentifier kOnCollisionEnter2D("OnCollisionEnter2D", 1, kMessageParameterCollision2D);
MessageIdentifier kOnCollisionExit2D("OnCollisionExit2D", 1, kMessageParameterCollision2D);
MessageIdentifier kOnCollisionStay2D("OnCollisionStay2D", 1, kMessageParameterCollision2D);
// The 2D triggers carry class id 53 instead of 56, so a handler registered with 56 would be
// refused when the table is built.
MessageIdentifier kOnTriggerEnter2D("OnTriggerEnter2D", 1, 53);
MessageIdentifier kOnTriggerExit2D("OnTriggerExit2D", 1, 53);
MessageIdentifier kOnTriggerStay2D("OnTriggerStay2D", 1, 53);
MessageIdentifier kOnJointBreak("OnJointBreak", 1, kMessageParameterFloat);
// Without kSendToScripts a generic handler is not offered the message; only classes with a handler
// for it take it.
MessageIdentifier kOnTransformChanged("OnTransformChanged", 0, kMessageParameterInt);
MessageIdentifier kOnBeforeTransformParentChanged("OnBeforeTransformParentChanged", 1, 0);
MessageIdentifier kOnTransformParentChanged("OnTransformParentChanged", 1, 0);
MessageIdentifier kOnTransformChildrenChanged("OnTransformChildrenChanged", 1, 0);
// The two ones differ in meaning: the first is the kSendToScripts option, the second a class id as
// parameter type.
MessageIdentifier kOnParticleCollision("OnParticleCollision", 1, 1);
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity", 0, 0);
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete", 0, 43);
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds", 0, 0);
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh", 0, 0);
MessageIdentifier kOnLayersChanged("OnLayersChanged", 0, 0);
// Option 2 is kNotInMessageTable: the id stays -1, so registering a handler is refused and sending
// does nothing.
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", 2, 0);
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", 0, 2);
MessageIdentifier kOnBecameVisible("OnBecameVisible", 1, 0);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", 1, 0);
// 5 combines kSendToScripts (1) and kSkipDisabledScripts (4).
MessageIdentifier kOnWillRenderObject("OnWillRenderObject", 5, 0);
MessageIdentifier kOnPreCull("OnPreCull", 5, 0);
MessageIdentifier kOnPostRender("OnPostRender", 5, 0);
MessageIdentifier kOnPreRender("OnPreRender", 5, 0);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", 1, kMessageParameterScriptObject);
MessageIdentifier kOnAnimatorMove("OnAnimatorMove", 5, 0);
MessageIdentifier kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", 0, kMessageParameterRootMotion);
MessageIdentifier kOnAnimatorIK("OnAnimatorIK", 5, kMessageParameterInt);
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", 0, 0);
MessageIdentifier kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", 0, 50);
// The last argument sets scriptParameterName; the message itself still carries an int.
MessageIdentifier kOnServerInitialized("OnServerInitialized", 1, kMessageParameterInt, "NetworkPlayer");
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", 1, kMessageParameterInt, "NetworkPlayer");
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", 1, 0);
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", 1, kMessageParameterInt, "NetworkPlayer");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", 1, kMessageParameterInt,
                                            "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", 1, kMessageParameterInt, "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", 1, kMessageParameterInt,
                                                   "NetworkConnectionError");
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", 1, kMessageParameterInt,
                                                  "NetworkDisconnection");
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", 1, kMessageParameterInt, "MasterServerEvent");
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", 1, kMessageParameterInt);
// Bool and int are distinct types here: a handler registered with 100000 does not match 100001 and
// would get no messages.
MessageIdentifier kOnApplicationPause("OnApplicationPause", 1, kMessageParameterBool);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", 1, kMessageParameterBool);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", 1, 0);
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", 1, kMessageParameterInt, "TerrainChangedFlags");
// Ids follow byte order, so these two names sort after all the others here and get the highest
// ids, although more messages are declared below.
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", 1, kMessageParameterInt);
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", 1, kMessageParameterInt);
MessageIdentifier kOnDidModifyAnimatorController("OnDidModifyAnimatorController", 0, 0);
MessageIdentifier kOnDidModifyMotion("OnDidModifyMotion", 0, 0);
// 4 is kSkipDisabledScripts alone; with kSendToScripts absent, generic handlers do not receive
// this message.
MessageIdentifier kOnDidVelocityChange("OnDidVelocityChange", 4, kMessageParameterVector3Pointer);
MessageIdentifier kOnDidModifyAvatar("OnDidModifyAvatar", 0, 0);
// These carry no parameter, so their handlers must be registered with type 0.
MessageIdentifier kOnRectTransformRemoved("OnRectTransformRemoved", 1, 0);
MessageIdentifier kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", 1, 0);
MessageIdentifier kOnCanvasGroupChanged("OnCanvasGroupChanged", 1, 0);
MessageIdentifier kOnCanvasHierarchyChanged("OnCanvasHierarchyChanged", 1, 0);
