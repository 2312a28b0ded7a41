#include "Game/Framework/CvUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <limits>
#include <linux/if_packet.h>
#include <net/if.h>
#include <string>
#include <string_view>
#include <sys/socket.h>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/UI/UIUtils.h"
#include "ScriptEngine/Gizmos.h"
#include "ScriptEngine/WWW.h"

using RevazErevav::Component;
using RevazErevav::GameObject;
using RevazErevav::Transform;

namespace
{
ScriptArrayOf<Component*>* ComponentArrayOf(const ScriptVector<Component*>& components)
{
    ScriptArrayOf<Component*>* array = ScriptNewArray<Component*>(static_cast<int32_t>(components.size()));
    for (size_t i = 0; i < components.size(); ++i)
        (*array)[static_cast<int32_t>(i)] = components[i];
    return array;
}

void AppendMatchingComponents(Component* c, const ScriptClass* type, ScriptVector<Component*>& found)
{
    if (c == nullptr)
        return;
    Transform* transform = ScriptViewAs<Transform>(c);
    Component* holder = transform != nullptr ? transform : c->get_transform();
    ScriptArrayOf<Component*>* components = holder->GetComponents(ScriptSystemTypeOf<Component>());
    for (int32_t i = 0; i < components->GetLength(); ++i)
        if (ScriptRuntime::ObjectIsInstanceOf((*components)[i], type))
            found.push_back((*components)[i]);
}

void CollectComponentsInChildren(Transform* t, const ScriptClass* type, ScriptVector<Component*>& found)
{
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = t->GetChild(i);
        AppendMatchingComponents(child, type, found);
        CollectComponentsInChildren(child, type, found);
    }
}

// Characters an address would read as its own syntax instead of as part of the path.
std::string PercentEncodePath(const std::string& path)
{
    std::string encoded;
    for (char c : path)
    {
        if (c == '%' || c == '?' || c == '#' || std::isspace(static_cast<unsigned char>(c)))
        {
            char escape[4];
            std::snprintf(escape, sizeof(escape), "%%%02X", static_cast<unsigned char>(c));
            encoded += escape;
        }
        else
            encoded += c;
    }
    return encoded;
}

std::string FullPathOf(const std::string& file)
{
    return std::filesystem::absolute(std::filesystem::path(file)).lexically_normal().string();
}
}

Component* CvUtils::GetComponent(Component* c, const ScriptClass* type)
{
    if (c == nullptr)
        return nullptr;
    Transform* transform = ScriptViewAs<Transform>(c);
    Component* holder = transform != nullptr ? transform : c->get_transform();
    ScriptArrayOf<Component*>* components = holder->GetComponents(ScriptSystemTypeOf<Component>());
    for (int32_t i = 0; i < components->GetLength(); ++i)
        if (ScriptRuntime::ObjectIsInstanceOf((*components)[i], type))
            return (*components)[i];
    return nullptr;
}

Component* CvUtils::GetComponent(GameObject* g, const ScriptClass* type)
{
    return g != nullptr ? GetComponent(g->get_transform(), type) : nullptr;
}

ScriptArrayOf<Component*>* CvUtils::GetComponents(Component* c, const ScriptClass* type)
{
    ScriptVector<Component*> found;
    AppendMatchingComponents(c, type, found);
    return ComponentArrayOf(found);
}

Component* CvUtils::GetAncestor(Transform* t, const ScriptClass* type)
{
    Transform* parent = t->get_parent();
    if (parent == nullptr)
        return nullptr;
    if (Component* found = GetComponent(parent, type))
        return found;
    return GetAncestor(parent, type);
}

Component* CvUtils::GetComponentInDirectChildren(Transform* t, const ScriptClass* type)
{
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (Component* found = GetComponent(t->GetChild(i), type))
            return found;
    return nullptr;
}

Component* CvUtils::GetComponentInChildren(Transform* t, const ScriptClass* type)
{
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = t->GetChild(i);
        if (Component* found = GetComponent(child, type))
            return found;
        if (Component* found = GetComponentInChildren(child, type))
            return found;
    }
    return nullptr;
}

ScriptArrayOf<Component*>* CvUtils::GetComponentsInChildren(Transform* t, const ScriptClass* type)
{
    ScriptVector<Component*> found;
    CollectComponentsInChildren(t, type, found);
    return ComponentArrayOf(found);
}

void CvUtils::GetComponentsInChildren(Transform* t, const ScriptClass* type,
                                      System::Collections::Generic::List<Component*>* list)
{
    ScriptVector<Component*> found;
    CollectComponentsInChildren(t, type, found);
    for (Component* component : found)
        list->Add(component);
}

Component* CvUtils::FindObjectOfType(const ScriptClass* type)
{
    ScriptArrayOf<RevazErevav::Object*>* all = RevazErevav::Object::FindObjectsOfType(ScriptSystemTypeOf<Component>());
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (ScriptRuntime::ObjectIsInstanceOf((*all)[i], type))
            return static_cast<Component*>((*all)[i]);
    return nullptr;
}

ScriptArrayOf<Component*>* CvUtils::FindObjectsOfType(const ScriptClass* type)
{
    ScriptArrayOf<RevazErevav::Object*>* all = RevazErevav::Object::FindObjectsOfType(ScriptSystemTypeOf<Component>());
    ScriptVector<Component*> found;
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (ScriptRuntime::ObjectIsInstanceOf((*all)[i], type))
            found.push_back(static_cast<Component*>((*all)[i]));
    return ComponentArrayOf(found);
}

ScriptString* CvUtils::FullNameFrom(Transform* t, Transform* root)
{
    if (RevazErevav::Object::op_Equality(t, root))
        return Framework::Text("");
    std::string name = Framework::Utf8(t->get_name());
    for (Transform* ancestor = t->get_parent();
         ancestor != nullptr && (root == nullptr || RevazErevav::Object::op_Inequality(ancestor, root));
         ancestor = ancestor->get_parent())
        name = Framework::Utf8(ancestor->get_name()) + "/" + name;
    return Framework::Text(name);
}

ScriptString* CvUtils::FullName(Component* c)
{
    return FullName(c->get_transform());
}

ScriptString* CvUtils::FullName(GameObject* g)
{
    return FullName(g->get_transform());
}

void CvUtils::SetLayerRecursively(GameObject* g, int32_t layer, bool includeInactive)
{
    g->set_layer(layer);
    ScriptArrayOf<Component*>* own = g->GetComponents(ScriptSystemTypeOf<Transform>());
    for (int32_t i = 0; i < own->GetLength(); ++i)
        (*own)[i]->get_gameObject()->set_layer(layer);
    ScriptArrayOf<Component*>* all = g->GetComponentsInChildren(ScriptSystemTypeOf<Transform>(), includeInactive);
    for (int32_t i = 0; i < all->GetLength(); ++i)
        (*all)[i]->get_gameObject()->set_layer(layer);
}

void CvUtils::CopyTransform(Transform* from, Transform* to)
{
    to->set_position(from->get_position());
    to->set_localScale(from->get_localScale());
    to->set_rotation(from->get_rotation());
}

ScriptString* CvUtils::FileToUrl(ScriptString* file)
{
    return Framework::Text("file://" + PercentEncodePath(FullPathOf(Framework::Utf8(file))));
}

RevazErevav::WWW* CvUtils::FileToWWW(ScriptString* file)
{
    return ScriptNew<RevazErevav::WWW>(FileToUrl(file));
}

bool CvUtils::WriteBinary(ScriptString* file, ScriptArrayOf<uint8_t>* bytes)
{
    const char* data = bytes != nullptr && bytes->GetLength() > 0 ? reinterpret_cast<const char*>(&(*bytes)[0]) : "";
    const size_t size = bytes != nullptr ? static_cast<size_t>(bytes->GetLength()) : 0;
    return ReplaceFile(Framework::Utf8(file), std::string_view(data, size), "CvUtils::WriteBinary");
}

bool CvUtils::ReplaceFile(const std::string& file, std::string_view bytes, const std::string& writer)
{
    const std::string path = FullPathOf(file);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Framework::LogError(writer + " could not write '" + path + "'");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        Framework::LogError(writer + " could not replace '" + path + "'");
        return false;
    }
    return true;
}

bool CvUtils::NotEmpty(ScriptString*& text)
{
    if (text == nullptr)
        return false;
    const int32_t length = ScriptRuntime::StringLength(text);
    const char16_t* chars = ScriptRuntime::StringChars(text);
    auto blank = [](char16_t c) {
        return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
               c == 0x3000;
    };
    int32_t begin = 0;
    int32_t end = length;
    while (begin < end && blank(chars[begin]))
        ++begin;
    while (end > begin && blank(chars[end - 1]))
        --end;
    if (begin != 0 || end != length)
        text = ScriptRuntime::StringNewUTF16(chars + begin, end - begin);
    return end > begin;
}

ScriptString* CvUtils::GetMacAddress()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return nullptr;
    std::string found;
    for (ifaddrs* entry = interfaces; entry != nullptr && found.empty(); entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        std::string hex;
        for (int i = 0; i < link->sll_halen; ++i)
        {
            char pair[3];
            std::snprintf(pair, sizeof(pair), "%02X", link->sll_addr[i]);
            hex += pair;
        }
        if (!hex.empty() && hex.rfind("0000", 0) != 0)
            found = hex;
    }
    freeifaddrs(interfaces);
    return found.empty() ? nullptr : Framework::Text(found);
}

SCRIPT_MEMBERS(CvUtils)
{
}
