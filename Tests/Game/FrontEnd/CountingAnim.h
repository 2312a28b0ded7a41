// A front-end animation of the tests: it counts the clips it is asked to play (and its stops).
#pragma once

#include <string>
#include <vector>

#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"

namespace FrontEndTests
{
// A loading animation that counts what it is asked to play.
class CountingAnim : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(CountingAnim, Corvane::Speck::CvStubAnim, kGameAssemblyName, "FrontEndTests", "CountingAnim")
public:
    void Play(ScriptString* clipName) override
    {
        s_Played.push_back(Framework::Utf8(clipName));
        CvStubAnim::Play(clipName);
    }
    void Stop() override
    {
        s_Played.push_back("stop");
        CvStubAnim::Stop();
    }
    static inline std::vector<std::string> s_Played;
};
}

