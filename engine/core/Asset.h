#pragma once
// Base of everything loaded from the resource catalogue (templates, texts, textures, clips...).
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // Catalogue path, "Level/Level1".
    const std::string& path() const { return path_; }
    // The last segment of the path, the asset's name as the game sees it.
    std::string name() const {
        auto slash = path_.rfind('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }

private:
    friend class Resources;
    std::string path_;
};

}  // namespace engine
