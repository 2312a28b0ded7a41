// Classes the serialized file tests read and write: a named holder of small values, a
// list and a reference kept as its stored (file id, path id) pair, a holder whose list
// lives in a resource image, and a stand-in under
// the script behaviour's class id when the engine has none. Their type descriptions for
// the writer tool mirror their transfers field by field.
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/serialize/SerializeMacros.h"

namespace SerializedFileTestClasses
{
class Holder : public NamedObject
{
    DECLARE_OBJECT_CLASS(Holder, NamedObject, 175, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;

    int m_Value = 0;
    float m_Scale = 0;
    bool m_Enabled = false;
    std::vector<float> m_Values;
    std::string m_Label;
    // The reference as stored: these tests read it without a persistent manager.
    int m_TargetFileID = 0;
    int m_TargetPathID = 0;
};

// Reads one int of whatever its entry holds.
class ShortReader : public NamedObject
{
    DECLARE_OBJECT_CLASS(ShortReader, NamedObject, 176, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;
    int m_Value = 0;
};

// Stands in for the script behaviour (114) only while the engine registers none.
class ScriptBehaviour : public NamedObject
{
    DECLARE_OBJECT_CLASS(ScriptBehaviour, NamedObject, 114, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;
    int m_Value = 0;
};

// Keeps its list in the file's "res" image: the object data holds (count, byte offset).
class ImageHolder : public NamedObject
{
    DECLARE_OBJECT_CLASS(ImageHolder, NamedObject, 188, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;
    std::vector<float> m_Samples;
    int m_After = 0;
};

bool IsScriptBehaviourStandIn();

// The writer's type descriptions of Holder and ShortReader, for file descriptions.
extern const char* const kTypesJson;
}
