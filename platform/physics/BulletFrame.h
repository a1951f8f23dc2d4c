// Conversions between the game's left-handed frame and Bullet's right-handed one, at the module's boundary.
//
// The game's axes are x right, y up, z forward (left-handed); Bullet's are right-handed. Mirroring z maps one
// onto the other: a point or a direction (x, y, z) is (x, y, -z) in Bullet. A rotation R becomes M R M with
// M the mirror, which for a quaternion (w, x, y, z) is (w, -x, -y, z). Angular velocities and torques are
// axial vectors: they turn into (-x, -y, z), so that a game torque r × F built with the usual cross product
// turns a body the same way as the force F at the arm r does. Lengths, angles and masses are unchanged.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Math.h"

namespace platform {

class BulletFrame {
public:
    static btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, -v.z}; }
    static Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), -v.z()}; }
    static btQuaternion ToBullet(const Quat& q) { return {-q.x, -q.y, q.z, q.w}; }
    static Quat FromBullet(const btQuaternion& q) { return {q.w(), -q.x(), -q.y(), q.z()}; }
    static btVector3 AxialToBullet(const Vec3& v) { return {-v.x, -v.y, v.z}; }
    static Vec3 AxialFromBullet(const btVector3& v) { return {-v.x(), -v.y(), v.z()}; }
    static btTransform ToBullet(const Vec3& position, const Quat& rotation) {
        return btTransform(ToBullet(rotation), ToBullet(position));
    }
};

}  // namespace platform
