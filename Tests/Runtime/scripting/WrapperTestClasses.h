// Engine and script classes for the tests of the link between engine objects and their
// script objects: an asset class with a script class of its own name (189) and one without
// (190), both readable from serialized files.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace WrapperTests
{
class WrapperTestAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(WrapperTestAsset, NamedObject, 189, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using NamedObject::NamedObject;
};

// No script class carries its name, nor its engine bases': its script object is a
// RevazErevav.Object.
class WrapperTestPlainAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(WrapperTestPlainAsset, NamedObject, 190, false)
public:
    using NamedObject::NamedObject;
};

// The script class the class-id table finds for WrapperTestAsset (same name, namespace
// "RevazErevav").
class ScriptWrapperTestAsset : public RevazErevav::Object
{
    SCRIPT_CLASS(ScriptWrapperTestAsset, RevazErevav::Object, kBridgeTestsImageName, "RevazErevav",
                 "WrapperTestAsset")
};

// A game script that happens to share an engine class's name: it stands for ScriptBehaviour.
class GameScriptNamedTransform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GameScriptNamedTransform, RevazErevav::ScriptBehaviour, kBridgeTestsImageName, "WrapperTests",
                 "Transform")
};

// The writer's type description of WrapperTestAsset.
extern const char* const kWrapperAssetTypesJson;
}
