// A line through a list of points with a width and colour blended from start to end: laser beams, sight
// lines.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

// Points are in world space with `useWorldSpace`, else in the object's own space and carried by its
// transform.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f};
    bool useWorldSpace = true;

    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points, drops those past `count` and adds new ones at the origin. A negative count (a
    // content value gone wrong) is taken as 0, with a warning naming the object.
    void SetPositionCount(int count);
    // `index` must be below the point count.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    // Replaces every point; the count follows.
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& GetPositions() const { return positions_; }
    std::vector<Vec3> GetWorldPositions() const;

    // Around the points, widened by half the larger width.
    Bounds GetBounds() const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace platform
