#pragma once
// The picture of the loading screen: a different one of the eight stunt pictures on every load,
// in turn (the index of the next one is kept under "StuntShowIndex").
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"

class StuntImageLoader : public engine::MonoBehaviour {
    PR_TYPE(StuntImageLoader, engine::MonoBehaviour)
public:
    std::vector<std::shared_ptr<engine::Sprite>> list;
    int nowStuntShow = 0;

    void Start() override;

    static constexpr const char* kIndexKey = "StuntShowIndex";
    static constexpr int kPictures = 8;
};
