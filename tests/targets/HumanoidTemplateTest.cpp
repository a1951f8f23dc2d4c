// The content's humanoid templates in a scene: clips, hit zones, the bound death, the escape point and the
// enemy sniper's laser.
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "targets/CharacterBehaviour.h"
#include "targets/TarnCharacterDamage.h"
#include "tests/targets/CharacterFixture.h"
#include "weapon/LaserScopeCSharp.h"

namespace platform {
namespace {

// A humanoid on a 20-unit route whose last waypoint is its escape point, bound as level scenes bind it.
constexpr const char* kRoute = R"([
  {"name": "Route", "components": {"PathManager": {"waypoints": [[0, 0, 0], [0, 0, 10], [0, 0, 20]]}}},
  {"name": "Runner", "template": "Humanoid",
   "components": {
     "SplineMove": {"path": "Route", "events": [[], [], [
       {"target": "Runner", "component": "CharacterBehaviour", "operation": "characterEscaped",
        "argument": {"object": "Route"}}]]},
     "CharacterBehaviour": {"timeBeforeWalk": 1, "timeBeforeRun": 1, "_runSpeed": 4}}}
])";

// The player's camera 40 units in front of an enemy sniper.
constexpr const char* kSniperRange = R"([
  {"name": "Player", "position": [0, 1.6, 0], "children": [{"name": "Camera", "components": {"Camera": {}}}]},
  {"name": "Sniper", "template": "SniperHumanoid", "position": [0, 0, 40], "rotation": [0, 180, 0],
   "components": {"StartFiring": {"mainCamTransform": "Player/Camera"}},
   "children": [{"name": "Model", "children": [{"name": "Aim", "children": [
     {"name": "Laser", "components": {"LaserScopeCSharp": {"mainCamTransform": "Player/Camera"}}}]}]}]}
])";

// Loads scenes written as text above and looks characters up by path. No death listener is added
// in code here, so a death that reaches the behaviour proves the binding that comes with the
// template.
class HumanoidTemplateTest : public CharacterFixture {
protected:
    CharacterBehaviour& Character(const std::string& path) {
        return *Find(path).GetComponent<CharacterBehaviour>();
    }
    // Goes through the damage component and never touches the behaviour, which must learn of the
    // death from OnDie.
    static void Kill(CharacterBehaviour& character) {
        DamageOf(character).ApplyDamage(100.0f, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f), nullptr, true, false,
                                        nullptr, 0.0f);
    }
    // Reports the text of the first log line above Info as a failure of its own, so the output
    // shows what was wrong and not just that something was.
    static bool Complained() {
        for (const LogLine& line : Log::Lines()) {
            if (line.level != LogLevel::Info) {
                ADD_FAILURE() << line.text;
                return true;
            }
        }
        return false;
    }
};

TEST_F(HumanoidTemplateTest, EveryCharacterClipPlaysOnTheFigureWithoutComplaint) {
    LoadScene(kRoute);
    Animation& animation = *Find("Runner").GetComponent<Animation>();
    for (CharacterAnimEnum clip : kCharacterClips) {
        const std::string name(CharacterAnimName(clip));
        EXPECT_TRUE(animation.Play(name)) << "no clip " << name;
        // Play returning true shows only that the name is known. The frames let the clip drive the
        // figure, so that a complaint about it reaches the log before the check after the loop.
        Frames(2);
    }
    EXPECT_FALSE(Complained());
}

TEST_F(HumanoidTemplateTest, TheHeadIsAColliderOfItsOwnTaggedHeadThatLeadsToTheCharactersDamage) {
    LoadScene(kRoute);
    TarnCharacterDamage& damage = DamageOf(Character("Runner"));
    struct Case {
        float height;
        const char* part;
        bool head;
    };
    for (const Case& c :
         {Case{1.68f, "Head", true}, Case{1.2f, "Torso", false}, Case{0.4f, "LeftLegMesh", false}}) {
        RaycastHit hit;
        // The ray runs along +z, 0.11 to the side of the centre line: there it meets the left leg
        // at 0.4 and still meets the torso and the head higher up. Only layer 15 is tested.
        ASSERT_TRUE(Physics::Raycast(Vec3(-0.11f, c.height, -5.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f,
                                     Physics::LayerBit(15), &hit))
            << c.part;
        EXPECT_EQ(hit.object->GetName(), c.part);
        // Whatever part is hit, the search up through its parents must end at the one damage
        // component of the character.
        EXPECT_EQ(hit.object->GetComponentInParent<TarnCharacterDamage>(), &damage);
        EXPECT_EQ(damage.isHeadshot(*hit.collider), c.head) << c.part;
    }
}

TEST_F(HumanoidTemplateTest, AShotDownCharacterDiesThroughItsBoundListenerAndGoesFiveSecondsLater) {
    LoadScene(kRoute);
    CharacterBehaviour& runner = Character("Runner");
    const Ref<SceneObject> body = &runner.GetSceneObject();
    Kill(runner);
    EXPECT_TRUE(runner.isDead);
    EXPECT_EQ(PlayingClip(runner), "standing_death_forward_01");
    Seconds(5.1f);
    EXPECT_FALSE(body.IsAlive());
}

TEST_F(HumanoidTemplateTest, TheEscapePointBoundInTheSceneReportsTheRunnerItself) {
    LoadScene(kRoute);
    std::vector<SceneObject*> escaped;
    // The event belongs to the class, not to this runner, and the handler writes to a local
    // vector. The connection is declared after the vector and so is destroyed before it.
    const ScopedConnection listening = CharacterBehaviour::OnCharacterEscaped.Add(
        [&](SceneObject* character) { escaped.push_back(character); });
    CharacterBehaviour& runner = Character("Runner");
    runner.startCharacterBehaviour();
    runner.onAlert();
    // One second of waiting and 20 units at 4 a second put the arrival at 6 s; the checks fall at
    // 5.5 and 6.5 s.
    Seconds(1.0f + 20.0f / 4.0f - 0.5f);
    EXPECT_TRUE(escaped.empty());
    Seconds(1.0f);
    // The scene passes the Route object as the argument, yet the event must carry the runner.
    EXPECT_EQ(escaped, std::vector<SceneObject*>{&runner.GetSceneObject()});
}

// Loads the sniper range but leaves the sniper idle until Start, so a test can also look at the
// time before. Kills are noted as seconds since that start.
class HumanoidSniperTest : public HumanoidTemplateTest {
protected:
    void SetUp() override {
        LoadScene(kSniperRange);
        sniper_ = &Character("Sniper");
        laser_ = Find("Sniper/Model/Aim/Laser").GetComponent<LaserScopeCSharp>();
        killsConnection_ =
            LaserScopeCSharp::OnCharacterDied.Add([this] { kills_.push_back(Time::Now() - started_); });
    }
    void Start() {
        started_ = Time::Now();
        sniper_->startCharacterBehaviour();
    }

    CharacterBehaviour* sniper_ = nullptr;
    // A Ref rather than a pointer, since a test asks after the laser once it has been destroyed.
    Ref<LaserScopeCSharp> laser_;
    float started_ = 0.0f;
    std::vector<float> kills_;  // seconds after the start
    ScopedConnection killsConnection_;
};

TEST_F(HumanoidSniperTest, TheLaserShowsWithTheShootClipAndKillsOnceTheAimPointsHaveMet) {
    const LineRenderer& line = *laser_->GetSceneObject().GetComponent<LineRenderer>();
    // An idle sniper must neither show the laser nor kill, however long the player stays in front
    // of it.
    Seconds(5.0f);
    EXPECT_FALSE(line.IsEnabled());
    EXPECT_TRUE(kills_.empty());

    Start();
    EXPECT_EQ(PlayingClip(*sniper_), "Shoot");
    EXPECT_TRUE(line.IsEnabled());
    Seconds(60.0f);
    ASSERT_FALSE(kills_.empty()) << "the laser never caught the met points";
    // Times are appended as they happen, so the front one is the earliest kill; it may not come
    // within the first 20 s.
    EXPECT_GE(kills_.front(), 20.0f);
}

TEST_F(HumanoidSniperTest, KillingTheSniperFirstDestroysTheLaserAndNoKillFollows) {
    Start();
    // Ten seconds is well short of the 20 before which no kill may come, so the sniper dies with
    // the laser on and nothing yet recorded.
    Seconds(10.0f);
    Kill(*sniper_);
    // One frame is enough: the laser goes at the death and does not wait the five seconds that the
    // body does.
    Frames(1);
    EXPECT_FALSE(laser_.IsAlive());
    Seconds(60.0f);
    EXPECT_TRUE(kills_.empty());
}

}  // namespace
}  // namespace platform
