#pragma once
// A temporary asset root for the files a test writes (paths relative to the root, with their
// extension; folders are made as needed). The test decides where the root joins the catalogue.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class TempAssetRoot {
public:
    explicit TempAssetRoot(const std::string& prefix) : dir_(prefix) {}

    const std::filesystem::path& path() const { return dir_.path(); }

    // The catalogue sees the file once the roots are set or rescanned.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = dir_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Sets the roots to this one, then the others in their order (it stands once however often
    // it is called), so its files come before the build's.
    void PutFirst() const {
        std::vector<std::filesystem::path> roots{dir_.path()};
        for (const auto& r : engine::Resources::Roots())
            if (r != dir_.path()) roots.push_back(r);
        engine::Resources::SetRoots(roots);
    }
    // Sets the roots to the others in their order, then this one: the build's files win.
    void PutLast() const {
        std::vector<std::filesystem::path> roots;
        for (const auto& r : engine::Resources::Roots())
            if (r != dir_.path()) roots.push_back(r);
        roots.push_back(dir_.path());
        engine::Resources::SetRoots(roots);
    }
    // This root alone: the game's own assets are missing.
    void UseAlone() const { engine::Resources::SetRoots({dir_.path()}); }

private:
    TempDir dir_;
};

}  // namespace testsupport
