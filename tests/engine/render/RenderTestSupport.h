#pragma once
// Helpers for the renderer's tests: a fixture whose asset catalogue is a fresh temporary folder
// the test fills, and small scene builders.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace rendertest {

class AssetFolderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::Resources::SetRoots({assets.path()});
        engine::Renderer::SetFadeColor(engine::Color::clear());
        engine::RenderSettings::Reset();
        log.Clear();  // lines about the build's asset folders are not this test's business
    }
    void TearDown() override {
        engine::Renderer::Uninstall();
        testsupport::EngineTest::TearDown();
        engine::Resources::SetRoots({});
    }
    // Writes a file under the asset folder and rescans the catalogue.
    void WriteAsset(const std::string& relative, const std::string& content) {
        auto file = assets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        engine::Resources::Rescan();
    }
    void WriteAsset(const std::string& relative, const std::vector<uint8_t>& bytes) {
        WriteAsset(relative, std::string(bytes.begin(), bytes.end()));
    }
    testsupport::TempDir assets{"parkrescue-render-test"};
};

// A camera at `position` looking at `target`, tagged "MainCamera", clearing to `background`.
inline engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& target,
                                  const engine::Color& background = engine::Color::black()) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    go->transform()->set_position(position);
    go->transform()->LookAt(target);
    return cam;
}

// A primitive at `position` with its own copy of the default material, coloured.
inline engine::GameObject* MakePrimitive(engine::PrimitiveType type, const engine::Vector3& position,
                                         const engine::Color& color = engine::Color::white(),
                                         const char* shader = nullptr) {
    auto* go = engine::PrimitiveMeshes::CreatePrimitive(type);
    go->transform()->set_position(position);
    auto m = go->GetComponent<engine::MeshRenderer>()->material();
    if (shader) m->set_shader(engine::Shader::Find(shader));
    m->set_color(color);
    return go;
}

}  // namespace rendertest
