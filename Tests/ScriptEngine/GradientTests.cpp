// Gradient owns one engine gradient through m_Ptr: made opaque white by its constructor, freed
// once by Cleanup however often Cleanup runs.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/core/math/Gradient.h"
#include "ScriptEngine/Gradient.h"

namespace ScriptEngineTests
{
namespace
{
using RevazErevav::Gradient;

void InvokeGradientCleanup(Gradient* gradient)
{
    ScriptClass* klass = ScriptClassOf<Gradient>();
    for (int i = 0; ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i); ++i)
    {
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "Cleanup") != 0)
            continue;
        ScriptObject* exception = nullptr;
        ScriptRuntime::Invoke(method, gradient, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
        return;
    }
    ADD_FAILURE() << "Gradient has no Cleanup";
}

TEST(GradientTest, ConstructorMakesAnOpaqueWhiteEngineGradient)
{
    Gradient* gradient = ScriptNew<Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    const GradientNEW& engine = *static_cast<const GradientNEW*>(gradient->m_Ptr);
    EXPECT_EQ(engine.m_NumColorKeys, 2);
    EXPECT_EQ(engine.m_NumAlphaKeys, 2);
    for (int key = 0; key < 2; ++key)
    {
        const ColorRGBA32& colour = engine.m_Keys[key];
        EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255) << key;
    }
    EXPECT_EQ(engine.m_ColorTimes[1], 65535);
    EXPECT_EQ(engine.m_AlphaTimes[1], 65535);
    InvokeGradientCleanup(gradient);
}

TEST(GradientTest, CleanupFreesOnceAndClearsTheHandle)
{
    Gradient* gradient = ScriptNew<Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    InvokeGradientCleanup(gradient);
    EXPECT_EQ(gradient->m_Ptr, nullptr);
    // A second run (a finalizer after an explicit clean-up) finds nothing to free.
    InvokeGradientCleanup(gradient);
    EXPECT_EQ(gradient->m_Ptr, nullptr);
}
}
}
