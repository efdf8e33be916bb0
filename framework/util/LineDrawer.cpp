#include "framework/util/LineDrawer.h"

#include <string>

#include "engine/math/Mathf.h"
#include "framework/base/TLogger.h"

namespace Lorq {

std::vector<Eng::Vector3> LineDrawer::GetCurve(Eng::Vector3 pStart, Eng::Vector3 pEnd, int pCount, float pHorizontalOffset,
                                               float pVerticalRate) {
    using Eng::Vector3;
    if (pCount < 0) TLogger::ToEx("LineDrawer.GetCurve: the point count must not be negative, got " + std::to_string(pCount));
    const float length = Vector3::Distance(pStart, pEnd);
    Vector3 centre = (pStart + pEnd) * 0.5f;
    const float h = Eng::Mathf::Clamp(pHorizontalOffset, -1.0f, 1.0f);
    if (h > 0) centre = Vector3::MoveTowards(centre, pStart, length * h * 0.5f);
    else centre = Vector3::MoveTowards(centre, pEnd, length * -h * 0.5f);

    const Vector3 onLine = Vector3::Project(centre, pEnd - pStart);
    const Vector3 side = Vector3(centre.x - onLine.x, centre.y - onLine.y, 0).normalized();
    centre = centre + side * (onLine - centre).magnitude() * pVerticalRate;

    std::vector<Vector3> points(static_cast<size_t>(pCount));
    const Vector3 from = pStart - centre, to = pEnd - centre;
    for (int i = 1; i <= pCount; ++i) points[i - 1] = centre + Vector3::Slerp(from, to, static_cast<float>(i) / static_cast<float>(pCount));
    return points;
}

} // namespace Lorq
