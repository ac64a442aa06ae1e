#pragma once
// The folder generated files go to. Files are written beside their target and renamed into place,
// so the game or a test never reads half a file. Relative paths come from the generator's own
// tables only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // Writes `relative` (e.g. "UI/ButtonGreen.png"), making folders as needed. On failure returns
    // false and fills `error`.
    bool Write(const std::string& relative, const std::vector<uint8_t>& bytes, std::string& error) const;
    bool Write(const std::string& relative, const std::string& text, std::string& error) const;
    // Removes a file this tool wrote earlier; missing files are fine.
    void Remove(const std::string& relative) const;

private:
    std::filesystem::path root_;
};

}  // namespace assetgen
