#pragma once
// The cross-promotion client as the game sees it: one long-lived object that knows the server's
// switches and the promoted games. This layer's client has no server: promotion is off, no game
// list ever loads, nothing of it is on screen, and every interstitial position is allowed
// (no switches have been explained).
//
// The promotion subsystem installs its manager as a subclass overriding the virtual operations;
// `app/` calls RegisterManagerType(&ItsManager::StaticType()) (its resource template
// "PromotSystemManagers", when present, carries that component itself).
#include "engine/core/MonoBehaviour.h"
#include "framework/ports/InterstitialAdPosition.h"

namespace PromotSystem {

class PromotSystemManagers : public engine::MonoBehaviour {
    PR_TYPE(PromotSystemManagers, engine::MonoBehaviour)
public:
    // The client: found among the loaded scenes' objects, else made from the resource template
    // "PromotSystemManagers" (a new object carrying the registered type when there is none),
    // named "PromotSystemManagers" and kept across scene changes. Never null.
    static PromotSystemManagers* Instance();
    // The live client or nullptr; never creates one.
    static PromotSystemManagers* UnSafeInstance();
    static void RegisterManagerType(const engine::TypeInfo* type);
    static const engine::TypeInfo& ManagerType();

    // The client's more-games window is on screen (false while there is no client).
    static bool InShowingPromotMoregames();
    // A house interstitial, plain or full-screen, is on screen (false while there is no client).
    static bool InShowingInterstitalTypePromotItem();

    // Whether the server allows an interstitial at `position`.
    virtual bool CheckAllowInterstitialAd(InterstitialAdPosition position) { return true; }
    // The server has promotion switched on.
    virtual bool enablePromot() const { return false; }
    // The promoted-game list has been loaded.
    virtual bool hasLoadPromotGameList() const { return false; }
    // Opens the tabbed more-games window (or the publisher's account page); true when shown.
    virtual bool OpenPromotMoreGames(bool isPublisher) { return false; }

    void Awake() final;
    void OnDestroy() final;
    bool WillBeDestroyed() const { return willDestroy_; }

protected:
    virtual bool IsMoregamesWindowShowing() const { return false; }
    virtual bool IsInterstitialTypeItemShowing() const { return false; }
    virtual void OnManagerAwake() {}
    virtual void OnManagerDestroy() {}

private:
    static engine::Handle<PromotSystemManagers> instance_;
    static const engine::TypeInfo* managerType_;
    bool willDestroy_ = false;
};

}  // namespace PromotSystem
