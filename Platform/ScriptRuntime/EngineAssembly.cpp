// Members of the engine assembly's classes that the scripting bridge looks up.
#include "Platform/ScriptRuntime/EngineAssembly.h"

#include <cstddef>

namespace RevazErevav
{
static_assert(offsetof(RuntimeReferenceData, instanceID) == 0 && offsetof(RuntimeReferenceData, cachedPtr) == 8,
              "instance id, then the cached pointer");

SCRIPT_MEMBERS(RuntimeReferenceData)
{
    SCRIPT_FIELD(instanceID);
    SCRIPT_FIELD(cachedPtr);
}

SCRIPT_MEMBERS(Object)
{
    SCRIPT_FIELD(m_DarevRuntimeReferenceData).Private();
}

SCRIPT_MEMBERS(Component) {}
SCRIPT_MEMBERS(Behaviour) {}
SCRIPT_MEMBERS(ScriptBehaviour) {}
SCRIPT_MEMBERS(ScriptableObject) {}
SCRIPT_MEMBERS(GameObject) {}
SCRIPT_MEMBERS(Transform) {}
SCRIPT_MEMBERS(DarevException) {}
SCRIPT_MEMBERS(SerializeField) {}
SCRIPT_MEMBERS(SerializePrivateVariables) {}
SCRIPT_MEMBERS(HideInInspector) {}

SCRIPT_MEMBERS(FormerlySerializedAsAttribute)
{
    SCRIPT_FIELD(m_oldName).Private();
}

SCRIPT_MEMBERS(ISerializationCallbackReceiver)
{
    builder.AbstractMethod<void()>("OnBeforeSerialize");
    builder.AbstractMethod<void()>("OnAfterDeserialize");
}

SCRIPT_MEMBERS(Vector2)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
}

SCRIPT_MEMBERS(Vector3)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
}

SCRIPT_MEMBERS(Vector4)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}

SCRIPT_MEMBERS(Quaternion)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}

SCRIPT_MEMBERS(Rect)
{
    SCRIPT_FIELD(m_XMin).Private();
    SCRIPT_FIELD(m_YMin).Private();
    SCRIPT_FIELD(m_Width).Private();
    SCRIPT_FIELD(m_Height).Private();
}

SCRIPT_MEMBERS(Matrix4x4)
{
    SCRIPT_FIELD(m00);
    SCRIPT_FIELD(m10);
    SCRIPT_FIELD(m20);
    SCRIPT_FIELD(m30);
    SCRIPT_FIELD(m01);
    SCRIPT_FIELD(m11);
    SCRIPT_FIELD(m21);
    SCRIPT_FIELD(m31);
    SCRIPT_FIELD(m02);
    SCRIPT_FIELD(m12);
    SCRIPT_FIELD(m22);
    SCRIPT_FIELD(m32);
    SCRIPT_FIELD(m03);
    SCRIPT_FIELD(m13);
    SCRIPT_FIELD(m23);
    SCRIPT_FIELD(m33);
}

SCRIPT_MEMBERS(Bounds)
{
    SCRIPT_FIELD(m_Center).Private();
    SCRIPT_FIELD(m_Extents).Private();
}

SCRIPT_MEMBERS(Color)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(Color32)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(LayerMask)
{
    SCRIPT_FIELD(m_Mask).Private();
}
}
