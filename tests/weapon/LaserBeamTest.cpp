// The jittering beam up to the first solid obstacle, and the straight sight line between two objects.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/weapon/LaserFixture.h"
#include "weapon/LaserBeam.h"
#include "weapon/SniperLineDrawing.h"

namespace platform {
namespace {

// Builds a beam at a known origin, puts walls in its way, and after a few frames reads the line's
// points, the beam's length and the state of the spark effect. Walls are placed by the distance of
// their near face, so the expected counts follow directly from that number. The last test leaves
// the beam aside and checks SniperLineDrawing, which draws between two other objects. Frames have
// to be stepped after each change before its effect is read.
class LaserBeamTest : public LaserFixture {
protected:
    // A beam at (2, 1, 0) along +z with the defaults and a spark effect on a child.
    LaserBeamTest() {
        SceneObject& beam = scene().CreateObject("Beam");
        beam.GetTransform().SetPosition(kOrigin);
        line_ = &beam.AddComponent<LineRenderer>();
        beam_ = &beam.AddComponent<LaserBeam>();
        spark_ = &scene().CreateObject("Spark", &beam.GetTransform()).AddComponent<ParticleSystem>();
        // Keeps the effect silent by itself, so that finding it playing means the beam started it.
        spark_->playOnAwake = false;
    }

    // A solid (or trigger) wall across the beam whose near face is `distance` in front of it.
    BoxCollider& Wall(float distance, bool trigger = false) {
        SceneObject& wall = scene().CreateObject("Wall");
        // The box is one unit deep, so its centre lies half a unit behind the near face: a wall at
        // 12.5 is centred at 13.
        wall.GetTransform().SetPosition(kOrigin + Vec3(0.0f, 0.0f, distance + 0.5f));
        BoxCollider& box = wall.AddComponent<BoxCollider>();
        box.size = Vec3(10.0f, 10.0f, 1.0f);
        box.isTrigger = trigger;
        return box;
    }

    static inline const Vec3 kOrigin{2.0f, 1.0f, 0.0f};
    LineRenderer* line_ = nullptr;
    LaserBeam* beam_ = nullptr;
    ParticleSystem* spark_ = nullptr;
};

TEST_F(LaserBeamTest, TheBeamHasAPointPerUnitUpToTheFirstObstacleRoundedHalfToEven) {
    struct Case {
        std::optional<float> obstacle;
        int points;
    };
    // The count is the rounded distance plus two: 12.5 rounds to 12 and gives 14, 13.5 rounds to
    // 14 and gives 16, 7.2 gives 9. Rounding halves up would make the first one 15. With nothing
    // in the way the beam keeps its 50 points.
    for (const Case& c : {Case{std::nullopt, 50}, Case{12.5f, 14}, Case{13.5f, 16}, Case{7.2f, 9}}) {
        BoxCollider* wall = c.obstacle ? &Wall(*c.obstacle) : nullptr;
        Frames(2);
        EXPECT_EQ(beam_->GetLength(), c.points) << "obstacle at " << c.obstacle.value_or(-1.0f);
        EXPECT_EQ(line_->GetPositionCount(), c.points);
        EXPECT_EQ(spark_->IsPlaying(), c.obstacle.has_value());
        if (wall != nullptr) {
            EXPECT_NEAR(spark_->GetTransform().GetPosition().z, *c.obstacle, 1e-4f)
                << "the effect sits on the hit";
            // Removed before the next case, since a nearer wall left standing would cut that beam
            // short.
            scene().Destroy(wall->GetSceneObject());
        }
    }
}

TEST_F(LaserBeamTest, ATriggerInFrontDoesNotStopTheBeam) {
    // Had the trigger stopped the beam, the length would be 5 + 2 = 7.
    Wall(5.0f, true);
    Frames(2);
    EXPECT_EQ(beam_->GetLength(), 50);
    // The solid wall stands behind the trigger, so the beam has to pass through one to be cut by
    // the other.
    Wall(12.5f);
    Frames(1);
    EXPECT_EQ(beam_->GetLength(), 14);
}

TEST_F(LaserBeamTest, PointsJitterSidewaysAlongTheBeamFromItsOwnPosition) {
    beam_->noise = 0.25f;
    beam_->color = Vec4(0.0f, 1.0f, 0.0f, 0.5f);
    Frames(1);
    EXPECT_EQ(line_->GetPosition(0), kOrigin);
    bool jittered = false;
    // Starts at 1 because the first point is pinned to the beam's own position. The offsets are
    // random, so each point is only held within the noise of 0.25, and one that moved is enough to
    // prove the jitter.
    for (int i = 1; i < line_->GetPositionCount(); ++i) {
        const Vec3 point = line_->GetPosition(i);
        const Vec3 straight = kOrigin + Vec3(0.0f, 0.0f, static_cast<float>(i));
        EXPECT_LE(std::abs(point.x - straight.x), 0.25f);
        EXPECT_LE(std::abs(point.z - straight.z), 0.25f);
        EXPECT_EQ(point.y, straight.y) << "the height follows the beam";
        jittered = jittered || point != straight;
    }
    EXPECT_TRUE(jittered);
    EXPECT_EQ(line_->startColor, beam_->color);
    EXPECT_EQ(line_->endColor, beam_->color);
    EXPECT_EQ(line_->startWidth, 1.0f);
}

TEST_F(LaserBeamTest, TheEffectStopsOnceNothingSolidIsInReach) {
    BoxCollider& wall = Wall(10.0f);
    Frames(2);
    EXPECT_TRUE(spark_->IsPlaying());
    // The near face is now 79.5 units away, beyond the beam's 50.
    wall.GetSceneObject().GetTransform().SetPosition(kOrigin + Vec3(0.0f, 0.0f, 80.0f));
    Frames(1);
    EXPECT_FALSE(spark_->IsPlaying());
    EXPECT_EQ(beam_->GetLength(), 50);
}

TEST_F(LaserBeamTest, TheSightLineJoinsItsTwoObjectsAndTheScreenCentreIsLogged) {
    camera_->GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    SceneObject& from = scene().CreateObject("From");
    SceneObject& to = scene().CreateObject("To");
    SceneObject& sight = scene().CreateObject("Sight");
    // Inactive while its fields are filled in, so the component does not come alive before its two
    // objects and its line are set.
    sight.SetActive(false);
    SniperLineDrawing& drawing = sight.AddComponent<SniperLineDrawing>();
    drawing.gameObject1 = &from;
    drawing.gameObject2 = &to;
    drawing.line = &sight.AddComponent<LineRenderer>();
    sight.SetActive(true);
    from.GetTransform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    to.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 9.0f));

    Frames(1);
    // The logged point is the camera's own position, written with two decimals.
    EXPECT_TRUE(Log::Contains("_centreInWorld(1.00, 2.00, 3.00)"));
    EXPECT_EQ(drawing.line->GetPosition(0), Vec3(0.0f, 5.0f, 0.0f));
    // Moved after a frame has been drawn, so the line must follow its objects frame by frame and
    // not keep the ends it first had.
    to.GetTransform().SetPosition(Vec3(-3.0f, 1.0f, 2.0f));
    Frames(1);
    EXPECT_EQ(drawing.line->GetPosition(1), Vec3(-3.0f, 1.0f, 2.0f));
}

}  // namespace
}  // namespace platform
