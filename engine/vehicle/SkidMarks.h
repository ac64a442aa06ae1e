#pragma once
// The scene's tyre marks: one dynamic mesh of quads laid where slipping wheels pass. A wheel that
// keeps slipping continues its streak (each new section joins the previous one with a quad); the
// oldest sections are overwritten once `maxMarks` are in use. Drawn with an unlit transparent
// material, each quad's alpha the slip intensity of its section.
//
//   int last = -1;                                       // per wheel
//   last = SkidMarks::Instance()->AddSkidMark(point, normal, intensity, last);   // while slipping
//   last = -1;                                           // when it stops slipping
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Mesh;

class SkidMarks : public MonoBehaviour {
    PR_TYPE(SkidMarks, MonoBehaviour)
public:
    // Sections held; changing it drops the marks laid so far.
    int maxMarks = 1024;
    float markWidth = 0.25f;
    // Height above the ground, against z-fighting.
    float groundOffset = 0.02f;
    // A new section is laid only this far (metres) from the streak's last one.
    float minDistance = 0.12f;
    Color markColor{0.08f, 0.08f, 0.08f, 1};

    // The scene's instance: the one found in the scene, else a new object "SkidMarks".
    static SkidMarks* Instance();

    // Lays a section at `pos` on a surface facing `normal`; `intensity` 0..1 (the quad's opacity).
    // `lastIndex` is what the previous call for this wheel returned (-1 starts a new streak).
    // Returns the index to pass next time: the new section's, or `lastIndex` when `pos` is still
    // too close to it. Bad numbers are ignored (the streak is kept).
    int AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex);
    // Drops every mark.
    void Clear();

    // Sections laid and still held / quads drawn.
    int sectionCount() const;
    int quadCount() const;
    Mesh* mesh() const { return mesh_.get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Section {
        Vector3 pos, normal, left, right;
        float intensity = 0;
        int64_t serial = -1;
        bool hasQuad = false;
    };
    const Section* Find(int index) const;
    void Build();
    void RebuildMesh();
    std::vector<Section> sections_;
    std::vector<Vector3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uv_;
    int64_t next_ = 0;
    bool dirty_ = false;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    static Handle<SkidMarks> instance_;
};

}  // namespace engine
