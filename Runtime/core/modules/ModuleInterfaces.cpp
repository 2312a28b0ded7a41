/*
 * Holds one global pointer per module interface, each read and replaced through its own getter and
 * setter pair. The pointers start as constant null, so a getter called during static
 * initialisation already gives a defined answer. A setter only overwrites the pointer: the
 * previous instance is not deleted, so whoever installs an instance keeps its ownership and has to
 * set null before destroying it.
 */
#include "Runtime/core/modules/ModuleInterfaces.h"

namespace
{
IAnimationStateNetworkProvider* gAnimationStateNetworkProvider = nullptr;
IPhysics* gPhysics = nullptr;
IRaycast* gRaycast = nullptr;
ITerrainManager* gTerrainManager = nullptr;
IAudio* gAudio = nullptr;
IPhysics2D* gPhysics2D = nullptr;
IAnimation* gAnimation = nullptr;
}

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return gAnimationStateNetworkProvider;
}

void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    gAnimationStateNetworkProvider = provider;
}

IPhysics* GetIPhysics()
{
    return gPhysics;
}

void SetIPhysics(IPhysics* physics)
{
    gPhysics = physics;
}

IRaycast* GetIRaycast()
{
    return gRaycast;
}

void SetIRaycast(IRaycast* raycast)
{
    gRaycast = raycast;
}

ITerrainManager* GetITerrainManager()
{
    return gTerrainManager;
}

void SetITerrainManager(ITerrainManager* terrainManager)
{
    gTerrainManager = terrainManager;
}

IAudio* GetIAudio()
{
    return gAudio;
}

void SetIAudio(IAudio* audio)
{
    gAudio = audio;
}

IPhysics2D* GetIPhysics2D()
{
    return gPhysics2D;
}

void SetIPhysics2D(IPhysics2D* physics2D)
{
    gPhysics2D = physics2D;
}

IAnimation* GetIAnimation()
{
    return gAnimation;
}

void SetIAnimation(IAnimation* animation)
{
    gAnimation = animation;
}
