// Engine messages: each is declared once as a static MessageIdentifier with its name
// (also the script method that receives it), parameter type and options; start-up
// gives the identifiers dense ids in name order. The engine's own messages are here too.
#pragma once

#include <cstdint>
#include <vector>

// Parameter types other than a class id.
enum MessageParameterType : int32_t
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVector3Pointer = 100005,
    kMessageParameterRootMotion = 100006,
    kMessageParameterCollision2D = 100007,
};

struct MessageIdentifier
{
    enum Options : int32_t
    {
        kSendToScripts = 1,
        kNotInMessageTable = 2,   // no id, cannot be sent
        kSkipDisabledScripts = 4, // not delivered to disabled script components
    };

    // Registers the identifier in the process-wide list; identifiers live until shutdown.
    MessageIdentifier(const char* name, int32_t options, int32_t parameterType,
                      const char* scriptParameterName = nullptr);

    const char* messageName;
    int32_t parameterType;
    const char* scriptParameterName;
    int32_t messageID;
    int32_t options;
};

// Every identifier ever declared, in declaration order.
std::vector<MessageIdentifier*>& GetRegisteredMessageIdentifiers();

// The engine's messages.
extern MessageIdentifier kForceRecreateCollider;
extern MessageIdentifier kOnAnimatorIK;
extern MessageIdentifier kOnAnimatorMove;
extern MessageIdentifier kOnAnimatorMoveBuiltin;
extern MessageIdentifier kOnApplicationFocus;
extern MessageIdentifier kOnApplicationPause;
extern MessageIdentifier kOnApplicationQuit;
extern MessageIdentifier kOnBecameInvisible;
extern MessageIdentifier kOnBecameVisible;
extern MessageIdentifier kOnBeforeTransformParentChanged;
extern MessageIdentifier kOnCanvasGroupChanged;
extern MessageIdentifier kOnCanvasHierarchyChanged;
extern MessageIdentifier kOnCollisionEnter;
extern MessageIdentifier kOnCollisionEnter2D;
extern MessageIdentifier kOnCollisionExit;
extern MessageIdentifier kOnCollisionExit2D;
extern MessageIdentifier kOnCollisionStay;
extern MessageIdentifier kOnCollisionStay2D;
extern MessageIdentifier kOnConnectedToServer;
extern MessageIdentifier kOnControllerColliderHit;
extern MessageIdentifier kOnDidAddComponent;
extern MessageIdentifier kOnDidModifyAnimatorController;
extern MessageIdentifier kOnDidModifyAvatar;
extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnDidModifyMeshBounds;
extern MessageIdentifier kOnDidModifyMeshDelete;
extern MessageIdentifier kOnDidModifyMeshValidity;
extern MessageIdentifier kOnDidModifyMotion;
extern MessageIdentifier kOnDidVelocityChange;
extern MessageIdentifier kOnDisconnectedFromMasterServer;
extern MessageIdentifier kOnDisconnectedFromServer;
extern MessageIdentifier kOnFailedToConnect;
extern MessageIdentifier kOnFailedToConnectToMasterServer;
extern MessageIdentifier kOnJointBreak;
extern MessageIdentifier kOnLayersChanged;
extern MessageIdentifier kOnLevelWasLoaded;
extern MessageIdentifier kOnMasterServerEvent;
extern MessageIdentifier kOnParticleCollision;
extern MessageIdentifier kOnPlayerConnected;
extern MessageIdentifier kOnPlayerDisconnected;
extern MessageIdentifier kOnPostRender;
extern MessageIdentifier kOnPreCull;
extern MessageIdentifier kOnPreRender;
extern MessageIdentifier kOnRectTransformDimensionsChange;
extern MessageIdentifier kOnRectTransformRemoved;
extern MessageIdentifier kOnServerInitialized;
extern MessageIdentifier kOnTerrainChanged;
extern MessageIdentifier kOnTransformChanged;
extern MessageIdentifier kOnTransformChildrenChanged;
extern MessageIdentifier kOnTransformParentChanged;
extern MessageIdentifier kOnTriggerEnter;
extern MessageIdentifier kOnTriggerEnter2D;
extern MessageIdentifier kOnTriggerExit;
extern MessageIdentifier kOnTriggerExit2D;
extern MessageIdentifier kOnTriggerStay;
extern MessageIdentifier kOnTriggerStay2D;
extern MessageIdentifier kOnWillRenderObject;
extern MessageIdentifier kRecreateRigidBodyDependencies2D;
extern MessageIdentifier kSetLightmapIndex;
extern MessageIdentifier kShiftLightmapIndex;
extern MessageIdentifier kOnDestroyedComponent;
