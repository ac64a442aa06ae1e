#pragma once
// The game's mode holder: the current mode (kept by the ModeInfo rules it derives from) and the
// mode table with its fuel figures, on the long-lived object "ModeInfoSington". `app/` installs it
// with ModeInfo::Register, so every ModeInfo::GetSington() caller reaches it.
//
// The table is loaded on first use: "Privite/ModeData", seeded once from "ModeData_Init" on the
// very first run ("FirstEnterGame_ModeData"), then the player's saved values laid over it. Every
// change is saved under "ModeData_<mode>_<field>" ("ModeData_FreeMode1_unlock") and
// "ModeData_commonOil_<field>": unlocks, the entered mark and poses at once, fuel at most once a
// second while it changes and at every scene change and at quit, so no frame writes the store
// while a ride burns fuel.
#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "framework/ports/ModeInfo.h"
#include "meta/modes/ModeData.h"

class ModeInfoHolder : public engine::MonoBehaviour, public ModeInfo {
    PR_TYPE(ModeInfoHolder, engine::MonoBehaviour)
public:
    static constexpr const char* kObjectName = "ModeInfoSington";
    static constexpr const char* kTablePath = "Privite/ModeData";
    static constexpr const char* kSeedPath = "ModeData_Init";
    static constexpr const char* kFirstEnterKey = "FirstEnterGame_ModeData";
    // Read by the level map: a free ride has been entered at least once.
    static constexpr const char* kHaveEnteredFreeModeKey = "HaveEnteredFreeMode";
    // Fuel keys are written at most this often while the fuel changes (real seconds).
    static constexpr double kFuelSaveInterval = 1.0;

    // The live holder, or a new one on a new survivor object "ModeInfoSington".
    static ModeInfoHolder* GetSington();
    // The live holder or nullptr; never creates one.
    static ModeInfoHolder* Existing();

    // The mode table, loaded on first use.
    ModeData& modeDatas();
    bool tableLoaded() const { return table_.has_value(); }

    ModeItem* GetModeData(ModeTypes mode) override;
    void SetModeUnlock(ModeTypes mode, bool unlock) override;
    void SetHaveEnteredFreeMode(ModeTypes mode, bool entered) override;
    bool PlayerFreeModesUnlocked() override;
    void MarkPlayerFreeModesUnlocked() override;

    // The current mode's row (nullptr without one) / every row of the current mode replaced by
    // `row` (saved).
    ModeItem* nowModeData();
    void set_nowModeData(const ModeItem& row);
    // The current mode's fuel: the shared tank when its row uses it, else the row's own.
    OilData* GetOilData();
    int NowStarNumber() const { return 0; }
    void StoreCarPosition(const engine::Vector3& position, const engine::Vector3& angle);
    engine::Vector3 oldCarPosition();
    engine::Vector3 oldCarAngle();

    // Writes every fuel figure that changed since it was last written (scene changes, quit).
    void SaveOil();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadTable();
    void ApplySavedValues();
    void SaveRow(const ModeItem& row);
    static std::string RowKey(ModeTypes mode, const char* field);
    // The fuel saved last, per tank (the shared one first, then one per row).
    std::vector<OilData*> Tanks();
    std::vector<std::string> TankPrefixes() const;
    void WriteAllOil();
    void WriteTank(const std::string& prefix, const OilData& now, OilData& saved, bool all);

    std::optional<ModeData> table_;
    std::vector<OilData> savedOil_;
    double lastOilSave_ = -1e9;
};
