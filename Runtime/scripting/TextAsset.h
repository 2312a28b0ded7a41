// TextAsset (class 49): an asset holding one block of text or raw bytes (the game's data files)
// and the path it was made from. The base of the script description class, which overrides the
// script-class-name operation.
#pragma once

#include <string>

#include "Runtime/core/objects/NamedObject.h"

class TextAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TextAsset(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static void RegisterClassCallbacks();

    // Operations added after Object's, in slot order. Setting the contents always succeeds;
    // the flag is for derived classes.
    virtual bool SetScript(const std::string& script, bool flag);
    virtual bool SetScript(const std::string& script) { return SetScript(script, false); }
    // The script class the asset names: none for plain text.
    virtual const std::string& GetScriptClassName() const;

    // Text or bytes with an explicit length (zero bytes included).
    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

private:
    std::string m_PathName;
    std::string m_Script;
};
