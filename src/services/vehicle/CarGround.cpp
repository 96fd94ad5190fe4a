#include "services/vehicle/CarGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Physics.h"

namespace ws::services {

namespace {
constexpr float kNoGround = std::numeric_limits<float>::lowest();
// Where the underside is sampled, in halves of the width and the length: the
// corners (the wheels), and enough between them that a hump lifts the car too.
constexpr std::array<float, 3> kAcross{-1.0f, 0.0f, 1.0f};
constexpr std::array<float, 5> kAlong{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

Vec3 Flat(float yawDegrees, const Vec3& local) {
    const float yaw = glm::radians(yawDegrees);
    const Vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    return right * local.x + forward * local.z;
}

Quat TiltedRotation(float yawDegrees, float grade, float sideGrade) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Vec3 forward = glm::normalize(Flat(yawDegrees, Vec3(0, 0, 1)) + up * grade);
    const Vec3 slopeRight = glm::normalize(Flat(yawDegrees, Vec3(1, 0, 0)) + up * sideGrade);
    const Vec3 carUp = glm::normalize(glm::cross(forward, slopeRight));
    const Vec3 right = glm::cross(carUp, forward);
    return glm::normalize(glm::quat_cast(glm::mat3(right, carUp, forward)));
}
}  // namespace

bool CarGround::HeightUnder(float x, float z, float& height) {
    height = Physics::GroundHeight(x, z, kNoGround);
    return height > kNoGround;
}

bool CarGround::AnyGroundUnder(const Vec3& position) {
    float height = 0.0f;
    return HeightUnder(position.x, position.z, height);
}

bool CarGround::Settle(float x, float z, float yawDegrees, float margin, CarPose& pose) const {
    const Vec3 centre(x, 0.0f, z);
    // Past the edge nothing is drawn: the widened footprint keeps the car (and the
    // camera behind it) over the ground.
    for (float across : {-1.0f, 1.0f})
        for (float along : {-1.0f, 1.0f}) {
            const Vec3 p = centre + Flat(yawDegrees, Vec3(across * (halfWidth + margin), 0.0f,
                                                          along * (halfLength + margin)));
            float ignored = 0.0f;
            if (!HeightUnder(p.x, p.z, ignored)) return false;
        }
    std::array<std::array<float, kAcross.size()>, kAlong.size()> heights{};
    for (std::size_t row = 0; row < kAlong.size(); ++row)
        for (std::size_t column = 0; column < kAcross.size(); ++column) {
            const Vec3 p =
                centre + Flat(yawDegrees, Vec3(kAcross[column] * halfWidth, 0.0f, kAlong[row] * halfLength));
            if (!HeightUnder(p.x, p.z, heights[row][column])) return false;
        }
    // The wheels at the four corners set the tilt.
    const float rearLeft = heights.front().front(), rearRight = heights.front().back();
    const float frontLeft = heights.back().front(), frontRight = heights.back().back();
    pose.grade = ((frontLeft + frontRight) - (rearLeft + rearRight)) / (4.0f * halfLength);
    pose.sideGrade = ((rearRight + frontRight) - (rearLeft + frontLeft)) / (4.0f * halfWidth);
    pose.rotation = TiltedRotation(yawDegrees, pose.grade, pose.sideGrade);
    // Tilted, the underside's points stand a little nearer the middle than flat: the
    // ground is asked again where they are, and the car lifted off the highest.
    float lift = kNoGround;
    for (float along : kAlong)
        for (float across : kAcross) {
            const Vec3 point = pose.rotation * Vec3(across * halfWidth, 0.0f, along * halfLength);
            float height = 0.0f;
            if (!HeightUnder(x + point.x, z + point.z, height)) return false;
            lift = std::max(lift, height - point.y);
        }
    pose.position = Vec3(x, lift, z);
    return true;
}

}  // namespace ws::services
