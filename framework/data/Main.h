#pragma once
// The long-lived access object of the record store: the player record, level records and the
// level-progress helpers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "framework/data/GDELevelDataData.h"
#include "framework/data/GDEUserDataData.h"

class Main : public engine::MonoBehaviour {
    PR_TYPE(Main, engine::MonoBehaviour)
public:
    // The single Main; made (as "Main", surviving scene changes) on first use or after it was
    // destroyed.
    static Main* Sington();

    void Awake() override;
    void OnDestroy() override;

    // The shared "UserData" record, looked up again only while the cache is empty or keyless.
    std::shared_ptr<GDEUserDataData> GetUserData();
    // A fresh "level<n>" record; on a miss the empty-key record (never null).
    std::shared_ptr<GDELevelDataData> GetNowLevelData(int levelIndex);
    static std::string GetLevelDataKey(int levelIndex);
    std::vector<std::string> GetKeysBySchema(const std::string& schemaName);
    std::shared_ptr<GDELevelDataData> GetNextLevelData();
    bool IsLastLevel();
    void SetNextLevelUnlock();
    bool CanShowSkipLevelButton();

private:
    std::shared_ptr<GDEUserDataData> userData_;
    static engine::Single<Main> sington_;
};
