// The worked example of a script class from the architecture notes, kept compiling and
// behaving as described there.
#include <gtest/gtest.h>

#include "ScriptEngine/EngineAssembly.h"

// --- Coin.h ---
enum class CoinKind : int32_t
{
    Small,
    Large,
};
SCRIPT_ENUM(CoinKind, kGameAssemblyName, "", "CoinKind");

struct CoinStats
{
    SCRIPT_STRUCT(CoinStats, kGameAssemblyName, "", "CoinStats")
public:
    int32_t value;
    float spin;
};

class Coin : public RevazErevav::ScriptBehaviour
{
    // This form of the macro goes with a class that declares its own constructor, as Coin does;
    // the definition is below.
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Coin, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "Coin")
public:
    Coin();

    CoinKind kind;
    CoinStats stats;
    ScriptString* label;
    RevazErevav::ObjectRef<RevazErevav::Transform> magnet;
    System::Collections::Generic::List<int32_t>* history;
    // One counter serves every coin and nothing resets it, so a test has to compare it with the
    // value it had before.
    static inline int32_t s_Collected = 0;

    bool Collect(int32_t bonus);

private:
    int32_t m_Secret;
};

// --- Coin.cpp ---
Coin::Coin() : kind(CoinKind::Small), stats{1, 90.0f}
{
    // The label and history exist only once the constructor has run; Collect uses history without
    // a check.
    label = ScriptRuntime::StringNewUTF8("coin");
    history = ScriptNew<System::Collections::Generic::List<int32_t>>();
}

bool Coin::Collect(int32_t bonus)
{
    // The check comes before any change, so a refused call leaves history and s_Collected as they
    // were. It also holds for a magnet that is still referenced but whose engine object is gone.
    if (magnet == nullptr)
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no magnet");
    history->Add(stats.value + bonus);
    ++s_Collected;
    return true;
}

SCRIPT_MEMBERS(CoinStats)
{
    builder.Serializable();
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(spin);
}

SCRIPT_MEMBERS(Coin)
{
    SCRIPT_FIELD(kind);
    SCRIPT_FIELD(stats);
    SCRIPT_FIELD(label);
    SCRIPT_FIELD(magnet);
    SCRIPT_FIELD(history);
    SCRIPT_FIELD(m_Secret).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_STATIC_FIELD(s_Collected);
    SCRIPT_METHOD(Collect);
}

// --- what the engine sees ---
TEST(ScriptClassExampleTest, DeclaredOnceUsableByNameAndFromCpp)
{
    namespace SR = ScriptRuntime;
    ScriptImage* game = SR::GetAssemblyImage(SR::OpenAssembly(SR::GetDomain(), kGameAssemblyName));
    ScriptClass* klass = SR::ClassFromName(game, "", "Coin");
    ASSERT_EQ(klass, ScriptClassOf<Coin>());
    // Six instance fields, the private m_Secret among them, and the static s_Collected make seven.
    EXPECT_EQ(SR::ClassGetFieldCount(klass), 7);
    // The ObjectRef wrapper of the C++ side shows up to the engine as a plain class reference.
    EXPECT_EQ(SR::TypeGetKind(SR::FieldGetType(SR::ClassGetFieldFromName(klass, "magnet"))), kScriptTypeClass);
    EXPECT_TRUE(SR::ClassGetFlags(ScriptClassOf<CoinStats>()) & kScriptClassSerializable);

    // The engine makes the object without its constructor, binds it, then runs it.
    auto* coin = static_cast<Coin*>(SR::ObjectNew(klass));
    EXPECT_EQ(coin->label, nullptr);
    ScriptObject* exception = nullptr;
    SR::ObjectRunConstructor(coin, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(SR::StringToUTF8(coin->label), "coin");

    // The magnet's engine object exists, then is destroyed.
    static int engineTransform;
    auto* transform = static_cast<RevazErevav::Transform*>(SR::ObjectNew(ScriptClassOf<RevazErevav::Transform>()));
    // Collect only compares the magnet with null, so any non-null address can stand for the engine
    // object.
    transform->m_DarevRuntimeReferenceData.cachedPtr = &engineTransform;
    coin->magnet = transform;
    const int32_t collectedBefore = Coin::s_Collected;
    int32_t bonus = 4;
    // Arguments go in as pointers to their values, so bonus must outlive both calls.
    void* args[] = {&bonus};
    // Collect is the only method in the member list, hence index 0.
    ScriptMethod* collect = SR::ClassGetMethod(klass, 0);
    SR::Invoke(collect, coin, args, &exception);
    EXPECT_EQ(exception, nullptr);
    // The constructor set stats.value to 1, and 1 + 4 gives 5.
    EXPECT_EQ((*coin->history)[0], 5);

    // Only the engine side goes away; coin->magnet still points to the same script object, yet now
    // compares equal to null.
    transform->m_DarevRuntimeReferenceData.cachedPtr = nullptr;
    SR::Invoke(collect, coin, args, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(SR::StringToUTF8(SR::ExceptionGetMessage(exception)), "no magnet");
    // The first call counted; the second raised before reaching the increment.
    EXPECT_EQ(Coin::s_Collected, collectedBefore + 1);
}
