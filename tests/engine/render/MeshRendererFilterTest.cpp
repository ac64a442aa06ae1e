// A renderer keeps the mesh filter it found: a filter added after it, removed, or swapped for
// another must still be what it draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Each case builds a fresh object, optionally gives it a filter holding the first mesh, adds a
// renderer and calls mesh() once so that it has already looked up its filter. The case's change
// then runs and returns the mesh to expect, which is compared by address with a second mesh()
// call. The object is destroyed at the end of each round, so no case sees components of another.
class MeshRendererFilterTest : public testsupport::EngineTest {};

TEST_F(MeshRendererFilterTest, CachedFilterFollowsComponentChanges) {
    auto first = std::make_shared<Mesh>();
    auto second = std::make_shared<Mesh>();
    struct Case {
        std::string name;
        // When this is false, change receives a null filter pointer, so such a case must work
        // through the object alone.
        bool filterFirst;  // the filter exists before the renderer's first draw
        std::function<Mesh*(GameObject*, MeshFilter*)> change;  // returns the mesh expected afterwards
    };
    const std::vector<Case> cases = {
        {"filter added after the first look", false,
         [&](GameObject* go, MeshFilter*) {
             go->AddComponent<MeshFilter>()->set_sharedMesh(first);
             return first.get();
         }},
        {"mesh swapped on the filter", true,
         [&](GameObject*, MeshFilter* f) {
             f->set_sharedMesh(second);
             return second.get();
         }},
        {"filter destroyed", true,
         [&](GameObject*, MeshFilter* f) {
             DestroyImmediate(f);
             return static_cast<Mesh*>(nullptr);
         }},
        {"filter destroyed at the end of the frame", true,
         [&](GameObject*, MeshFilter* f) {
             Destroy(f);
             // Destroy only queues the filter, so the queue is run by hand here, as no frame
             // passes between the change and the check.
             World::Get().RunDestroys();
             return static_cast<Mesh*>(nullptr);
         }},
        {"filter replaced by another", true,
         [&](GameObject* go, MeshFilter* f) {
             DestroyImmediate(f);
             // The replacement carries the second mesh, not the first, so a result left over from
             // the old filter would show up as the wrong address.
             go->AddComponent<MeshFilter>()->set_sharedMesh(second);
             return second.get();
         }},
        {"object deactivated and activated", true,
         [&](GameObject* go, MeshFilter*) {
             go->SetActive(false);
             go->SetActive(true);
             return first.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("drawn");
        MeshFilter* filter = nullptr;
        if (c.filterFirst) {
            filter = go->AddComponent<MeshFilter>();
            filter->set_sharedMesh(first);
        }
        auto* renderer = go->AddComponent<MeshRenderer>();
        (void)renderer->mesh();  // filled before the change
        Mesh* expected = c.change(go, filter);
        EXPECT_EQ(renderer->mesh(), expected);
        DestroyImmediate(go);
    }
}
