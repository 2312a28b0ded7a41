// Small shared utilities of the framework: component lookups that also find components by
// interface type, hierarchy paths, layers and transforms, file operations and the device's
// hardware address.
#pragma once

#include <string>
#include <string_view>

#include "Game/Framework/FrameworkCasts.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/WWW.h"

class CvUtils : public ScriptObject
{
    SCRIPT_CLASS(CvUtils, ScriptObject, kGameAssemblyName, "", "CvUtils")
public:
    // The lookups take the class or interface as a script class; "is a T" is the runtime's
    // instance test, interfaces included. Typed forms below.
    static RevazErevav::Component* GetComponent(RevazErevav::Component* c, const ScriptClass* type);
    static RevazErevav::Component* GetComponent(RevazErevav::GameObject* g, const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* GetComponents(RevazErevav::Component* c, const ScriptClass* type);
    static RevazErevav::Component* GetAncestor(RevazErevav::Transform* t, const ScriptClass* type);
    static RevazErevav::Component* GetComponentInDirectChildren(RevazErevav::Transform* t, const ScriptClass* type);
    static RevazErevav::Component* GetComponentInChildren(RevazErevav::Transform* t, const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* GetComponentsInChildren(RevazErevav::Transform* t,
                                                                          const ScriptClass* type);
    static void GetComponentsInChildren(RevazErevav::Transform* t, const ScriptClass* type,
                                        System::Collections::Generic::List<RevazErevav::Component*>* list);
    static RevazErevav::Component* FindObjectOfType(const ScriptClass* type);
    static ScriptArrayOf<RevazErevav::Component*>* FindObjectsOfType(const ScriptClass* type);

    template <class T>
    static T* GetComponent(RevazErevav::Component* c)
    {
        return FrameworkViewAs<T>(GetComponent(c, ScriptClassOf<T>()));
    }
    template <class T>
    static T* GetComponent(RevazErevav::GameObject* g)
    {
        return FrameworkViewAs<T>(GetComponent(g, ScriptClassOf<T>()));
    }
    template <class T>
    static T* FindObjectOfType()
    {
        return FrameworkViewAs<T>(FindObjectOfType(ScriptClassOf<T>()));
    }

    static ScriptString* FullNameFrom(RevazErevav::Transform* t, RevazErevav::Transform* root);
    static ScriptString* FullName(RevazErevav::Transform* t) { return FullNameFrom(t, nullptr); }
    static ScriptString* FullName(RevazErevav::Component* c);
    static ScriptString* FullName(RevazErevav::GameObject* g);
    static void SetLayerRecursively(RevazErevav::GameObject* g, int32_t layer, bool includeInactive);
    static void CopyTransform(RevazErevav::Transform* from, RevazErevav::Transform* to);

    // "file://" and the file's full path, with "%", "?", "#" and blanks percent-encoded so the
    // address names that very file.
    static ScriptString* FileToUrl(ScriptString* file);
    // A new download of that address: the file's bytes, read as any web request's.
    static RevazErevav::WWW* FileToWWW(ScriptString* file);
    // Writes the bytes to a temporary file beside it, then renames it over the file, so a
    // crash never leaves a cut file. False with a logged error when it cannot.
    static bool WriteBinary(ScriptString* file, ScriptArrayOf<uint8_t>* bytes);
    // The same for C++ callers; the error names `writer`: "<writer> could not write '<path>'".
    static bool ReplaceFile(const std::string& file, std::string_view bytes, const std::string& writer);
    static bool NotEmpty(ScriptString*& text);
    // The first hardware address of the interfaces, in upper-case hex without separators,
    // that is not empty and does not begin with "0000"; null when none.
    static ScriptString* GetMacAddress();
};
