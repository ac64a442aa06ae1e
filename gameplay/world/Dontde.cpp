#include "gameplay/world/Dontde.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

PR_REGISTER(Dontde) { type.Method("sas", &Dontde::sas); }

void Dontde::Start() { DontDestroyOnLoad(gameObject()); }

// The list is taken once, so an object that will not go (or a tree under another) cannot keep the
// loop going.
void Dontde::sas() {
    std::vector<Handle<GameObject>> trees;
    for (Transform* t : FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name() == "Tree") trees.emplace_back(t->gameObject());
    for (const auto& h : trees)
        if (GameObject* g = h.get()) DestroyImmediate(g);
}
