// Script field serialization: the binary layout and type tree of a script with the common
// field kinds, the field rules, nested serializable classes, serialization callbacks, the
// depth limit, remapping, and the per-class cache built by two threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptFieldSerialization.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Tests/Runtime/scripting/ScriptFieldTestClasses.h"
#include "Tests/Runtime/scripting/ScriptFieldTestSupport.h"

using namespace FieldsTests;

namespace
{
// A cache of its own for each test, so every test builds its command lists afresh.
class ScriptFieldTest : public ::testing::Test
{
protected:
    // The callback log is a global shared by all tests, so entries from an earlier test have to go
    // before this one compares the log with an exact list.
    void SetUp() override
    {
        SetUpFieldsScripting();
        g_FieldsCallbackLog.clear();
    }
    void TearDown() override
    {
        for (ScriptAssetCache* cache : m_Caches)
            delete cache;
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    // Makes a new cache on every call, so a test that wants to reuse its command lists must hold
    // on to the returned pointer. The fixture owns the cache and deletes it in TearDown.
    template <class Script>
    ScriptAssetCache* CacheOf()
    {
        ScriptClass* klass = ScriptClassOf<Script>();
        const std::string key = GetScriptCacheKey(klass);
        m_Caches.push_back(new ScriptAssetCache(klass, key, ComputeScriptCacheKeyHash(key)));
        return m_Caches.back();
    }

    ScriptObject* MakeGameObjectWrapper()
    {
        GameObject* gameObject = CreateObjectOfType<GameObject>();
        m_Objects.push_back(gameObject);
        return GetScriptingWrapper(gameObject);
    }

    std::vector<ScriptAssetCache*> m_Caches;
    std::vector<Object*> m_Objects;
};

// Allocates an instance without assigning any field, so numbers start at 0 and references at null.
// Used as the destination of a read, it shows that a value found there afterwards came from the
// bytes.
template <class Script>
Script* Zeroed()
{
    return static_cast<Script*>(ScriptRuntime::ObjectNew(ScriptClassOf<Script>()));
}

// Null gets its own marker, so a comparison with an empty text fails for a null string instead of
// passing by accident.
std::string Utf8(ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : "<null>";
}

// Passes every id through a table and records the meta flags it was given.
class TableRemapper : public GenerateIDFunctor
{
public:
    // Ids missing from the table come back unchanged, so an empty table leaves references as they
    // are. One entry is added to flags per call, which makes its size the number of references
    // visited.
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        flags.push_back(metaFlags);
        auto found = table.find(instanceID);
        return found != table.end() ? found->second : instanceID;
    }
    std::map<InstanceID, InstanceID> table;
    std::vector<uint32_t> flags;
};

void Remap(ScriptObject* object, ScriptAssetCache* cache, GenerateIDFunctor& functor, bool writeBack)
{
    RemapPPtrTransfer transfer(0, writeBack);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptFields(transfer, object, ScriptRuntime::ObjectGetClass(object), cache);
}

// Gives the fields recognisable values; a null target is allowed. m_BaseHidden and big are set
// although they must not be written: 1000 or 99 in the output would reveal that a rule let them
// through. The nested label stays unset to cover a string without text.
FieldsBehaviour* MakeTypicalBehaviour(ScriptObject* target)
{
    FieldsBehaviour* behaviour = ScriptNew<FieldsBehaviour>();
    behaviour->baseValue = 7;
    behaviour->m_BaseHidden = 1000;
    behaviour->count = -2;
    behaviour->title = ScriptRuntime::StringNewUTF8("hi");
    behaviour->flag = true;
    behaviour->position = {1.0f, 2.0f, 3.0f};
    behaviour->tint = {1, 2, 3, 4};
    behaviour->matrix = {};
    behaviour->matrix.m00 = behaviour->matrix.m11 = behaviour->matrix.m22 = behaviour->matrix.m33 = 1.0f;
    // One off-diagonal value sets the matrix apart from its transpose; a plain identity matrix
    // would give the same bytes by rows and by columns.
    behaviour->matrix.m01 = 5.0f;
    behaviour->mode = FieldsIntEnum::Third;
    behaviour->level = FieldsByteEnum::High;
    behaviour->target = static_cast<RevazErevav::GameObject*>(target);
    behaviour->nested = ScriptNew<FieldsNested>();
    behaviour->nested->value = 9;
    behaviour->m_Secret = 42;
    behaviour->big = 99;
    return behaviour;
}

// Spells out the bytes expected for MakeTypicalBehaviour, with baseValue from the base class ahead
// of the derived fields. m_BaseHidden and big take no bytes at all, so m_Secret comes last.
Bytes TypicalBehaviourBytes(InstanceID targetID)
{
    ByteBuilder bytes;
    bytes.Int(7).Int(-2);
    bytes.Int(2).Text("hi").Align();
    bytes.Byte(1).Align();
    bytes.Float(1).Float(2).Float(3);
    bytes.Byte(1).Byte(2).Byte(3).Byte(4);
    // Row by row: e01 (row 0, column 1) is the second float.
    bytes.Float(1).Float(5).Float(0).Float(0);
    bytes.Float(0).Float(1).Float(0).Float(0);
    bytes.Float(0).Float(0).Float(1).Float(0);
    bytes.Float(0).Float(0).Float(0).Float(1);
    bytes.Int(2);
    bytes.Byte(1).Align();
    // A reference takes two ints, m_FileID and m_PathID in the type tree; here the first carries
    // the instance ID and the second is 0.
    bytes.Int(targetID).Int(0);
    // The nested object has no header or null marker of its own: its value 9 comes directly, then
    // 0 as the length of the unset label.
    bytes.Int(9).Int(0);
    bytes.Int(42);
    return bytes.Get();
}
}

TEST_F(ScriptFieldTest, TypicalScriptWritesItsFieldsInOrderAndReadsThemBack)
{
    ScriptObject* target = MakeGameObjectWrapper();
    const InstanceID targetID = GetScriptingObjectInstanceID(target);
    FieldsBehaviour* source = MakeTypicalBehaviour(target);
    ScriptAssetCache* cache = CacheOf<FieldsBehaviour>();

    const Bytes written = WriteFields(source, cache);
    EXPECT_EQ(written, TypicalBehaviourBytes(targetID));

    FieldsBehaviour* copy = Zeroed<FieldsBehaviour>();
    ASSERT_TRUE(ReadFields(copy, written, cache));
    EXPECT_EQ(copy->baseValue, 7);
    EXPECT_EQ(copy->m_BaseHidden, 0);
    EXPECT_EQ(copy->count, -2);
    EXPECT_EQ(Utf8(copy->title), "hi");
    EXPECT_TRUE(copy->flag);
    EXPECT_EQ(copy->position.z, 3.0f);
    EXPECT_EQ(copy->tint.a, 4);
    EXPECT_EQ(copy->matrix.m01, 5.0f);
    EXPECT_EQ(copy->matrix.m10, 0.0f);
    EXPECT_EQ(copy->mode, FieldsIntEnum::Third);
    EXPECT_EQ(copy->level, FieldsByteEnum::High);
    EXPECT_EQ(copy->target.Get(), target);
    ASSERT_NE(copy->nested, nullptr);
    EXPECT_EQ(copy->nested->value, 9);
    // A null string does not stay null over the round trip: it is written as length 0 and reads
    // back as an empty string. Writing the copy still gives the same bytes, because both forms are
    // written alike.
    EXPECT_EQ(Utf8(copy->nested->label), "");
    EXPECT_EQ(copy->m_Secret, 42);
    EXPECT_EQ(copy->big, 0);

    EXPECT_EQ(WriteFields(copy, cache), written);
    // Without a cache the temporary command lists give the same bytes.
    EXPECT_EQ(WriteFields(source, nullptr), written);
}

TEST_F(ScriptFieldTest, TypicalScriptDescribesItsFieldsWithTheirMetaFlags)
{
    // Each line gives a node's name, type, byte size and meta flags, indented by depth. The size
    // is -1 where the length can vary, and this spreads upwards: the string label makes nested -1,
    // while target stays at 8 because it holds two ints of 4.
    const char* const expected =
        "Base FieldsBehaviour -1 8000\n"
        "  baseValue int 4 800\n"
        "  count int 4 800\n"
        "  title string -1 8800\n"
        "    Array Array -1 4801\n"
        "      size int 4 801\n"
        "      data char 1 801\n"
        "  flag UInt8 1 4900\n"
        "  position Vector3f 12 200800\n"
        "    x float 4 200800\n"
        "    y float 4 200800\n"
        "    z float 4 200800\n"
        "  tint ColorRGBA 4 800\n"
        "    rgba unsigned int 4 800\n"
        "  matrix Matrix4x4f 64 800\n"
        "    e00 float 4 800\n    e01 float 4 800\n    e02 float 4 800\n    e03 float 4 800\n"
        "    e10 float 4 800\n    e11 float 4 800\n    e12 float 4 800\n    e13 float 4 800\n"
        "    e20 float 4 800\n    e21 float 4 800\n    e22 float 4 800\n    e23 float 4 800\n"
        "    e30 float 4 800\n    e31 float 4 800\n    e32 float 4 800\n    e33 float 4 800\n"
        "  mode int 4 800\n"
        "  level UInt8 1 4800\n"
        "  target PPtr<$GameObject> 8 800\n"
        "    m_FileID int 4 801\n"
        "    m_PathID int 4 801\n"
        "  nested FieldsNested -1 8800\n"
        "    value int 4 800\n"
        "    label string -1 8800\n"
        "      Array Array -1 4801\n"
        "        size int 4 801\n"
        "        data char 1 801\n"
        "  m_Secret int 4 800\n";
    FieldsBehaviour* behaviour = Zeroed<FieldsBehaviour>();
    EXPECT_EQ(DescribeFields(behaviour, CacheOf<FieldsBehaviour>()), expected);
    // Describing fills a null nested field, as reading and writing do.
    EXPECT_NE(behaviour->nested, nullptr);
}

TEST_F(ScriptFieldTest, ValueStructsKeepTheirEngineNames)
{
    // Fixed sizes are the sums of the members: box is 12 + 12 = 24 and withReference is 4 + 8 =
    // 12. chain has 4, for value alone, since next is left out, and plain has no node at all.
    // Bounds appears as AABB and Color as ColorRGBA.
    const char* const expected =
        "Base FieldsNestingBehaviour -1 8000\n"
        "  chain FieldsSelfNested 4 800\n"
        "    value int 4 800\n"
        "  box AABB 24 800\n"
        "    m_Center Vector3f 12 200800\n"
        "      x float 4 200800\n      y float 4 200800\n      z float 4 200800\n"
        "    m_Extent Vector3f 12 200800\n"
        "      x float 4 200800\n      y float 4 200800\n      z float 4 200800\n"
        "  shade ColorRGBA 16 800\n"
        "    r float 4 800\n    g float 4 800\n    b float 4 800\n    a float 4 800\n"
        "  withoutReference FieldsNested -1 8800\n"
        "    value int 4 800\n"
        "    label string -1 8800\n"
        "      Array Array -1 4801\n"
        "        size int 4 801\n"
        "        data char 1 801\n"
        "  withReference FieldsLinkNested 12 800\n"
        "    value int 4 800\n"
        "    link PPtr<$GameObject> 8 800\n"
        "      m_FileID int 4 801\n"
        "      m_PathID int 4 801\n";
    EXPECT_EQ(DescribeFields(Zeroed<FieldsNestingBehaviour>(), nullptr), expected);
}

TEST_F(ScriptFieldTest, SerializableStructsAreTransferredInPlace)
{
    FieldsStructBehaviour* source = ScriptNew<FieldsStructBehaviour>();
    source->before = 1;
    source->point.x = 2;
    source->point.inner.y = 3.5f;
    source->point.inner.label = ScriptRuntime::StringNewUTF8("abc");
    // This field follows a padded three-character string, so a mistake in the struct's offsets or
    // in the padding would show up as a wrong value here.
    source->after = 4;
    ScriptAssetCache* cache = CacheOf<FieldsStructBehaviour>();
    const Bytes written = WriteFields(source, cache);
    EXPECT_EQ(written, ByteBuilder().Int(1).Int(2).Float(3.5f).Int(3).Text("abc").Align().Int(4).Get());

    FieldsStructBehaviour* copy = Zeroed<FieldsStructBehaviour>();
    ASSERT_TRUE(ReadFields(copy, written, cache));
    EXPECT_EQ(copy->before, 1);
    EXPECT_EQ(copy->point.x, 2);
    EXPECT_EQ(copy->point.inner.y, 3.5f);
    EXPECT_EQ(Utf8(copy->point.inner.label), "abc");
    EXPECT_EQ(copy->after, 4);

    const char* const expected =
        "Base FieldsStructBehaviour -1 8000\n"
        "  before int 4 800\n"
        "  point FieldsPoint -1 8800\n"
        "    x int 4 800\n"
        "    inner FieldsInner -1 8800\n"
        "      y float 4 800\n"
        "      label string -1 8800\n"
        "        Array Array -1 4801\n"
        "          size int 4 801\n"
        "          data char 1 801\n"
        "  after int 4 800\n";
    EXPECT_EQ(DescribeFields(copy, cache), expected);
}

TEST_F(ScriptFieldTest, FieldRulesDecideInOrder)
{
    // One field and the verdict expected for it. The class in declaring is both where the field is
    // looked up and what the rule check receives, so a base field is listed with its base.
    struct Case
    {
        ScriptClass* declaring;
        const char* field;
        bool transferred;
    };
    ScriptClass* rules = ScriptClassOf<FieldsRulesBehaviour>();
    ScriptClass* base = ScriptClassOf<FieldsBaseBehaviour>();
    ScriptClass* opened = ScriptClassOf<FieldsPrivateBehaviour>();
    ScriptClass* selfNested = ScriptClassOf<FieldsSelfNested>();
    const Case cases[] = {
        {rules, "kept", true},
        {rules, "s_Static", false},
        {rules, "readOnly", false},
        {rules, "notSerialized", false},
        {rules, "letter", false},
        {rules, "shortValue", false},
        {rules, "ushortValue", false},
        {rules, "uintValue", false},
        {rules, "longValue", false},
        {rules, "ulongValue", false},
        {rules, "shorts", false},
        {rules, "ulongs", false},
        // Lists of those kinds are left to the sequence transfers.
        {rules, "shortList", true},
        {rules, "callback", false},
        // A script object holding its own class holds a reference; a serializable class would nest forever.
        {rules, "self", true},
        {selfNested, "next", false},
        {rules, "<dotted>k__Backing.Field", false},
        {rules, "m_Private", false},
        {opened, "m_Own", true},
        // The attribute on a derived class does not open its base's private fields.
        {base, "m_BaseHidden", false},
    };
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    for (const Case& test : cases)
    {
        // Context, descriptor and command list are made anew for each case, so nothing from one
        // field can affect the verdict on the next.
        ScriptCommandBuilderContext context;
        context.klass = test.declaring;
        context.common = &common;
        context.key = ScriptTransferKeyOf<BinaryWriteTransfer>::kKey;
        ScriptFieldDescriptor descriptor;
        ScriptField* field = ScriptRuntime::ClassGetFieldFromName(test.declaring, test.field);
        ASSERT_NE(field, nullptr) << test.field;
        InitScriptFieldDescriptor(field, context, descriptor);
        ScriptCommandList list;
        EXPECT_EQ(ShouldTransferScriptField(list, test.declaring, 0, descriptor, common), test.transferred)
            << test.field;
        // The flags are the same for accepted and refused fields, so they say nothing about the
        // verdict.
        EXPECT_EQ(descriptor.metaFlags, kScriptFieldMetaFlag) << test.field;
    }
}

TEST_F(ScriptFieldTest, UnsupportedEnumsAreReportedOncePerBuildAndLeftOut)
{
    // The recorder has to exist before the build, since the messages are issued while the command
    // list is being built.
    FieldsLogRecorder log;
    ScriptCommandList list;
    ScriptCommandBuilderContext context;
    context.klass = ScriptClassOf<FieldsRulesBehaviour>();
    context.common = &GetScriptingManager().GetCommonClasses();
    context.key = ScriptTransferKeyOf<BinaryReadTransfer>::kKey;
    BuildScriptCommandList<BinaryReadTransfer>(context, list, false);

    // Fields dropped by the other rules, such as letter or longValue, are left out without a
    // message. Enums over int32_t and uint8_t are supported, as mode and level in FieldsBehaviour
    // show.
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].message,
              "Unsupported enum type 'FieldsTests.FieldsLongEnum' used for field 'wide' in class 'FieldsRulesBehaviour'");
    EXPECT_EQ(log.entries[1].message, "Unsupported enum type 'FieldsTests.FieldsShortEnum' used for field 'narrow' in "
                                      "class 'FieldsRulesBehaviour'");
    EXPECT_EQ(log.entries[0].instanceID, 0);
}

TEST_F(ScriptFieldTest, NestedClassesNestOnlyWhenSerializableAndFromALoadedScriptAssembly)
{
    FieldsNestingBehaviour* behaviour = Zeroed<FieldsNestingBehaviour>();
    ScriptAssetCache* cache = CacheOf<FieldsNestingBehaviour>();
    const Bytes written = WriteFields(behaviour, cache);
    // chain.value; box; shade; withoutReference (value, empty label); withReference (value, null link).
    EXPECT_EQ(written.size(), 4u + 24 + 16 + 8 + 12);
    // chain was null before the write, so writing creates missing nested objects in the source
    // itself and is not a read-only operation on it.
    ASSERT_NE(behaviour->chain, nullptr);
    EXPECT_EQ(behaviour->chain->next, nullptr);
    // Not serializable: never created, never transferred.
    EXPECT_EQ(behaviour->plain, nullptr);
    EXPECT_NE(behaviour->withReference, nullptr);

    // The references-only list keeps the nested class that holds a reference, and nothing else.
    const ScriptCommandList* remap = GetScriptCommandList(cache, ScriptTransferKeyOf<RemapPPtrTransfer>::kKey);
    ASSERT_NE(remap, nullptr);
    // Commands lie flat in one list: a nested class is an entry of its own, followed by the
    // entries of its fields. The commandCount of 1 on withReference covers the link entry right
    // after it.
    ASSERT_EQ(remap->commands.size(), 2u);
    EXPECT_STREQ(remap->commands[0].As<ScriptNestedClassData>().field.name, "withReference");
    EXPECT_EQ(remap->commands[0].As<ScriptNestedClassData>().commandCount, 1u);
    EXPECT_STREQ(remap->commands[1].As<ScriptFieldData>().name, "link");
}

TEST_F(ScriptFieldTest, RemappingRedirectsReferencesInNestedClassesWhenWritingBack)
{
    ScriptObject* first = MakeGameObjectWrapper();
    ScriptObject* second = MakeGameObjectWrapper();
    FieldsNestingBehaviour* behaviour = Zeroed<FieldsNestingBehaviour>();
    behaviour->withReference = ScriptNew<FieldsLinkNested>();
    behaviour->withReference->link = static_cast<RevazErevav::GameObject*>(first);
    ScriptAssetCache* cache = CacheOf<FieldsNestingBehaviour>();

    TableRemapper remapper;
    remapper.table[GetScriptingObjectInstanceID(first)] = GetScriptingObjectInstanceID(second);
    // Without write-back the functor is asked about first and answers second, yet link must stay
    // as it was. The single recorded flag proves that the lookup did take place.
    Remap(behaviour, cache, remapper, false);
    EXPECT_EQ(behaviour->withReference->link.Get(), first);
    ASSERT_EQ(remapper.flags.size(), 1u);
    EXPECT_EQ(remapper.flags[0], static_cast<uint32_t>(kScriptFieldMetaFlag));

    Remap(behaviour, cache, remapper, true);
    EXPECT_EQ(behaviour->withReference->link.Get(), second);
}

TEST_F(ScriptFieldTest, NullReferenceWritesIdZeroAndReadsBackNull)
{
    ScriptObject* target = MakeGameObjectWrapper();
    FieldsBehaviour* behaviour = MakeTypicalBehaviour(nullptr);
    ScriptAssetCache* cache = CacheOf<FieldsBehaviour>();
    Bytes bytes = WriteFields(behaviour, cache);
    EXPECT_EQ(bytes, TypicalBehaviourBytes(0));

    FieldsBehaviour* copy = Zeroed<FieldsBehaviour>();
    // The destination starts with a live reference, so the null at the end shows that reading
    // clears the field; a zeroed copy would be null even if the read skipped it.
    copy->target = static_cast<RevazErevav::GameObject*>(target);
    ASSERT_TRUE(ReadFields(copy, bytes, cache));
    EXPECT_EQ(copy->target.Get(), nullptr);
}

TEST_F(ScriptFieldTest, CallbacksRunAroundTheTransfersThatChangeOrReadData)
{
    FieldsCallbackBehaviour* behaviour = Zeroed<FieldsCallbackBehaviour>();
    behaviour->counted.value = 7;
    ScriptAssetCache* cache = CacheOf<FieldsCallbackBehaviour>();
    // When writing, the holder's callback runs before those of its nested values, which follow in
    // field order. inner is still null here and is created in time for its own callback.
    const Bytes bytes = WriteFields(behaviour, cache);
    EXPECT_EQ(g_FieldsCallbackLog, (std::vector<std::string>{"before", "nested before", "struct before 7"}));

    // The nested struct's callback runs on the embedded value: what it changes stays in the field.
    g_FieldsCallbackLog.clear();
    // When reading, the order turns round: nested values finish first and the holder's callback
    // runs last, over complete data. The struct reads 7 from the bytes and adds 100, giving 107.
    ASSERT_TRUE(ReadFields(behaviour, bytes, cache));
    EXPECT_EQ(g_FieldsCallbackLog, (std::vector<std::string>{"nested after", "struct after 107", "after"}));
    EXPECT_EQ(behaviour->counted.value, 107);

    g_FieldsCallbackLog.clear();
    DescribeFields(behaviour, cache);
    EXPECT_TRUE(g_FieldsCallbackLog.empty());

    TableRemapper remapper;
    g_FieldsCallbackLog.clear();
    // A remap that does not write back runs the before callbacks alone, so counted stays at 107.
    Remap(behaviour, cache, remapper, false);
    EXPECT_EQ(g_FieldsCallbackLog, (std::vector<std::string>{"before", "nested before", "struct before 107"}));
    g_FieldsCallbackLog.clear();
    // With write-back, each nested value completes its before and after pair in turn, and the
    // holder's pair encloses them all. counted goes from 107 to 207.
    Remap(behaviour, cache, remapper, true);
    EXPECT_EQ(g_FieldsCallbackLog, (std::vector<std::string>{"before", "nested before", "nested after",
                                                             "struct before 107", "struct after 207", "after"}));
}

TEST_F(ScriptFieldTest, DepthLimitSkipsDeepClassFieldsAndIsReportedOncePerBuild)
{
    // The message names the class at depth 8, whose own class field is dropped: odd depths are
    // FieldsCycleA and even ones FieldsCycleB. FieldsCycleB is declared with an empty namespace,
    // so its name stands without a prefix.
    const std::string message = "Serialization depth limit exceeded at 'FieldsCycleB'.";
    FieldsDeepBehaviour* behaviour = Zeroed<FieldsDeepBehaviour>();
    {
        FieldsLogRecorder log;
        ScriptAssetCache* cache = CacheOf<FieldsDeepBehaviour>();
        // a and b alternate from depth 1 to depth 8; the class field at depth 8 is left out.
        EXPECT_EQ(WriteFields(behaviour, cache).size(), 8u * 4);
        // The 32 zero bytes are the eight ints of depths 1 to 8. This read shares the cache with
        // the write above, and the single message counted below covers both.
        ReadFields(Zeroed<FieldsDeepBehaviour>(), Bytes(32, 0), cache);
        EXPECT_EQ(log.Count(message), 1);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].message,
                  message + " There may be an object composition cycle in one or more of your serialized classes.");
        EXPECT_EQ(log.entries[0].instanceID, 0);
    }
    {
        FieldsLogRecorder log;
        // Without a cache every transfer builds, and reports, again.
        WriteFields(behaviour, nullptr);
        WriteFields(behaviour, nullptr);
        EXPECT_EQ(log.Count(message), 2);
    }
    // Objects were made down to depth 8 and no further.
    ScriptObject* node = behaviour->root;
    int depth = 0;
    while (node != nullptr)
    {
        ++depth;
        // The cast follows from the depth just counted: root is at depth 1 and a FieldsCycleA, so
        // its b leads to a FieldsCycleB at depth 2, whose a leads on to depth 3.
        node = depth % 2 == 1 ? static_cast<ScriptObject*>(static_cast<FieldsCycleA*>(node)->b)
                              : static_cast<ScriptObject*>(static_cast<FieldsCycleB*>(node)->a);
    }
    EXPECT_EQ(depth, 8);
}

TEST_F(ScriptFieldTest, TwoThreadsBuildingOneCacheEndWithOneAndBothTransfer)
{
    ScriptAssetCache* cache = CacheOf<FieldsBehaviour>();
    ScriptObject* target = MakeGameObjectWrapper();
    const Bytes expected = TypicalBehaviourBytes(GetScriptingObjectInstanceID(target));
    // A start gate: each thread counts itself in after its own setup and spins until the count is
    // 2, so both ask the new cache for its list at nearly the same moment.
    std::atomic<int> ready{0};
    Bytes results[2];
    const ScriptCommandList* lists[2] = {};
    auto work = [&](int index) {
        // A thread has to be attached to the script runtime before it creates script objects, and
        // it stays attached until its last use of them.
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        FieldsBehaviour* behaviour = MakeTypicalBehaviour(target);
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        // Each thread writes to its own slots, and the main thread reads them after both joins, so
        // the results need no lock.
        lists[index] = GetScriptCommandList(cache, ScriptTransferKeyOf<BinaryWriteTransfer>::kKey);
        results[index] = WriteFields(behaviour, cache);
        ScriptRuntime::ThreadDetach(thread);
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    EXPECT_EQ(lists[0], lists[1]);
    // Asking again once both threads are done shows that the list they were given is the one the
    // cache kept, not a duplicate from the race.
    EXPECT_EQ(lists[0], GetScriptCommandList(cache, ScriptTransferKeyOf<BinaryWriteTransfer>::kKey));
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}
