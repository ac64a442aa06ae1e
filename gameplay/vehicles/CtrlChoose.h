#pragma once
// The settings panel's choice of control layout: one check mark per layout; choosing stores the
// layout under "CtrlType" for the car panels to apply.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class CtrlChoose : public engine::MonoBehaviour {
    PR_TYPE(CtrlChoose, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::GameObject>> yess;  // check marks, one per layout
    int nowChoose = 0;

    // Choose layout 0, 1 or 2: stored under "CtrlType" and the marks refreshed.
    void Choose1() { Choose(0); }
    void Choose2() { Choose(1); }
    void Choose3() { Choose(2); }

    // Every mark off, then the mark of nowChoose on.
    void Refresh();

    void Awake() override;

private:
    void Choose(int id);
};
