#include "Game/DoodadBase/Doodad.h"

#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/DoodadHistoryData.h"
#include "Game/Progress/HistoryService.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SaveService.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
DoodadParameters* DoodadParameterMap::Find(const ScriptClass* type) const
{
    for (const Entry& entry : m_Entries)
        if (entry.type == type)
            return entry.parameter;
    return nullptr;
}

void DoodadParameters::LoadParameterDictionary(ScriptArrayOf<DoodadParameters*>* allParameters,
                                               DoodadParameterMap* dictionaryToLoad)
{
    dictionaryToLoad->m_Entries.clear();
    if (allParameters == nullptr)
        return;
    for (DoodadParameters* parameter : *allParameters)
    {
        if (parameter == nullptr || !Framework::IsAlive(parameter))
            continue;
        const ScriptClass* type = parameter->GetScriptClass();
        if (dictionaryToLoad->Find(type) == nullptr)
            dictionaryToLoad->m_Entries.push_back(DoodadParameterMap::Entry{type, parameter});
    }
}

namespace
{
void WarnNotCombining()
{
    Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "Not combining types because something is null");
}

template <class T>
T* CopyUnder(T* prefab, RevazErevav::Transform* parent)
{
    auto* copy = static_cast<T*>(
        RevazErevav::Object::Instantiate(prefab, parent->get_position(), parent->get_rotation()));
    return copy;
}

void HangUnder(RevazErevav::Component* copy, RevazErevav::Transform* parent)
{
    copy->get_transform()->SetParent(parent, true);
    copy->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

ScriptArrayOf<System::Type*>* DoodadParameters::CombineTypes(ScriptArrayOf<System::Type*>* typeArray,
                                                             System::Type* typeToAdd)
{
    if (typeArray == nullptr || typeToAdd == nullptr)
    {
        WarnNotCombining();
        return typeArray;
    }
    const int32_t count = typeArray->GetLength();
    auto* combined = ScriptNewArray<System::Type*>(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*combined)[i] = (*typeArray)[i];
    (*combined)[count] = typeToAdd;
    return combined;
}

ScriptArrayOf<System::Type*>* DoodadParameters::CombineTypes(ScriptArrayOf<System::Type*>* typeArrayA,
                                                             ScriptArrayOf<System::Type*>* typeArrayB)
{
    if (typeArrayA == nullptr || typeArrayB == nullptr)
    {
        WarnNotCombining();
        return typeArrayA != nullptr ? typeArrayA : typeArrayB;
    }
    const int32_t a = typeArrayA->GetLength();
    const int32_t b = typeArrayB->GetLength();
    auto* combined = ScriptNewArray<System::Type*>(a + b);
    for (int32_t i = 0; i < a; ++i)
        (*combined)[i] = (*typeArrayA)[i];
    for (int32_t i = 0; i < b; ++i)
        (*combined)[a + i] = (*typeArrayB)[i];
    return combined;
}

ScriptArrayOf<System::Type*>* Doodad::get_doodadParameterTypes()
{
    return ScriptNewArray<System::Type*>(0);
}

Anim* Doodad::InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab) || !Framework::IsAlive(parent))
        return nullptr;
    auto* copy = FrameworkViewAs<CvAnim>(CopyUnder<RevazErevav::Object>(animPrefab, parent));
    if (copy == nullptr)
        return nullptr;
    HangUnder(copy, parent);
    return copy;
}

RevazErevav::GameObject* Doodad::InstantiateObject(RevazErevav::GameObject* prefab, RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(prefab) || !Framework::IsAlive(parent))
        return nullptr;
    auto* copy = CopyUnder<RevazErevav::GameObject>(prefab, parent);
    if (copy == nullptr)
        return nullptr;
    HangUnder(copy->get_transform(), parent);
    return copy;
}

ZiruvoZedez::BoneAnimation* Doodad::InstantiateAnim(ZiruvoZedez::BoneAnimation* animPrefab,
                                                    RevazErevav::Transform* parent)
{
    if (!Framework::IsAlive(animPrefab) || !Framework::IsAlive(parent))
        return nullptr;
    auto* copy = FrameworkViewAs<ZiruvoZedez::BoneAnimation>(CopyUnder<RevazErevav::Object>(animPrefab, parent));
    if (copy == nullptr)
        return nullptr;
    HangUnder(copy, parent);
    return copy;
}

void Doodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    if (m_doodadParameters == nullptr)
        m_doodadParameters = ScriptNew<DoodadParameterMap>();
    DoodadParameters::LoadParameterDictionary(doodadParams, m_doodadParameters);
}

RevazErevav::Vector2 Doodad::get_position()
{
    const RevazErevav::Vector3 world = get_transform()->get_position();
    return RevazErevav::Vector2(world.x, world.y);
}

ScriptString* Doodad::get_id()
{
    const RevazErevav::Vector2 at = get_position();
    return Framework::Text(Framework::Utf8(get_gameObject()->get_name()) + "(" + ScriptRuntime::FormatFloat(at.x, "F1") +
                           ", " + ScriptRuntime::FormatFloat(at.y, "F1") + ")");
}

InventoryService* Doodad::get_inventory()
{
    return InventoryService::Find();
}

HistoryService* Doodad::get_history()
{
    return HistoryService::Find();
}

DoodadHistoryData* Doodad::get_doodadHistory()
{
    SaveService* save = SaveService::Find();
    return save != nullptr ? save->get_doodadHistory() : nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameterMap)
{
    SCRIPT_METHOD(get_Count);
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadParameters)
{
    using Types = ScriptArrayOf<System::Type*>*;
    builder.Method<static_cast<Types (*)(Types, System::Type*)>(&Corvane::Speck::DoodadParameters::CombineTypes)>("CombineTypes");
    builder.Method<static_cast<Types (*)(Types, Types)>(&Corvane::Speck::DoodadParameters::CombineTypes)>("CombineTypes");
}

SCRIPT_MEMBERS(Corvane::Speck::IDoodad)
{
}

SCRIPT_MEMBERS(Corvane::Speck::Doodad)
{
    builder.Interface<Corvane::Speck::IDoodad>();
    SCRIPT_FIELD(m_doodadParameters).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(get_supportsPooling);
    SCRIPT_METHOD(DrawGizmos);
    SCRIPT_METHOD(get_doodadParameterTypes);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(DoUpdate);
    SCRIPT_METHOD(get_doodadParameters);
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_inventory);
    SCRIPT_METHOD(get_history);
    SCRIPT_METHOD(get_doodadHistory);
}
