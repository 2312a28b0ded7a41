// One process-wide slot per optional engine module interface (physics, ray casting,
// terrain, audio, the animator, 2D physics, animation-state network sync). A module
// fills its slot when it initialises; callers treat null as "module absent".
#pragma once

class IAnimationStateNetworkProvider;
class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IPhysics2D;
class IAnimation;

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrainManager);
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* physics2D);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
