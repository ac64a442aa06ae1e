#pragma once
// A pop-in of two or three items: each jumps to half its size and springs back.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class UnlockAnimate : public engine::MonoBehaviour {
    PR_TYPE(UnlockAnimate, engine::MonoBehaviour)
public:
    static constexpr float kStagger = 0.1f;
    static constexpr float kSpringTime = 0.5f;

    std::vector<engine::Handle<engine::Transform>> list;
    engine::Vector3 s1, s2, s3;

    void shake();
    void Start() override;

private:
    void Pop(size_t index, const engine::Vector3& scale, float delay);
};
