// The engine's class ids by class name, for code that must name a class without including
// it: a layer below the class, or a class this player does not contain. Code that sees a
// class uses the class's own kClassID; the two agree (the tests check every class that has
// one).
#pragma once

#include "Runtime/core/objects/ClassRegistry.h"

namespace ClassIDs
{
inline constexpr ClassID kGameObject = 1;
inline constexpr ClassID kComponent = 2;
inline constexpr ClassID kTransform = 4;
inline constexpr ClassID kBehaviour = 8;
inline constexpr ClassID kGameManager = 9;
inline constexpr ClassID kCamera = 20;
inline constexpr ClassID kRenderer = 25;
inline constexpr ClassID kMeshFilter = 33;
inline constexpr ClassID kRigidbody2D = 50;
inline constexpr ClassID kCollider2D = 53;
inline constexpr ClassID kRigidbody = 54;
inline constexpr ClassID kCollider = 56;
inline constexpr ClassID kAnimator = 95;
inline constexpr ClassID kAnimation = 111;
inline constexpr ClassID kScriptBehaviour = 114;
inline constexpr ClassID kCapsuleCollider = 136;
inline constexpr ClassID kAssetBundle = 142;
inline constexpr ClassID kTerrainData = 156;
inline constexpr ClassID kCanvas = 223;
inline constexpr ClassID kRectTransform = 224;
}
