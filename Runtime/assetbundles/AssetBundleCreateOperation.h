// The engine operation behind a script AssetBundleCreateRequest: done once the bundle it makes
// is set, and whether that bundle is to be checked against the build.
#pragma once

#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/AssetBundle.h"
#include "Runtime/serialize/AsyncOperation.h"

class AssetBundleCreateOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }

    void SetAssetBundle(AssetBundle* bundle)
    {
        m_AssetBundle = bundle;
        m_Done = true;
    }
    // Id 0 until the bundle is made.
    PPtr<AssetBundle> GetAssetBundle() const { return m_AssetBundle; }
    bool GetCompatibilityChecks() const { return m_CompatibilityChecks; }
    void DisableCompatibilityChecks() { m_CompatibilityChecks = false; }

private:
    PPtr<AssetBundle> m_AssetBundle;
    bool m_CompatibilityChecks = true;
    bool m_Done = false;
};
