// The class-id table and the classes' own ids are two spellings of one fact; a drift fails
// the build of the tests.
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"

static_assert(ClassIDs::kGameObject == GameObject::kClassID);
static_assert(ClassIDs::kComponent == Component::kClassID);
static_assert(ClassIDs::kTransform == Transform::kClassID);
static_assert(ClassIDs::kBehaviour == Behaviour::kClassID);
static_assert(ClassIDs::kGameManager == GameManager::kClassID);
static_assert(ClassIDs::kScriptBehaviour == ScriptBehaviour::kClassID);
