#pragma once
// Four shadows, one towards each corner: a border around texts and pictures.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
    PR_TYPE(Outline, Shadow)
public:
    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace engine
