/*
 * Wraps object creation, activation, parenting and destruction for the kit's builders, and keeps
 * the undo label and flag as static state shared by all callers. BeginGroup sets both; EndGroup
 * resets the label alone, so the flag stays as it was.
 */
#include "Kits/Sk2d/Sk2dUtil.h"

void sk2dUtil::BeginGroup(ScriptString* name)
{
    s_UndoEnabled = true;
    s_Label = name;
}

void sk2dUtil::EndGroup()
{
    s_Label = Sk2d::Text("");
}

void sk2dUtil::DestroyImmediate(RevazErevav::Object* obj)
{
    // The object's own conversion to bool decides, not a bare pointer test.
    if (RevazErevav::Object::op_Implicit(obj))
        RevazErevav::Object::DestroyImmediate(obj);
}

RevazErevav::GameObject* sk2dUtil::CreateGameObject(ScriptString* name)
{
    return ScriptNew<RevazErevav::GameObject>(name);
}

RevazErevav::Mesh* sk2dUtil::CreateMesh()
{
    return ScriptNew<RevazErevav::Mesh>();
}

void sk2dUtil::SetActive(RevazErevav::GameObject* go, bool active)
{
    // A missing game object raises here, before the flags are compared.
    if (Sk2d::Required(go)->get_activeSelf() != active)
        go->SetActive(active);
}

void sk2dUtil::SetTransformParent(RevazErevav::Transform* t, RevazErevav::Transform* parent)
{
    Sk2d::Required(t)->set_parent(parent);
}

SCRIPT_MEMBERS(sk2dUtil)
{
    SCRIPT_STATIC_FIELD(s_Label).Private();
    SCRIPT_STATIC_FIELD(s_UndoEnabled).Private();
    SCRIPT_METHOD(get_UndoEnabled);
    SCRIPT_METHOD(set_UndoEnabled);
    SCRIPT_METHOD(BeginGroup);
    SCRIPT_METHOD(EndGroup);
    SCRIPT_METHOD(DestroyImmediate);
    SCRIPT_METHOD(CreateGameObject);
    SCRIPT_METHOD(CreateMesh);
    SCRIPT_METHOD(SetActive);
    SCRIPT_METHOD(SetTransformParent);
}

SCRIPT_MEMBERS(sk2dEditorSpriteDataUnloader)
{
}
