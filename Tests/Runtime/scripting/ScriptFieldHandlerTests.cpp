// The built-in field handlers' conversions: strings (null, empty, embedded zeros), bools
// read from any byte, and references that name a missing object, an object of another
// class, or a destroyed one during remapping.
#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/scripting/ObjectOwningTest.h"
#include "Tests/Runtime/scripting/ScriptFieldTestClasses.h"
#include "Tests/Runtime/scripting/ScriptFieldTestSupport.h"

using namespace FieldsTests;

namespace
{
class ScriptFieldHandlerTest : public ObjectOwningTest
{
protected:
    void SetUp() override { SetUpFieldsScripting(); }
};

// A fresh script object for each use, so no field value carries over from an earlier case.
FieldsSmall* Small()
{
    return static_cast<FieldsSmall*>(ScriptRuntime::ObjectNew(ScriptClassOf<FieldsSmall>()));
}

// The serialized form of a FieldsSmall: flag, then text as a length and its bytes, then the
// reference. The length is passed separately because a text may contain zero bytes, where strlen
// would stop.
Bytes SmallBytes(uint8_t flag, const char* text, size_t textLength, InstanceID target)
{
    ByteBuilder bytes;
    bytes.Byte(flag).Align();
    bytes.Int(static_cast<int32_t>(textLength)).Raw(text, textLength).Align();
    bytes.Int(target).Int(0);
    return bytes.Get();
}

// Gives every ID back unchanged, so a reference that changes during remapping was changed by the
// transfer and not by a new ID.
class FixedRemapper : public GenerateIDFunctor
{
public:
    InstanceID RemapID(InstanceID instanceID, uint32_t) override { return instanceID; }
};
}

TEST_F(ScriptFieldHandlerTest, StringsConvertAtTheirFirstZero)
{
    struct Case
    {
        const char16_t* text;
        // Counted in UTF-16 units and stated outright, since the text may hold a zero: "a\0b" has
        // 3.
        int32_t length;
        Bytes written;
    };
    const Case cases[] = {
        {nullptr, 0, SmallBytes(0, "", 0, 0)},
        {u"", 0, SmallBytes(0, "", 0, 0)},
        {u"ab", 2, SmallBytes(0, "ab", 2, 0)},
        // Written only up to an embedded U+0000.
        {u"a\0b", 3, SmallBytes(0, "a", 1, 0)},
    };
    for (const Case& test : cases)
    {
        FieldsSmall* small = Small();
        // Keeps a null string apart from an empty one in the field, although both are written as
        // length 0.
        small->text = test.text != nullptr ? ScriptRuntime::StringNewUTF16(test.text, test.length) : nullptr;
        EXPECT_EQ(WriteFields(small, nullptr), test.written) << test.length;
    }

    // Read back up to the first zero byte; an empty text is an empty string, never null.
    FieldsSmall* small = Small();
    // Four bytes are stored, 'a', 'b', zero and 'c', and the text ends before the zero.
    ASSERT_TRUE(ReadFields(small, SmallBytes(0, "ab\0c", 4, 0), nullptr));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(small->text), "ab");
    ASSERT_TRUE(ReadFields(small, SmallBytes(0, "", 0, 0), nullptr));
    ASSERT_NE(small->text, nullptr);
    EXPECT_EQ(ScriptRuntime::StringLength(small->text), 0);
}

TEST_F(ScriptFieldHandlerTest, AnyNonzeroByteReadsAsTrue)
{
    FieldsSmall* small = Small();
    ASSERT_TRUE(ReadFields(small, SmallBytes(2, "", 0, 0), nullptr));
    EXPECT_TRUE(small->flag);
    // The 2 that was read is not kept: a true flag is written as 1.
    EXPECT_EQ(WriteFields(small, nullptr), SmallBytes(1, "", 0, 0));
}

TEST_F(ScriptFieldHandlerTest, ReferencesToMissingOrForeignObjectsReadAsNull)
{
    GameObject* gameObject = Make<GameObject>();
    ScriptObject* wrapper = GetScriptingWrapper(gameObject);
    ScriptAsset* script = Make<ScriptAsset>();

    FieldsSmall* small = Small();
    ASSERT_TRUE(ReadFields(small, SmallBytes(0, "", 0, gameObject->GetInstanceID()), nullptr));
    // The very wrapper fetched above, not a second one for the same object.
    EXPECT_EQ(small->target.Get(), wrapper);

    // The field holds a GameObject: an object of another class is not stored in it.
    ASSERT_TRUE(ReadFields(small, SmallBytes(0, "", 0, script->GetInstanceID()), nullptr));
    EXPECT_EQ(small->target.Get(), nullptr);

    // Read before Destroy, after which the pointer must not be used.
    const InstanceID missing = gameObject->GetInstanceID();
    Destroy(gameObject);
    // The previous read left the field null. Filling it again makes sure that the null checked
    // below comes from this read.
    small->target = static_cast<RevazErevav::GameObject*>(wrapper);
    ASSERT_TRUE(ReadFields(small, SmallBytes(0, "", 0, missing), nullptr));
    EXPECT_EQ(small->target.Get(), nullptr);
}

TEST_F(ScriptFieldHandlerTest, RemappingLooksWithoutChangingAndWritesBackWhenAsked)
{
    GameObject* gameObject = Make<GameObject>();
    ScriptObject* wrapper = GetScriptingWrapper(gameObject);
    FieldsSmall* small = Small();
    small->target = static_cast<RevazErevav::GameObject*>(wrapper);
    // The wrapper outlives its engine object, so the field now refers to a destroyed one.
    Destroy(gameObject);

    FixedRemapper remapper;
    RemapPPtrTransfer looking(0, false);
    looking.SetGenerateIDFunctor(&remapper);
    TransferScriptFields(looking, small, ScriptClassOf<FieldsSmall>(), nullptr);
    // A pass that only looks leaves even a dead reference in place.
    EXPECT_EQ(small->target.Get(), wrapper);

    RemapPPtrTransfer writing(0, true);
    writing.SetGenerateIDFunctor(&remapper);
    TransferScriptFields(writing, small, ScriptClassOf<FieldsSmall>(), nullptr);
    // Writing back stores what the ID leads to. The ID is unchanged but its object is gone, so the
    // field becomes null.
    EXPECT_EQ(small->target.Get(), nullptr);
}
