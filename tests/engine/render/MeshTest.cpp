// Meshes: the built-in shapes (sizes, counts, outward clockwise winding), JSON models, and the
// guards against indices that name missing vertices.
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

// Builds meshes from three sources, the built-in shapes, JSON files written into the test's asset
// folder and the setters of Mesh, and checks the geometry that comes out. Shapes are built
// directly or loaded by path through Resources, and models go through Resources only. The expected
// warnings are read back from the captured log, so a test that loads bad input checks both the
// result and the message.
class MeshTest : public rendertest::AssetFolderTest {};

TEST_F(MeshTest, PrimitivesHaveTheOriginalSizesAndCounts) {
    struct Case {
        PrimitiveType type;
        int vertices, triangles;
        // Full extent along each axis, not half of it. A zero marks a flat shape: the plane has no
        // height in y and the quad no depth in z.
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, 24, 12, {1, 1, 1}},        {PrimitiveType::Sphere, 425, 720, {1, 1, 1}},
        {PrimitiveType::Capsule, 450, 768, {1, 2, 1}},   {PrimitiveType::Cylinder, 102, 96, {1, 2, 1}},
        {PrimitiveType::Plane, 121, 200, {10, 0, 10}},   {PrimitiveType::Quad, 4, 2, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        auto m = PrimitiveMeshes::Build(c.type);
        const char* name = PrimitiveMeshes::Name(c.type);
        EXPECT_EQ(m->vertexCount(), c.vertices) << name;
        EXPECT_EQ(m->triangleCount(), c.triangles) << name;
        EXPECT_EQ(m->bounds().center, Vector3::zero()) << name;
        EXPECT_EQ(m->bounds().size(), c.size) << name;
        // Normals and uv are parallel to the vertices, one entry per vertex, so a single index
        // from a triangle reaches all three arrays.
        EXPECT_EQ(m->normals().size(), m->vertices().size()) << name;
        EXPECT_EQ(m->uv().size(), m->vertices().size()) << name;
    }
}

TEST_F(MeshTest, EveryPrimitiveTriangleWindsClockwiseSeenFromOutside) {
    // With clockwise front faces, Cross(b - a, c - a) points out of the front; it must agree with
    // the vertex normals, which must be unit length and point away from the centre.
    for (int t = 0; t <= static_cast<int>(PrimitiveType::Quad); ++t) {
        // The loop counts through the enum's numeric values and relies on Quad being the last; a
        // shape added after it would be skipped unless the bound moves too.
        auto type = static_cast<PrimitiveType>(t);
        auto m = PrimitiveMeshes::Build(type);
        const auto& v = m->vertices();
        const auto& n = m->normals();
        auto tri = m->triangles();
        int wrong = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            // This has to be an ASSERT: the following lines index the vectors without a bounds
            // check, so a bad index must end the test before it is used.
            ASSERT_LT(std::max({tri[i], tri[i + 1], tri[i + 2]}), v.size());
            Vector3 face = Vector3::Cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
            // Only the sign matters, so the three normals are summed without averaging. Zero
            // counts as wrong too, which also catches a triangle without area, because its cross
            // product is zero.
            if (Vector3::Dot(face, n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << PrimitiveMeshes::Name(type);
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(n[i].magnitude(), 1.0f, 1e-4f) << PrimitiveMeshes::Name(type);
            // The plane and the quad pass through their own centre, so the dot product of position
            // and normal would be zero whichever way they faced. Their direction is checked by
            // exact normals after the loop instead.
            if (type != PrimitiveType::Plane && type != PrimitiveType::Quad)
                EXPECT_GE(Vector3::Dot(n[i], v[i]), -1e-4f) << PrimitiveMeshes::Name(type) << " vertex " << i;
            EXPECT_GE(m->uv()[i].x, 0.0f);
            EXPECT_LE(m->uv()[i].x, 1.0f);
        }
    }
    EXPECT_EQ(PrimitiveMeshes::Build(PrimitiveType::Quad)->normals()[0], Vector3(0, 0, -1));
    EXPECT_EQ(PrimitiveMeshes::Build(PrimitiveType::Plane)->normals()[0], Vector3(0, 1, 0));
}

TEST_F(MeshTest, PrimitivesByCataloguePathAreSharedAndNamed) {
    auto a = Resources::Load<Mesh>("Primitive/Cube");
    ASSERT_TRUE(a);
    // Compares the pointers, so loading by path must hand out the very mesh that Shared returns,
    // not an equal copy.
    EXPECT_EQ(a, PrimitiveMeshes::Shared(PrimitiveType::Cube));
    EXPECT_EQ(a->path(), "Primitive/Cube");
    EXPECT_EQ(Resources::Load<Mesh>("Primitive/Box")->triangleCount(), 12);
    EXPECT_EQ(Resources::Load<Mesh>("Primitive/Teapot"), nullptr);
    // The second failed load of the same path must stay silent: two attempts, one message.
    Resources::Load<Mesh>("Primitive/Teapot");
    EXPECT_EQ(log.Count("Mesh not found: Primitive/Teapot"), 1);
}

TEST_F(MeshTest, JsonModelWithSubMeshesAndComputedNormals) {
    WriteAsset("Models/Ramp.json", R"({
        "vertices": [0, 0, 0,  0, 1, 0,  1, 1, 0,  1, 0, 0,  0, 0, 1,  1, 0, 1],
        "uv": [0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0],
        "submeshes": [[0, 1, 2, 0, 2, 3], [0, 3, 5, 0, 5, 4]]})");
    // The file holds 18 numbers, so 6 vertices, and two sub-meshes of 6 indices each, so 2 + 2 = 4
    // triangles. It gives no normals, which leaves them to be computed. Vertex 1 belongs to the
    // triangle 0, 1, 2 alone, so no other face blends into its normal: the edges (0, 1, 0) and (1,
    // 1, 0) have the cross product (0, 0, -1).
    auto m = Resources::Load<Mesh>("Models/Ramp");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertexCount(), 6);
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->GetTriangles(1).size(), 6u);
    EXPECT_EQ(m->triangleCount(), 4);
    EXPECT_EQ(m->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 1));
    // The first face is clockwise seen from -z, so its normal points to -z.
    EXPECT_EQ(m->normals()[1], Vector3(0, 0, -1));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(MeshTest, BadModelsWarnAndKeepOnlyValidTriangles) {
    WriteAsset("Models/Holes.json", R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0, 2, 1, 0, 1, 7, 2]})");
    auto m = Resources::Load<Mesh>("Models/Holes");
    ASSERT_TRUE(m);
    // The seven indices split into 0, 2, 1, which is kept, then 0, 1, 7, which is dropped because
    // only vertices 0 to 2 exist, and a lone 2 that completes no triangle. The model still loads
    // with what remains.
    EXPECT_EQ(m->GetTriangles(0), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_EQ(log.Count("Models/Holes: triangles naming missing vertices were dropped"), 1);

    struct Case {
        const char* file;
        const char* json;
        const char* warning;
    };
    // Unlike the model above, these leave nothing usable, so the load returns null. B has two
    // numbers where a vertex takes three, and C has indices but no vertices for them to name.
    const Case cases[] = {
        {"Models/A.json", "[1, 2]", "Models/A: a mesh must be a JSON object"},
        {"Models/B.json", R"({"vertices": [0, 0]})", "Models/B: \"vertices\" must be a list of x, y, z numbers"},
        {"Models/C.json", R"({"triangles": [0, 1, 2]})", "Models/C: a mesh needs vertices"},
        {"Models/D.json", "{oops", "Models/D: not valid JSON"},
    };
    for (const Case& c : cases) {
        WriteAsset(c.file, std::string(c.json));
        // Resources paths carry no extension, so the five characters of ".json" are cut:
        // "Models/A.json" is loaded as "Models/A".
        std::string path = std::string(c.file).substr(0, std::string(c.file).size() - 5);
        EXPECT_EQ(Resources::Load<Mesh>(path), nullptr) << c.file;
        EXPECT_EQ(log.Count(c.warning), 1) << c.file;
    }
}

TEST_F(MeshTest, SettersKeepBoundsAndVersionCurrent) {
    Mesh m;
    uint64_t v0 = m.version();
    m.set_vertices({{-1, 0, 0}, {3, 2, 0}, {0, 0, 5}});
    EXPECT_GT(m.version(), v0);
    // The corners are (-1, 0, 0) and (3, 2, 5), so the centre is (1, 1, 2.5). The bounds follow
    // from the vertices alone, as no triangles are set yet.
    EXPECT_EQ(m.bounds().center, Vector3(1, 1, 2.5f));
    m.set_triangles({0, 1, 2, 1});  // the incomplete triangle goes
    EXPECT_EQ(m.triangleCount(), 1);
    // Asking for a sub-mesh that does not exist yields an empty list, not an error.
    EXPECT_TRUE(m.GetTriangles(5).empty());
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.triangleCount(), 0);
}
