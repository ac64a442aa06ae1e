#pragma once
// A headless world with physics for the stunt pieces: memory-only preferences over the generated
// records, the recording audio backend with the stunt sounds, a detector whose stunts a test sets,
// the stunt text list, and a car body with two tagged colliders (as the generated cars have).
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/world/StuntDetector.h"
#include "gameplay/world/StuntInfoShow.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"
#include "tests/support/SoundGroupLog.h"

class StuntFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
        engine::PhysicsSystem::Install(engine::Engine::Get());
        testsupport::SoundGroupLog::Install({"Cheer", "Explo_Small", "Eat_Start", "Smash_Wood", "Clank"});
    }
    void TearDown() override {
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }

    struct Stunt {
        std::string event, name;
        int need, score;
    };
    // A detector holding only the given stunts.
    StuntDetector* MakeDetector(const std::vector<Stunt>& stunts) {
        auto* d = engine::GameObject::Create("StuntDetector")->AddComponent<StuntDetector>();
        d->infos.clear();
        for (const Stunt& s : stunts) {
            StuntInfo info;
            info.stuntName = s.event;
            info.stuntNameEn = s.name;
            info.needTrigger = s.need;
            info.score = s.score;
            d->infos.push_back(info);
        }
        return d;
    }
    // The stunt text list on a canvas, with its hidden line template.
    StuntInfoShow* MakeShow() {
        using namespace engine;
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* listObj = GameObject::Create("StuntInfo");
        listObj->AddComponent<RectTransform>();
        listObj->transform()->SetParent(canvas->transform(), false);
        auto* model = GameObject::Create("SimpleText");
        model->AddComponent<RectTransform>();
        model->transform()->SetParent(listObj->transform(), false);
        model->transform()->set_localScale(Vector3(2, 2, 2));
        model->AddComponent<Text>();
        model->SetActive(false);
        auto* show = listObj->AddComponent<StuntInfoShow>();
        show->simpleText = model->GetComponent<Text>();
        return show;
    }
    static std::vector<std::string> Lines(StuntInfoShow* show) {
        std::vector<std::string> out;
        for (const StuntTextData& l : show->list) out.push_back(l.info ? l.info->text() : "<gone>");
        return out;
    }
    static int Played(const std::string& group) {
        int n = 0;
        for (const std::string& s : testsupport::SoundGroupLog::Played()) n += s == group;
        return n;
    }
    // A player's car body without wheels: a lower and an upper box, both tagged, under a root
    // tagged "Player" with a body that ignores gravity.
    static engine::GameObject* MakeCarBody(const engine::Vector3& at) {
        using namespace engine;
        auto* root = GameObject::Create("Car");
        root->set_tag("Player");
        root->transform()->set_position(at);
        auto* body = root->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_mass(1200);
        for (float y : {0.5f, 1.3f}) {
            auto* part = GameObject::Create(y < 1 ? "Lower" : "Upper");
            part->set_tag("Player");
            part->transform()->SetParent(root->transform(), false);
            part->transform()->set_localPosition(Vector3(0, y, 0));
            part->AddComponent<BoxCollider>()->set_size(Vector3(1.8f, 0.7f, 4.2f));
        }
        engine::Engine::Get().RunFrame();  // the body exists from here on
        return root;
    }
    // A static trigger box `size` across at `at`.
    static engine::GameObject* MakeTriggerBox(const std::string& name, const engine::Vector3& at,
                                              const engine::Vector3& size) {
        using namespace engine;
        auto* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size(size);
        return go;
    }
    // Moves a gravity-free body along +z at `speed` for `seconds`.
    void Glide(engine::GameObject* car, float speed, double seconds) {
        car->GetComponent<engine::Rigidbody>()->set_velocity(engine::Vector3(0, 0, speed));
        RunFor(seconds);
    }
};
