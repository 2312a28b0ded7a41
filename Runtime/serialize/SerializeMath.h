// Transfers of the math value types: Vector3f ("x", "y", "z"), Quaternionf ("x", "y",
// "z", "w"), Matrix4x4f (sixteen floats "e00" ... "e33", row by row), the 32-bit colour
// ("ColorRGBA" version 2 with one "rgba" word), the float colour ("ColorRGBA": "r", "g", "b", "a"),
// Rectf ("Rectf" version 2: "x", "y", "width", "height") and GradientNEW. Uses core/math and SerializeTraits.
#pragma once

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Gradient.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Rect.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/SerializeTraits.h"

// Value types whose binary form is their memory: arrays of them go in one run.
template <class T>
struct FloatValueSerializeTraits
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = true;
    static constexpr size_t kMinimumBinarySize = sizeof(T);
};

template <>
struct SerializeTraits<Vector3f> : FloatValueSerializeTraits<Vector3f>
{
    static_assert(sizeof(Vector3f) == 12, "three packed floats");
    static const char* GetTypeString() { return "Vector3f"; }

    template <class TransferFunction>
    static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <>
struct SerializeTraits<Quaternionf> : FloatValueSerializeTraits<Quaternionf>
{
    static_assert(sizeof(Quaternionf) == 16, "four packed floats");
    static const char* GetTypeString() { return "Quaternionf"; }

    template <class TransferFunction>
    static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

// Stored row by row (eRC is row R, column C) over the column-major memory, so the binary
// form is not the memory and arrays go element by element.
template <>
struct SerializeTraits<Matrix4x4f>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 64;
    static const char* GetTypeString() { return "Matrix4x4f"; }

    template <class TransferFunction>
    static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(data.Get(row, column), kNames[row * 4 + column]);
        }
    }
};

// The bytes R, G, B, A as one little-endian word; the type node carries version 2.
template <>
struct SerializeTraits<ColorRGBA32>
{
    static_assert(sizeof(ColorRGBA32) == 4, "four packed bytes");
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = true;
    static constexpr size_t kMinimumBinarySize = 4;
    static const char* GetTypeString() { return "ColorRGBA"; }

    template <class TransferFunction>
    static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t packed = data.GetPacked();
        transfer.Transfer(packed, "rgba");
        if constexpr (TransferFunction::IsReading())
            data = ColorRGBA32::FromPacked(packed);
    }
};

template <>
struct SerializeTraits<ColorRGBAf> : FloatValueSerializeTraits<ColorRGBAf>
{
    static_assert(sizeof(ColorRGBAf) == 16, "four packed floats");
    static const char* GetTypeString() { return "ColorRGBA"; }

    template <class TransferFunction>
    static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.r, "r");
        transfer.Transfer(data.g, "g");
        transfer.Transfer(data.b, "b");
        transfer.Transfer(data.a, "a");
    }
};

template <>
struct SerializeTraits<Rectf> : FloatValueSerializeTraits<Rectf>
{
    static_assert(sizeof(Rectf) == 16, "four packed floats");
    static const char* GetTypeString() { return "Rectf"; }

    template <class TransferFunction>
    static void Transfer(Rectf& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.width, "width");
        transfer.Transfer(data.height, "height");
    }
};

// Eight colour keys, eight colour-key and eight alpha-key times, the two key counts (every
// node with meta flag 1), then alignment; key counts from data are repaired so the gradient stays evaluable.
template <>
struct SerializeTraits<GradientNEW>
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr bool kAllowBulkCopy = false;
    static constexpr size_t kMinimumBinarySize = 68;
    static const char* GetTypeString() { return "GradientNEW"; }

    template <class TransferFunction>
    static void Transfer(GradientNEW& data, TransferFunction& transfer)
    {
        static const char* const kKeyNames[kGradientMaxKeys] = {"key0", "key1", "key2", "key3",
                                                                "key4", "key5", "key6", "key7"};
        static const char* const kColorTimeNames[kGradientMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                      "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimeNames[kGradientMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                      "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < kGradientMaxKeys; ++i)
            transfer.Transfer(data.m_Keys[i], kKeyNames[i], kHideInEditorMetaFlag);
        for (int i = 0; i < kGradientMaxKeys; ++i)
            transfer.Transfer(data.m_ColorTimes[i], kColorTimeNames[i], kHideInEditorMetaFlag);
        for (int i = 0; i < kGradientMaxKeys; ++i)
            transfer.Transfer(data.m_AlphaTimes[i], kAlphaTimeNames[i], kHideInEditorMetaFlag);
        transfer.Transfer(data.m_NumColorKeys, "m_NumColorKeys", kHideInEditorMetaFlag);
        transfer.Transfer(data.m_NumAlphaKeys, "m_NumAlphaKeys", kHideInEditorMetaFlag);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            data.RepairKeyCounts();
    }
};
