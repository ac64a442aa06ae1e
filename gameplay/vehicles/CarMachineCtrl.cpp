#include "gameplay/vehicles/CarMachineCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

PR_REGISTER(CarMachineCtrl) {}

void CarMachineCtrl::Awake() { CreatePanel(); }

void CarMachineCtrl::CreatePanel() {
    auto t = Resources::Load<Template>(kPanelTemplate);
    GameObject* made = t ? Instantiate(t) : nullptr;
    if (!made) {
        Log::Error(std::string("The car panel \"") + kPanelTemplate + "\" could not be made; driving by keyboard only", this);
        return;
    }
    panel = made;
    ui = made->GetComponentInChildren<TruckUi>(true);
    if (!ui) Log::Warning(std::string("The car panel \"") + kPanelTemplate + "\" has no TruckUi", made);
    DriveCarChange* change = DriveCarChange::single();
    change->CarUserUI.emplace_back(made);
    if (ui && ui->biao) change->instrument = ui->biao.get();
}

void CarMachineCtrl::OnDestroy() {
    // A panel without its car would keep writing the axes for nobody.
    if (GameObject* p = panel.get()) Destroy(p);
}
