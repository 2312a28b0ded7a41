/*
 * Ties the two runners to one flag: the early runner's starting event sets `inFixedUpdate` and the
 * late runner's ending event clears it. The free functions turn those callbacks into calls on the
 * service, which is the callback's target.
 */
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/EarlyFixedUpdateRunner.h"
#include "Game/Time/LateFixedUpdateRunner.h"

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
namespace
{
void MarkRunning(const CvCallback& callback)
{
    static_cast<FixedUpdateService*>(callback.target)->MarkFixedUpdateAsRunning();
}

void MarkDone(const CvCallback& callback)
{
    static_cast<FixedUpdateService*>(callback.target)->MarkFixedUpdateAsDone();
}
}

void FixedUpdateService::Awake()
{
    instance = this;
    // Both runners are fetched before the subscriptions and before the forwarding methods can be
    // used; a missing one raises the null-reference error in Runner.
    m_earlyFixedUpdate = get_gameObject()->GetComponent<EarlyFixedUpdateRunner>();
    m_lateFixedUpdate = get_gameObject()->GetComponent<LateFixedUpdateRunner>();
    Runner(m_earlyFixedUpdate)->add_StartingFixedUpdate(CvCallback::Make(&MarkRunning, this));
    // The ending event follows the late handlers, so they still see `inFixedUpdate` as true.
    Runner(m_lateFixedUpdate)->add_EndingFixedUpdate(CvCallback::Make(&MarkDone, this));
    DontDestroyOnLoad(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::FixedUpdateService)
{
    SCRIPT_STATIC_FIELD(instance).Private();
    SCRIPT_FIELD(m_earlyFixedUpdate).Private().NotSerialized();
    SCRIPT_FIELD(m_lateFixedUpdate).Private().NotSerialized();
    SCRIPT_FIELD(inFixedUpdate).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_fixedFrameCount);
    SCRIPT_METHOD(get_inEarlyFixedUpdate);
    SCRIPT_METHOD(get_inLateFixedUpdate);
    SCRIPT_METHOD(get_inFixedUpdate);
    SCRIPT_METHOD(set_inFixedUpdate);
    SCRIPT_METHOD(MarkFixedUpdateAsRunning);
    SCRIPT_METHOD(MarkFixedUpdateAsDone);
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
}
