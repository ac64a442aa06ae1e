#pragma once
// The long-lived holder of the analytics service. Until the service's dependency check has
// answered "available" and the holder has configured the service, every event waits in one
// static list (which exists before any holder, so events of the first moments of a run wait
// too); the list is then replayed oldest first, and from then on events go straight out. A
// failed check leaves every event of the run waiting. Waiting events die with the process.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "services/analytics/AnalyticsService.h"

class FirebaseSington : public engine::MonoBehaviour {
    PR_TYPE(FirebaseSington, engine::MonoBehaviour)
public:
    // One event's send to the service.
    using SendAction = std::function<void()>;

    // The holder; when there is none, a new object "FirebaseSington" carrying it, kept across
    // scene changes.
    static FirebaseSington* Sington();
    // The holder when there is a live one, else nullptr (never creates one).
    static FirebaseSington* Current();
    // Runs `action` at once when the holder has configured the service, else appends it to the
    // wait list with "FirebaseSington.CheckLogEventAction: add waitAction. nowCount:(n). time:(t)".
    static void CheckLogEventAction(SendAction action);
    // Logs "FirebaseSington.InvokeWaitLogActions: waitActionCount:(n), time:(t)", then runs the
    // waiting actions oldest first (actions added meanwhile go straight out).
    void InvokeWaitLogActions();

    static size_t waitCount() { return m_waitLogActionList.size(); }
    // Drops every waiting action (tests; a run never does).
    static void DiscardWaitList() { m_waitLogActionList.clear(); }

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void Start() override;
    void Update() override;

private:
    void StartDependencyCheck();
    void OnDependencyStatus(DependencyStatus status);
    void ConfigureService();

    static inline engine::Single<FirebaseSington> _sington;
    static inline std::vector<SendAction> m_waitLogActionList;
    bool checkStarted_ = false;
};
