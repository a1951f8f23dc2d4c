// Contacts and triggers: enter, stay and exit on both sides, ignored pairs, disabling and destroying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "tests/physics/PhysicsFixture.h"

namespace platform {
namespace {

using Events = std::vector<std::string>;

class ContactTest : public PhysicsFixture {
protected:
    // A ball dropped from just above a floor, each with a ContactLog.
    void DropBallOnFloor() {
        // The floor's top is at y = 0 and the ball's lowest point at 0.1, so the first contact
        // comes after a short fall of about 7 steps.
        floor_ = &AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
        ball_ = &AddBall("Ball", {0, 0.6f, 0});
        body_ = &AddBody(*ball_, 1.0f, true);
        floor_log_ = &floor_->GetSceneObject().AddComponent<ContactLog>();
        ball_log_ = &ball_->GetSceneObject().AddComponent<ContactLog>();
    }

    // Null until DropBallOnFloor has run; tests that build their own objects leave them unused.
    // The objects belong to the scene, so nothing here deletes them.
    BoxCollider* floor_ = nullptr;
    SphereCollider* ball_ = nullptr;
    Rigidbody* body_ = nullptr;
    ContactLog* floor_log_ = nullptr;
    ContactLog* ball_log_ = nullptr;
};

TEST_F(ContactTest, ACollisionEntersStaysAndExitsOnceOnBothSides) {
    DropBallOnFloor();
    Step(30);
    // Changes leaves out the stay events, which come again on every step of contact and are
    // counted separately below.
    EXPECT_EQ(ball_log_->Changes(), Events{"collision enter Floor"});
    EXPECT_EQ(floor_log_->Changes(), Events{"collision enter Ball"});
    EXPECT_GT(ball_log_->Count("collision stay Floor"), 10);
    EXPECT_EQ(ball_log_->Count("collision stay Floor"), floor_log_->Count("collision stay Ball"));

    // Each side sees the other, with normals pointing from the other toward itself.
    EXPECT_EQ(ball_log_->last.collider.Get(), floor_);
    // The floor has no Rigidbody, so the ball is given its collider but a null body; the floor's
    // log names the ball's body.
    EXPECT_EQ(ball_log_->last.rigidbody.Get(), nullptr);
    EXPECT_EQ(floor_log_->last.rigidbody.Get(), body_);
    ASSERT_FALSE(ball_log_->last.contacts.empty());
    const ContactPoint& point = ball_log_->last.contacts.front();
    EXPECT_NEAR(glm::distance(point.normal, math::kUp), 0.0f, 0.01f);
    EXPECT_NEAR(point.point.y, 0.0f, 0.02f);
    EXPECT_EQ(point.thisCollider.Get(), ball_);
    EXPECT_EQ(point.otherCollider.Get(), floor_);
    EXPECT_NEAR(glm::distance(floor_log_->last.contacts.front().normal, -math::kUp), 0.0f, 0.01f);

    // Moving the ball away by its transform is enough: the next step finds the pair apart and
    // reports the exit.
    ball_->GetTransform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(ball_log_->Changes(), (Events{"collision enter Floor", "collision exit Floor"}));
    EXPECT_EQ(floor_log_->Changes(), (Events{"collision enter Ball", "collision exit Ball"}));
}

TEST_F(ContactTest, ATriggerReportsOverlapsToBothSidesAndStopsNothing) {
    BoxCollider& zone = AddBox("Zone", {0, 0, 5}, Vec3(2.0f));
    zone.isTrigger = true;
    auto& zoneLog = zone.GetSceneObject().AddComponent<ContactLog>();
    AddBox("Wall", {0.7f, 0, 5}, Vec3(0.5f));  // static, inside the zone: static pairs never touch
    auto& bullet = AddBall("Bullet", Vec3(0.0f), 0.1f);
    AddBody(bullet).isKinematic = true;
    auto& bulletLog = bullet.GetSceneObject().AddComponent<ContactLog>();
    // The bullet covers z = 0 to 10 in steps of 0.2, and the zone spans 4 to 6, so it passes in
    // and out within the loop. At x = 0 with radius 0.1 it stays clear of the wall, which starts
    // at x = 0.45.
    for (int i = 0; i < 50; ++i) {
        bullet.GetTransform().Translate({0, 0, 0.2f});
        Step();
    }
    EXPECT_EQ(bulletLog.Changes(), (Events{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_EQ(zoneLog.Changes(), (Events{"trigger enter Bullet", "trigger exit Bullet"}));
    EXPECT_GT(bulletLog.Count("trigger stay Zone"), 0);
    EXPECT_EQ(bulletLog.Count("trigger stay Zone"), zoneLog.Count("trigger stay Bullet"));

    BoxCollider& cloud = AddBox("Cloud", {5, 0, 0}, Vec3(2.0f));
    cloud.isTrigger = true;
    auto& drop = AddBall("Drop", {5, 2, 0});
    AddBody(drop, 1.0f, true);
    auto& dropLog = drop.GetSceneObject().AddComponent<ContactLog>();
    // One second of free fall is about 5 units, which takes the ball from y = 2 to about -3, below
    // the zone's underside at -1.
    Step(50);
    EXPECT_LT(PositionOf(drop).y, -2.0f) << "fell through";
    EXPECT_EQ(dropLog.Changes(), (Events{"trigger enter Cloud", "trigger exit Cloud"}));
}

TEST_F(ContactTest, IgnoringAPairLetsItPassWithoutContacts) {
    DropBallOnFloor();
    ball_->GetTransform().SetPosition({0, 3, 0});
    Physics::IgnoreCollision(*ball_, *floor_);
    // Asked in the opposite order from the call above: the pair counts the same either way round.
    EXPECT_TRUE(Physics::IsCollisionIgnored(*floor_, *ball_));
    Step(50);
    EXPECT_LT(PositionOf(*ball_).y, -1.0f) << "fell through";
    EXPECT_TRUE(ball_log_->events.empty());
    EXPECT_TRUE(floor_log_->events.empty());

    Physics::IgnoreCollision(*ball_, *floor_, false);
    ball_->GetTransform().SetPosition({0, 0.6f, 0});
    // The ball is falling at nearly 10 units a second by now. Without clearing that, it would hit
    // the floor hard instead of settling as in the other tests.
    body_->SetVelocity(Vec3(0.0f));
    Step(30);
    EXPECT_NEAR(PositionOf(*ball_).y, 0.5f, 0.02f) << "collides again once no longer ignored";
    EXPECT_EQ(ball_log_->Changes(), Events{"collision enter Floor"});
}

TEST_F(ContactTest, IgnoringATouchingPairEndsTheContact) {
    DropBallOnFloor();
    Step(30);
    // The pair is already touching, so ignoring it must also end the running contact: both sides
    // get an exit and the floor no longer holds the ball up.
    Physics::IgnoreCollision(*floor_, *ball_);
    Step(30);
    EXPECT_EQ(ball_log_->Changes(), (Events{"collision enter Floor", "collision exit Floor"}));
    EXPECT_EQ(floor_log_->Changes(), (Events{"collision enter Ball", "collision exit Ball"}));
    EXPECT_LT(PositionOf(*ball_).y, 0.0f);
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsWithAnExitToBothSides) {
    DropBallOnFloor();
    Step(30);
    floor_->SetEnabled(false);
    // The exit is delivered by the step after disabling, while both objects still exist to hear of
    // it.
    Step();
    EXPECT_EQ(ball_log_->Changes(), (Events{"collision enter Floor", "collision exit Floor"}));
    EXPECT_EQ(floor_log_->Changes(), (Events{"collision enter Ball", "collision exit Ball"}));
}

TEST_F(ContactTest, DestroyingAnObjectMidContactEndsItsContactsQuietly) {
    DropBallOnFloor();
    Step(30);
    // Taken before Destroy, so the difference afterwards counts only what the floor hears from
    // then on. Unlike disabling a collider, destroying the object brings no exit.
    const std::size_t before = floor_log_->events.size();
    scene().Destroy(ball_->GetSceneObject());
    Step(5);
    EXPECT_EQ(floor_log_->events.size(), before + 1) << "one last stay in the frame it was destroyed";
    EXPECT_EQ(floor_log_->Count("collision exit Ball"), 0);
}

// Disables the other collider and destroys its own object on contact, as a bullet does on arrival.
class Arrival : public Component, public ContactListener {
public:
    // The counter belongs to the test and outlives the component, so it can still be read after
    // the bullet is gone.
    explicit Arrival(int& arrivals) : arrivals_(arrivals) {}

    // Changes both sides of the pair while contacts are still being handed out, so delivery has to
    // cope with a collider switched off and an object marked for destruction halfway through.
    void OnTriggerEnter(Collider& other) override {
        ++arrivals_;
        other.SetEnabled(false);
        GetSceneObject().GetScene().Destroy(GetSceneObject());
    }

private:
    int& arrivals_;
};

TEST_F(ContactTest, AListenerMayDisableAndDestroyWhileContactsAreDelivered) {
    BoxCollider& target = AddBox("Target", {0, 0, 1});
    auto& targetLog = target.GetSceneObject().AddComponent<ContactLog>();
    auto& bullet = AddBall("Bullet", {0, 0, 0.2f}, 0.4f);
    bullet.isTrigger = true;
    AddBody(bullet).isKinematic = true;
    int arrivals = 0;
    bullet.GetSceneObject().AddComponent<Arrival>(arrivals);
    // A Ref can be asked whether its object is still alive, where the plain reference could no
    // longer be used after the destruction.
    const Ref<SceneObject> bulletObject(&bullet.GetSceneObject());

    Step();
    EXPECT_EQ(arrivals, 1);
    // The target still hears of the contact although its own collider was disabled during the same
    // delivery.
    EXPECT_EQ(targetLog.Changes(), Events{"trigger enter Bullet"});
    Step(3);
    EXPECT_FALSE(bulletObject.IsAlive());
    EXPECT_EQ(targetLog.Changes(), Events{"trigger enter Bullet"});
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, math::kForward)) << "the target's collider is off";
}

TEST_F(ContactTest, AContactOnABodyWithSeveralCollidersNamesTheOneTouching) {
    // The platform spans x = 1 to 3 with its top at y = 0. Of the cart's two boxes, centred at x =
    // -2 and 2, only the right one is above it; the left has nothing below.
    AddBox("Step", {2, -0.5f, 0}, {2, 1, 2});
    BoxCollider& left = AddBox("Cart", {0, 0.6f, 0});
    left.center = {-2, 0, 0};
    // A second collider on the same object joins the same body, so a contact has to say which of
    // the two shapes was touched.
    auto& right = left.GetSceneObject().AddComponent<BoxCollider>();
    right.center = {2, 0, 0};
    AddBody(left, 1.0f, true);
    auto& log = left.GetSceneObject().AddComponent<ContactLog>();
    Step(10);
    ASSERT_EQ(log.Changes(), Events{"collision enter Step"});
    ASSERT_FALSE(log.last.contacts.empty());
    for (const ContactPoint& point : log.last.contacts) {
        EXPECT_EQ(point.thisCollider.Get(), &right);
    }
}

TEST_F(ContactTest, CollidersOnChildObjectsArePartOfTheBodyAbove) {
    AddBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& crate = Place("Crate", {0, 3, 0});
    // The crate has no collider of its own. Its body takes its shape from the child below, which
    // has no Rigidbody.
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    SceneObject& base = scene().CreateObject("Base", &crate.GetTransform());
    base.GetTransform().SetLocalPosition({0, -1, 0});
    base.AddComponent<BoxCollider>();  // the crate's bottom is 1.5 below its origin
    auto& crateLog = crate.AddComponent<ContactLog>();
    auto& baseLog = base.AddComponent<ContactLog>();

    Step(100);
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 1.5f, 0.02f);
    EXPECT_EQ(baseLog.Changes(), Events{"collision enter Floor"});
    EXPECT_EQ(crateLog.Changes(), Events{"collision enter Floor"}) << "the body's object hears of it too";

    base.GetTransform().SetLocalPosition({3, -1, 0});  // moved by an animation, say
    RaycastHit hit;
    // No step is taken after the child moved, so the query itself must see the new place. The
    // box's top is now at y = 1, which gives 10 - 1 = 9; a collider left behind would let the ray
    // through to the floor at distance 10.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, -math::kUp, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.object.Get(), &base);
    // The hit names the child that holds the collider, but the body is the one on the parent.
    EXPECT_EQ(hit.rigidbody.Get(), &body);
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
}

}  // namespace
}  // namespace platform
