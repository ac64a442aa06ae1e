// Skid marks: streaks of quads, spacing, the ring of sections, the mesh; and marks left by a
// sliding car but not by one driving straight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/SkidMarks.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

class SkidMarksTest : public testsupport::EngineTest {};

TEST_F(SkidMarksTest, StreaksJoinSectionsWithQuads) {
    SkidMarks* marks = SkidMarks::Instance();
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks, SkidMarks::Instance()) << "one per scene";
    EXPECT_EQ(marks->gameObject()->name(), "SkidMarks");
    ASSERT_TRUE(marks->GetComponent<MeshRenderer>());

    int a = marks->AddSkidMark(Vector3(0, 0, 0), Vector3::up(), 1, -1);
    EXPECT_GE(a, 0);
    EXPECT_EQ(marks->quadCount(), 0) << "a streak's first section has nothing to join";
    int b = marks->AddSkidMark(Vector3(0, 0, 0.05f), Vector3::up(), 1, a);
    EXPECT_EQ(b, a) << "too close to the last section: nothing laid";
    int c = marks->AddSkidMark(Vector3(0, 0, 0.5f), Vector3::up(), 0.5f, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(marks->quadCount(), 1);
    marks->AddSkidMark(Vector3(0, 0, 1.0f), Vector3::up(), 0.5f, c);
    EXPECT_EQ(marks->quadCount(), 2);
    // Another wheel's streak starts separately.
    int d = marks->AddSkidMark(Vector3(5, 0, 0), Vector3::up(), 1, -1);
    EXPECT_EQ(marks->quadCount(), 2);
    EXPECT_EQ(marks->sectionCount(), 4);

    // Bad numbers are ignored and the streak kept.
    EXPECT_EQ(marks->AddSkidMark(Vector3(NAN, 0, 0), Vector3::up(), 1, d), d);
    EXPECT_EQ(marks->AddSkidMark(Vector3(5, 0, 1), Vector3::up(), INFINITY, d), d);
    EXPECT_EQ(marks->sectionCount(), 4);

    Frames(1);
    Mesh* mesh = marks->mesh();
    ASSERT_TRUE(mesh);
    // The first quad spans the mark's width across its direction, just above the ground, and
    // faces up (front faces wind clockwise seen from above).
    const auto& v = mesh->vertices();
    int quad = c % marks->maxMarks;
    Vector3 q[4] = {v[quad * 4], v[quad * 4 + 1], v[quad * 4 + 2], v[quad * 4 + 3]};
    EXPECT_NEAR(Vector3::Distance(q[2], q[3]), marks->markWidth, 1e-4f);
    EXPECT_NEAR(q[2].y, marks->groundOffset, 1e-5f);
    EXPECT_NEAR(std::fabs(q[2].x), marks->markWidth / 2, 1e-4f);
    auto tris = mesh->GetTriangles(0);
    Vector3 t0 = v[tris[quad * 6]], t1 = v[tris[quad * 6 + 1]], t2 = v[tris[quad * 6 + 2]];
    EXPECT_GT(Vector3::Dot(Vector3::Cross(t1 - t0, t2 - t0), Vector3::up()), 0);
    // Opacity is the section's intensity.
    EXPECT_NEAR(mesh->colors32()[quad * 4 + 2].a, 0.5f * 255, 1.5f);
    EXPECT_NEAR(mesh->colors32()[quad * 4 + 0].a, 255, 1.5f);
}

TEST_F(SkidMarksTest, OldestSectionsAreReusedAndStaleStreaksRestart) {
    auto* go = GameObject::Create("Marks");
    auto* marks = go->AddComponent<SkidMarks>();
    EXPECT_EQ(SkidMarks::Instance(), marks) << "the one in the scene is used";
    marks->maxMarks = 8;  // a new size drops the marks and takes effect with the next one

    int first = marks->AddSkidMark(Vector3(0, 0, 0), Vector3::up(), 1, -1);
    int last = first;
    for (int i = 1; i < 40; ++i) last = marks->AddSkidMark(Vector3(0, 0, i * 0.5f), Vector3::up(), 1, last);
    EXPECT_EQ(marks->sectionCount(), 8);
    EXPECT_EQ(marks->quadCount(), 8);
    EXPECT_EQ(marks->mesh()->vertexCount(), 32);
    // The first section was overwritten long ago: continuing from it starts a new streak.
    marks->AddSkidMark(Vector3(9, 0, 0), Vector3::up(), 1, first);
    EXPECT_EQ(marks->quadCount(), 7);
    marks->Clear();
    EXPECT_EQ(marks->sectionCount(), 0);
    EXPECT_GE(marks->AddSkidMark(Vector3(0, 0, 0), Vector3::up(), 1, -1), 0);
}

TEST_F(CarTest, SlidingLeavesMarksAndDrivingStraightDoesNot) {
    auto* car = MakeCar();
    car->maxspeed = 200;
    Drive(0.5);
    vertical->set_value(1);
    while (car->speed < 60) Frames(1);
    Drive(1);
    SkidMarks* marks = FindObjectOfType<SkidMarks>();
    EXPECT_TRUE(!marks || marks->quadCount() == 0) << "no marks on a straight run";

    // A handbrake turn slides the rear out.
    vertical->set_value(0);
    horizontal->set_value(1);
    jump->set_value(1);
    Drive(1.5);
    marks = FindObjectOfType<SkidMarks>();
    ASSERT_TRUE(marks);
    EXPECT_GT(marks->quadCount(), 3);
}
