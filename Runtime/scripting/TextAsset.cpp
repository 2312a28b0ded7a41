/*
 * Holds a text asset's contents and path and serializes both after the base class's data.
 */
#include "Runtime/scripting/TextAsset.h"

#include "Runtime/serialize/TransferFunctions.h"

void TextAsset::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

bool TextAsset::SetScript(const std::string& script, bool)
{
    m_Script = script;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Allocated once and never freed, so the returned reference stays valid even while statics are
    // destroyed at exit.
    static const std::string* const kNoScriptClassName = new std::string;
    return *kNoScriptClassName;
}

// Each string aligns the stream after its bytes.
template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    // The contents go before the path, the reverse of the declaration order; swapping these lines
    // changes the stream layout.
    transfer.Transfer(m_Script, "m_Script", kHideInEditorMetaFlag);
    transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMetaFlag);
}

IMPLEMENT_OBJECT_SERIALIZE(TextAsset)
