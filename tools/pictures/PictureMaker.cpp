// Draws the game's UI pictures as PNG files: the pictures in content/pictures are its output.
//
// Usage: picture_maker OUTPUT_DIR. Every picture is flat shapes given as signed distances, so each edge is
// antialiased by how far a pixel's centre lies from it; star fields come from a fixed seed. The output is the
// same on every run (up to the last bit of the maths library's sin and cos), so the committed files can be
// checked against it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/gl/PngFile.h"

namespace {

// Main walks a table of names and drawing functions; each function paints one Picture and returns
// it, and main writes it out as a PNG. A drawing is built from Shape values, which the combining
// functions wrap into new ones by copying them into a closure, so a shape never depends on the
// life of its parts. Picture::Fill turns a shape's distance into coverage and blends it over what
// is already there, so the order of the Fill calls is the order of the layers, back to front.
constexpr double kPi = 3.14159265358979323846;

// Serves both as a position and as an offset between positions.
struct P {
    double x = 0.0;
    double y = 0.0;
};
P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
double Length(P a) {
    return std::sqrt(Dot(a, a));
}
// With y down, a positive angle turns clockwise on the picture: an offset of {1, 0} turned by 90
// degrees becomes {0, 1}, which points down.
P Rotate(P point, P centre, double degrees) {
    const double angle = degrees * kPi / 180.0;
    const P d = point - centre;
    return centre +
           P{d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle)};
}

// Components run from 0 to 1 and are not premultiplied; Fill multiplies by alpha when it blends.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};
Colour Grey(double level, double alpha = 1.0) {
    return {level, level, level, alpha};
}

// A shape in picture units (y down, like the rows of a picture): its signed distance, negative inside, and a
// box that holds it, so drawing visits only the pixels near it.
struct Shape {
    // Measured in picture units, not pixels; Fill scales it by the picture's unit. A closure
    // holding copies, so the shape can be returned and nested freely.
    std::function<double(P)> distance;
    // The box must hold the whole shape, because Fill never looks beyond it but for a margin of
    // about a pixel. A box that is too large only costs time.
    P min;
    P max;
};

Shape Circle(P centre, double radius) {
    return {[=](P p) { return Length(p - centre) - radius; }, centre - P{radius, radius},
            centre + P{radius, radius}};
}

// Close to a true distance near the edge, which is all antialiasing needs.
Shape Ellipse(P centre, double rx, double ry) {
    return {[=](P p) {
                const P d = p - centre;
                // Dividing by the radii maps the ellipse to the unit circle, and the smaller
                // radius brings the result back to picture units. The zero line is exact; along
                // the longer axis the value grows more slowly than the true distance.
                return (Length({d.x / rx, d.y / ry}) - 1.0) * std::min(rx, ry);
            },
            centre - P{rx, ry}, centre + P{rx, ry}};
}

// `half` is half the full size with the rounding included, so `radius` cuts the corners and does
// not enlarge the box. A radius equal to the smaller half gives round ends, as Cloud uses.
Shape Box(P centre, P half, double radius = 0.0) {
    return {
        [=](P p) {
            const P q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
            const P outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
            // The first term is the distance to the box shrunk by `radius` for points outside it,
            // the second the negative depth for points inside; one of them is zero. Subtracting
            // `radius` moves the edge back out, so at the middle of a side the sum is radius -
            // radius = 0.
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - radius;
        },
        centre - half, centre + half};
}

Shape Segment(P a, P b, double halfWidth) {
    return {[=](P p) {
                const P pa = p - a;
                const P ba = b - a;
                // The nearest point's position along the segment, 0 at a and 1 at b. Clamping it
                // gives the stroke round ends. The two ends must differ, or this divides by zero.
                const double h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0);
                return Length(pa - ba * h) - halfWidth;
            },
            P{std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth},
            P{std::max(a.x, b.x) + halfWidth, std::max(a.y, b.y) + halfWidth}};
}

// The outline closes itself from the last point to the first and may run either way round. The
// list must not be empty, and neighbouring points must differ, since each edge's squared length is
// a divisor.
Shape Polygon(std::vector<P> points) {
    P low = points[0];
    P high = points[0];
    for (const P& point : points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {[points](P p) {
                // Squared distances are compared throughout, so one square root at the end is
                // enough.
                double nearest = Dot(p - points[0], p - points[0]);
                double sign = 1.0;
                // j trails i by one and starts at the last point, so the first pass handles the
                // closing edge.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
                    const P edge = points[j] - points[i];
                    const P w = p - points[i];
                    const P off = w - edge * std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0, 1.0);
                    nearest = std::min(nearest, Dot(off, off));
                    const bool above = p.y >= points[i].y;
                    const bool below = p.y < points[j].y;
                    const bool left = edge.x * w.y > edge.y * w.x;
                    // Flips the sign for each edge that crosses the point's row at a larger x; an
                    // odd number of flips means inside. One comparison includes equality and the
                    // other does not, so a vertex shared by two edges is not counted twice. For
                    // the triangle {0.64, 0.31}, {0.80, 0.31}, {0.72, 0.47} and the point {0.72,
                    // 0.35}, only the right side, at x = 0.78, flips it, so the result is
                    // negative.
                    if ((above && below && left) || (!above && !below && !left)) {
                        sign = -sign;
                    }
                }
                return sign * std::sqrt(nearest);
            },
            low, high};
}

// A star with `count` points, the first straight up.
Shape Star(P centre, double outer, double inner, int count) {
    std::vector<P> points;
    for (int i = 0; i < count * 2; ++i) {
        // Minus a quarter turn is straight up because y points down. The vertices alternate
        // between tips and notches, so five points make ten vertices 36 degrees apart.
        const double angle = -kPi / 2.0 + kPi * i / count;
        const double radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + P{std::cos(angle), std::sin(angle)} * radius);
    }
    return Polygon(points);
}

// The ground under a skyline `height(x)`, across the picture.
Shape Ground(std::function<double(double)> height, double width) {
    return {[=](P p) {
                // The slope is measured across a small step on either side. Dividing the vertical
                // gap by sqrt(1 + slope^2) approximates the distance square to the skyline, which
                // keeps the edge equally soft on steep and flat parts. Below the skyline p.y
                // exceeds the height, so the result is negative, as inside must be. The box ends
                // at y = 1, so this suits pictures one unit tall.
                const double slope = (height(p.x + 0.001) - height(p.x - 0.001)) / 0.002;
                return (height(p.x) - p.y) / std::sqrt(1.0 + slope * slope);
            },
            P{0.0, 0.0}, P{width, 1.0}};
}

// A point is inside if it is inside either shape, hence the smaller distance and a box around
// both.
Shape Union(const Shape& a, const Shape& b) {
    return {[=](P p) { return std::min(a.distance(p), b.distance(p)); },
            P{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            P{std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}
// Needs at least one shape, since the first one starts the fold.
Shape Union(const std::vector<Shape>& shapes) {
    Shape all = shapes[0];
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        all = Union(all, shapes[i]);
    }
    return all;
}
// Inside means inside both, hence the larger distance. The result cannot leave either box, so
// their overlap is enough.
Shape Intersect(const Shape& a, const Shape& b) {
    return {[=](P p) { return std::max(a.distance(p), b.distance(p)); },
            P{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            P{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}
// Negating a distance swaps inside and outside. Cutting only removes area, so the box of `a` still
// holds the result.
Shape Subtract(const Shape& a, const Shape& b) {
    return {[=](P p) { return std::max(a.distance(p), -b.distance(p)); }, a.min, a.max};
}
// The shape with its edge moved out by `width`: an outline drawn under it.
Shape Grown(const Shape& shape, double width) {
    // The box has to grow with the edge, or Fill would cut the outline off near the old one.
    return {[=](P p) { return shape.distance(p) - width; }, shape.min - P{width, width},
            shape.max + P{width, width}};
}
// The shape itself is not changed: each queried point is turned back by the same angle and
// measured against the original. Turning keeps lengths, so the distances stay valid. The new box
// is the upright one around the four turned corners.
Shape Rotated(const Shape& shape, P centre, double degrees) {
    P low{1e9, 1e9};
    P high{-1e9, -1e9};
    for (const P corner : {shape.min, P{shape.max.x, shape.min.y}, shape.max, P{shape.min.x, shape.max.y}}) {
        const P turned = Rotate(corner, centre, degrees);
        low = {std::min(low.x, turned.x), std::min(low.y, turned.y)};
        high = {std::max(high.x, turned.x), std::max(high.y, turned.y)};
    }
    return {[=](P p) { return shape.distance(Rotate(p, centre, -degrees)); }, low, high};
}

// A picture being drawn: premultiplied colours in doubles, painted shape by shape with "over".
class Picture {
public:
    // `unit` pixels make one picture unit; the picture spans width/unit by height/unit units.
    Picture(int width, int height, double unit)
        : width_(width),
          height_(height),
          unit_(unit),
          pixels_(static_cast<std::size_t>(width * height) * 4, 0.0) {}

    double Width() const { return width_ / unit_; }
    double Height() const { return height_ / unit_; }
    // Reaches a unit beyond the borders, so no border pixel falls in the antialiased band; Fill
    // clips the excess.
    Shape Everywhere() const { return Box({Width() / 2, Height() / 2}, {Width() / 2 + 1, Height() / 2 + 1}); }

    void Fill(const Shape& shape, const Colour& colour) {
        Fill(shape, [&](P) { return colour; });
    }
    void Fill(const Shape& shape, const std::function<Colour(P)>& paint) {
        // The box in pixels, widened by one for the soft edge and clipped to the picture. x1 and
        // y1 are exclusive, so a shape wholly outside leaves an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * unit_)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * unit_)) - 1);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.max.x * unit_)) + 1);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.max.y * unit_)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const P centre{(x + 0.5) / unit_, (y + 0.5) / unit_};
                // Distance in pixels decides the coverage: half a pixel inside gives 1, on the
                // edge 0.5, half a pixel outside 0. With 128 pixels to the unit, a distance of
                // 0.002 is 0.256 pixels and gives 0.244.
                const double coverage = std::clamp(0.5 - shape.distance(centre) * unit_, 0.0, 1.0);
                if (coverage <= 0.0) {
                    continue;
                }
                const Colour colour = paint(centre);
                const double alpha = colour.a * coverage;
                double* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
                // Stored colour is already multiplied by its alpha, so old content is scaled only
                // by what the new layer lets through. White at alpha 0.5 on a clear pixel stores
                // 0.5 in all four channels; a second such layer makes it 0.75.
                pixel[0] = colour.r * alpha + pixel[0] * (1.0 - alpha);
                pixel[1] = colour.g * alpha + pixel[1] * (1.0 - alpha);
                pixel[2] = colour.b * alpha + pixel[2] * (1.0 - alpha);
                pixel[3] = alpha + pixel[3] * (1.0 - alpha);
            }
        }
    }

    // The PNG image takes plain colour, so the alpha is divided out again before rounding to
    // bytes.
    platform::PngImage ToPng() const {
        platform::PngImage image;
        image.width = width_;
        image.height = height_;
        image.rgba.resize(pixels_.size());
        const auto byte = [](double value) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
        };
        for (std::size_t i = 0; i < pixels_.size(); i += 4) {
            const double alpha = pixels_[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                // A pixel no shape touched has alpha 0; writing 0 avoids dividing by it.
                image.rgba[i + c] = alpha > 0.0 ? byte(pixels_[i + c] / alpha) : 0;
            }
            image.rgba[i + 3] = byte(alpha);
        }
        return image;
    }

private:
    int width_;
    int height_;
    // Pixels per picture unit, on both axes.
    double unit_;
    // Four doubles a pixel (red, green, blue, alpha), row by row from the top; all zero means
    // fully clear.
    std::vector<double> pixels_;
};

// A small deterministic random source (a linear congruential generator), so runs match.
class Seed {
public:
    // Returns a number from 0 up to but not including 1. The state wraps at 32 bits by unsigned
    // arithmetic. The lowest 8 bits are dropped because they repeat soonest in such a generator,
    // and the other 24 fit a double exactly.
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    // Every Seed starts here, so a picture's stars do not depend on which pictures were drawn
    // before it.
    std::uint32_t state_ = 0x51c7a9e3u;
};

// A vertical blend from `top` to `bottom` across the picture.
std::function<Colour(P)> Gradient(double height, Colour top, Colour bottom) {
    return [=](P p) {
        // Clamped, so points above the top or below `height` keep the end colours. From grey 0.55
        // to 1.0 over one unit, y = 0.5 gives 0.775.
        const double t = std::clamp(p.y / height, 0.0, 1.0);
        return Colour{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

// The golds are shared by the three coin stacks and the medal, so changing one alters all four
// pictures.
const Colour kGoldFace{0.98, 0.80, 0.22};
const Colour kGoldLight{1.00, 0.91, 0.50};
const Colour kGoldEdge{0.86, 0.60, 0.12};
const Colour kGoldDark{0.55, 0.35, 0.04};
const Colour kInk{0.08, 0.08, 0.10};

// --- Sprites (128 x 128, one unit across) ---

// Neutral greys: every use tints it gold.
Picture Coin() {
    Picture picture(128, 128, 128);
    const P c{0.5, 0.5};
    // The darker disc stays visible as a rim 0.07 wide around the white face drawn next.
    picture.Fill(Circle(c, 0.47), Grey(0.72));
    picture.Fill(Circle(c, 0.40), Grey(1.0));
    picture.Fill(Subtract(Circle(c, 0.355), Circle(c, 0.33)), Grey(0.80));
    picture.Fill(Star(c, 0.22, 0.095, 5), Grey(0.78));
    return picture;
}

// One coin of a stack, seen from the side and above: its rim band, then its face.
void StackedCoin(Picture& picture, P top, double rx, double ry, double thickness) {
    const P middle = top + P{0.0, thickness / 2};
    // The band is a straight-sided strip whose lower end is rounded by an ellipse. Its flat top is
    // hidden when the face is painted over it.
    const Shape band = Union(Box(middle, {rx, thickness / 2}), Ellipse(top + P{0.0, thickness}, rx, ry));
    const Shape face = Ellipse(top, rx, ry);
    // The outline goes round band and face together and is painted first, so no dark line runs
    // between the two.
    picture.Fill(Grown(Union(band, face), 0.014), kGoldDark);
    picture.Fill(band, kGoldEdge);
    picture.Fill(face, kGoldFace);
    picture.Fill(Subtract(Ellipse(top, rx * 0.78, ry * 0.78), Ellipse(top, rx * 0.66, ry * 0.66)),
                 kGoldLight);
}

// `bottom` is where the lowest coin's front edge touches, before its outline. Coins are painted
// from the bottom up, each covering part of the one below. With rx 0.30 the thickness is 0.084 and
// ry 0.108, so a stack standing at 0.86 has its faces at 0.668, 0.584 and 0.500.
void CoinStack(Picture& picture, double x, double bottom, int count, double rx) {
    const double thickness = rx * 0.28;
    const double ry = rx * 0.36;
    for (int i = 0; i < count; ++i) {
        StackedCoin(picture, {x, bottom - ry - thickness * (i + 1)}, rx, ry, thickness);
    }
}

Picture CoinsSmall() {
    Picture picture(128, 128, 128);
    CoinStack(picture, 0.5, 0.86, 3, 0.30);
    return picture;
}

Picture CoinsMedium() {
    Picture picture(128, 128, 128);
    // The taller stack stands further back, at a smaller y, so it is painted before the one in
    // front.
    CoinStack(picture, 0.62, 0.80, 5, 0.24);
    CoinStack(picture, 0.34, 0.90, 3, 0.24);
    return picture;
}

Picture CoinsLarge() {
    Picture picture(128, 128, 128);
    CoinStack(picture, 0.5, 0.80, 7, 0.2);
    CoinStack(picture, 0.24, 0.92, 4, 0.2);
    CoinStack(picture, 0.76, 0.92, 5, 0.2);
    return picture;
}

// A folded map with a dashed route to a pin.
Picture Chapter() {
    Picture picture(128, 128, 128);
    std::vector<Shape> panels;
    for (int i = 0; i < 3; ++i) {
        const double x0 = 0.08 + 0.28 * i;
        const double x1 = x0 + 0.28;
        // Alternating the lift reverses the slope from panel to panel while their shared edges
        // still meet: the first panel's top falls from 0.20 to 0.25, and the second's rises from
        // 0.25 back to 0.20.
        const double lift = i % 2 == 0 ? 0.0 : 0.05;
        panels.push_back(
            Polygon({{x0, 0.20 + lift}, {x1, 0.25 - lift}, {x1, 0.85 - lift}, {x0, 0.80 + lift}}));
    }
    // Only the combined silhouette is outlined; the folds show through the panels' two tones
    // instead.
    picture.Fill(Grown(Union(panels), 0.018), Colour{0.36, 0.25, 0.14});
    for (int i = 0; i < 3; ++i) {
        picture.Fill(panels[static_cast<std::size_t>(i)],
                     i % 2 == 0 ? Colour{0.96, 0.91, 0.77} : Colour{0.84, 0.78, 0.62});
    }
    const std::vector<P> route{{0.18, 0.72}, {0.36, 0.56}, {0.52, 0.64}, {0.70, 0.44}};
    const Colour red{0.84, 0.16, 0.12};
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const P from = route[i];
        const P step = route[i + 1] - from;
        const double length = Length(step);
        // A dash of 0.035 starts every 0.07, and the pattern begins afresh at each corner of the
        // route. The last dash is cut at the corner: the first leg is about 0.241 long, so the
        // dash starting at 0.21 ends there and not at 0.245.
        for (double along = 0.0; along < length; along += 0.07) {
            const double end = std::min(along + 0.035, length);
            picture.Fill(Segment(from + step * (along / length), from + step * (end / length), 0.014), red);
        }
    }
    const P head{0.72, 0.27};
    const Shape pin = Union(Circle(head, 0.10), Polygon({{0.64, 0.31}, {0.80, 0.31}, {0.72, 0.47}}));
    picture.Fill(Grown(pin, 0.016), Colour{0.35, 0.05, 0.04});
    picture.Fill(pin, red);
    picture.Fill(Circle(head, 0.042), Grey(1.0));
    return picture;
}

// A gold medal on two ribbon straps.
Picture GoldenMedal() {
    Picture picture(128, 128, 128);
    const Shape left = Polygon({{0.24, 0.0}, {0.44, 0.0}, {0.62, 0.52}, {0.42, 0.52}});
    const Shape right = Polygon({{0.76, 0.0}, {0.56, 0.0}, {0.38, 0.52}, {0.58, 0.52}});
    picture.Fill(Grown(Union(left, right), 0.014), kInk);
    // The straps cross, and the left one, painted second, lies on top.
    picture.Fill(right, Colour{0.82, 0.16, 0.16});
    picture.Fill(left, Colour{0.16, 0.36, 0.78});
    const P c{0.5, 0.66};
    // Painted after the straps, so the medal hides their lower ends.
    picture.Fill(Circle(c, 0.31), kGoldDark);
    picture.Fill(Circle(c, 0.29), kGoldEdge);
    picture.Fill(Circle(c, 0.23), kGoldFace);
    picture.Fill(Star(c, 0.16, 0.068, 5), kGoldLight);
    return picture;
}

// A four-pointed glint.
Shape Sparkle(P centre, double size) {
    return Star(centre, size, size * 0.28, 4);
}

Picture LuckyStar() {
    Picture picture(128, 128, 128);
    const P c{0.5, 0.54};
    // A larger star underneath acts as the border and keeps sharp tips, where Grown would round
    // them.
    picture.Fill(Star(c, 0.46, 0.21, 5), Colour{0.93, 0.50, 0.06});
    picture.Fill(Star(c, 0.38, 0.175, 5), Colour{1.0, 0.82, 0.18});
    picture.Fill(Star(c + P{-0.03, -0.03}, 0.16, 0.07, 5), Colour{1.0, 0.94, 0.62});
    const Colour glint{1.0, 0.95, 0.70};
    picture.Fill(Sparkle({0.13, 0.14}, 0.08), glint);
    picture.Fill(Sparkle({0.88, 0.18}, 0.06), glint);
    picture.Fill(Sparkle({0.86, 0.86}, 0.07), glint);
    return picture;
}

// A scoped rifle, muzzle up to the right, so a long gun fits a square tile.
Picture Rifle() {
    Picture picture(128, 128, 128);
    const P c{0.5, 0.5};
    // The parts are laid out level, with the muzzle at the right, and then turned anticlockwise
    // about the centre. Level coordinates may therefore leave the picture: the muzzle's centre at
    // {1.05, 0.49} lands near {0.96, 0.20}.
    const double tilt = -32.0;
    const auto turned = [&](const Shape& shape) { return Rotated(shape, c, tilt); };
    const Shape stock = turned(Polygon({{-0.04, 0.50},
                                        {0.08, 0.45},
                                        {0.30, 0.46},
                                        {0.34, 0.50},
                                        {0.30, 0.56},
                                        {0.20, 0.57},
                                        {0.08, 0.63},
                                        {-0.04, 0.63}}));
    const Shape body = turned(Box({0.45, 0.505}, {0.13, 0.04}, 0.01));
    const Shape grip = turned(Polygon({{0.35, 0.53}, {0.42, 0.53}, {0.39, 0.65}, {0.32, 0.65}}));
    const Shape magazine = turned(Box({0.51, 0.58}, {0.03, 0.045}, 0.008));
    const Shape barrel = turned(Box({0.80, 0.49}, {0.24, 0.016}));
    const Shape muzzle = turned(Box({1.05, 0.49}, {0.03, 0.026}, 0.006));
    const Shape mounts =
        turned(Union(Box({0.44, 0.445}, {0.014, 0.024}), Box({0.58, 0.445}, {0.014, 0.024})));
    const Shape scope = turned(Union(Box({0.50, 0.41}, {0.16, 0.030}, 0.02),
                                     Polygon({{0.62, 0.38}, {0.70, 0.365}, {0.70, 0.455}, {0.62, 0.44}})));
    const Shape lens = turned(Box({0.695, 0.41}, {0.008, 0.036}, 0.004));
    // The lens is left out because it sits at the end of the scope, which already carries the
    // outline.
    const Shape whole = Union({stock, body, grip, magazine, barrel, muzzle, mounts, scope});
    picture.Fill(Grown(whole, 0.014), kInk);
    const Colour metal{0.36, 0.38, 0.42};
    const Colour dark{0.18, 0.19, 0.22};
    // The order hides the joints: the body covers the inner ends of stock and barrel, and the
    // scope covers the tops of its mounts.
    picture.Fill(stock, Colour{0.58, 0.38, 0.20});
    picture.Fill(barrel, metal);
    picture.Fill(muzzle, dark);
    picture.Fill(body, metal);
    picture.Fill(grip, dark);
    picture.Fill(magazine, dark);
    picture.Fill(mounts, dark);
    picture.Fill(scope, Colour{0.14, 0.15, 0.17});
    picture.Fill(lens, Colour{0.40, 0.66, 0.90});
    return picture;
}

// --- Loading backgrounds (640 x 360, one unit tall). Light greys: the Image's colour gives the hue. ---

// Scattered small stars in the band `top`..`bottom`, away from `clear` by `margin`.
void Stars(Picture& picture, Seed& seed, int count, double top, double bottom, P clear, double margin) {
    for (int i = 0; i < count; ++i) {
        const P at{seed.Next() * picture.Width(), top + seed.Next() * (bottom - top)};
        const double radius = 0.0025 + seed.Next() * 0.004;
        const double alpha = 0.55 + seed.Next() * 0.45;
        // The test comes after all four random draws, so a skipped star uses up as many numbers as
        // a painted one. Moving `clear` or changing `margin` leaves the other stars in place.
        if (Length(at - clear) > margin) {
            picture.Fill(Circle(at, radius), Grey(1.0, alpha));
        }
    }
}

// A night sky with a crescent moon.
Picture Loading0() {
    Picture picture(640, 360, 360);
    picture.Fill(picture.Everywhere(), Gradient(1.0, Grey(0.55), Grey(1.0)));
    Seed seed;
    const P moon{1.38, 0.26};
    Stars(picture, seed, 70, 0.02, 0.62, moon, 0.2);
    picture.Fill(Circle(moon, 0.17), Grey(1.0, 0.12));
    // The disc cut away is shifted right and up, which leaves the crescent at the lower left,
    // about 0.07 wide at its thickest.
    picture.Fill(Subtract(Circle(moon, 0.11), Circle(moon + P{0.05, -0.035}, 0.10)), Grey(1.0));
    return picture;
}

// A low sun cut by bands, over a dusk sky.
Picture Loading1() {
    Picture picture(640, 360, 360);
    picture.Fill(picture.Everywhere(), Gradient(1.0, Grey(0.62), Grey(0.82)));
    const P sun{0.89, 0.60};
    Shape bands = Box({sun.x, 0.57}, {0.3, 0.006});
    for (int i = 1; i < 7; ++i) {
        // Bands get thicker downwards, from 0.012 to 0.054 in full height, and are wider than the
        // sun. They are cut out of the disc, not painted on it, so the sky and halo show through.
        bands = Union(bands, Box({sun.x, 0.57 + 0.045 * i}, {0.3, 0.006 + 0.0035 * i}));
    }
    picture.Fill(Circle(sun, 0.32), Grey(1.0, 0.10));
    picture.Fill(Subtract(Circle(sun, 0.26), bands), Grey(1.0));
    return picture;
}

// Rolling hills under an open sky, with three birds.
Picture Loading2() {
    Picture picture(640, 360, 360);
    const double width = picture.Width();
    picture.Fill(picture.Everywhere(), Gradient(1.0, Grey(0.70), Grey(1.0)));
    // The hills go from far to near: each one starts lower, is darker and covers the foot of the
    // one before.
    picture.Fill(Ground([](double x) { return 0.50 + 0.05 * std::sin(3.0 * x + 0.5); }, width), Grey(0.88));
    picture.Fill(Ground([](double x) { return 0.60 + 0.06 * std::sin(2.2 * x + 2.0); }, width), Grey(0.76));
    picture.Fill(Ground([](double x) { return 0.70 + 0.05 * std::sin(4.0 * x); }, width), Grey(0.64));
    for (const P bird : {P{0.42, 0.22}, P{0.52, 0.17}, P{0.57, 0.26}}) {
        const double span = 0.03;
        // Two strokes that meet at the bird's position, with the wing tips slightly higher.
        picture.Fill(Union(Segment(bird + P{-span, -0.012}, bird, 0.004),
                           Segment(bird, bird + P{span, -0.012}, 0.004)),
                     Grey(0.45));
    }
    return picture;
}

// A cloud: puffs on a flat base.
Shape Cloud(P base, double size) {
    // No part reaches below base.y, which keeps the underside flat. Joining the puffs into one
    // shape matters because clouds are filled with alpha below 1: filled one by one, the overlaps
    // would show as brighter patches.
    return Union({Box(base + P{0.0, -size * 0.25}, {size * 1.2, size * 0.25}, size * 0.25),
                  Circle(base + P{-size * 0.55, -size * 0.45}, size * 0.45),
                  Circle(base + P{size * 0.15, -size * 0.70}, size * 0.65),
                  Circle(base + P{size * 0.80, -size * 0.40}, size * 0.40)});
}

// Drifting clouds under a first-quarter moon.
Picture Loading3() {
    Picture picture(640, 360, 360);
    picture.Fill(picture.Everywhere(), Gradient(1.0, Grey(0.60), Grey(0.95)));
    Seed seed;
    const P moon{0.30, 0.20};
    Stars(picture, seed, 40, 0.02, 0.45, moon, 0.16);
    // The box covers just the half of the disc to the right of its centre, so that side is lit.
    picture.Fill(Intersect(Circle(moon, 0.085), Box(moon + P{0.05, 0.0}, {0.05, 0.1})), Grey(1.0));
    picture.Fill(Cloud({0.55, 0.36}, 0.09), Grey(1.0, 0.85));
    picture.Fill(Cloud({1.25, 0.24}, 0.07), Grey(1.0, 0.80));
    picture.Fill(Cloud({1.55, 0.50}, 0.11), Grey(1.0, 0.85));
    picture.Fill(Cloud({0.15, 0.58}, 0.08), Grey(1.0, 0.75));
    return picture;
}

// --- The scope overlay (768 x 768, one unit across): black outside the lens, a thin ring inside its edge,
// a fine crosshair with mil-dots and heavy posts toward the rim; clear everywhere else. ---
Picture ScopeRing() {
    Picture picture(768, 768, 768);
    const P c{0.5, 0.5};
    const double lens = 0.49;
    const Colour black{0.0, 0.0, 0.0, 1.0};
    // Nothing is painted inside the lens at this point, so its alpha stays 0 and the view shows
    // through.
    picture.Fill(Subtract(picture.Everywhere(), Circle(c, lens)), black);
    picture.Fill(Subtract(Circle(c, 0.474), Circle(c, 0.467)), black);
    const Shape inside = Circle(c, lens);
    picture.Fill(Intersect(Union(Box(c, {lens, 0.0014}), Box(c, {0.0014, lens})), inside), black);
    for (const P direction : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}}) {
        // Each post runs from 0.30 to the lens edge at 0.49, so its centre is 0.395 from the
        // middle and its half-length 0.095. The thin half goes on the axis across the direction.
        const P post = c + direction * ((0.30 + lens) / 2);
        const P half = direction.x != 0 ? P{(lens - 0.30) / 2, 0.006} : P{0.006, (lens - 0.30) / 2};
        picture.Fill(Intersect(Box(post, half), inside), black);
        // The dots sit 0.03 apart and the last is at 0.24, which leaves a gap before the post
        // begins at 0.30.
        for (int k = 1; k <= 8; ++k) {
            picture.Fill(Circle(c + direction * (0.03 * k), 0.0045), black);
        }
    }
    return picture;
}

// Main adds ".png" to `name` to make the file name, so the names must differ.
struct Entry {
    const char* name;
    Picture (*draw)();
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_maker OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code status;
    // The overload with an error code reports failure without throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, status);
    if (status) {
        std::fprintf(stderr, "picture_maker: cannot make '%s': %s\n", folder.string().c_str(),
                     status.message().c_str());
        return 1;
    }
    const Entry entries[] = {{"coin", Coin},
                             {"coins_small", CoinsSmall},
                             {"coins_medium", CoinsMedium},
                             {"coins_large", CoinsLarge},
                             {"chapter", Chapter},
                             {"golden_medal", GoldenMedal},
                             {"lucky_star", LuckyStar},
                             {"rifle", Rifle},
                             {"loading_0", Loading0},
                             {"loading_1", Loading1},
                             {"loading_2", Loading2},
                             {"loading_3", Loading3},
                             {"scope_ring", ScopeRing}};
    // Each picture is drawn, written and dropped before the next. The first failed write ends the
    // run with status 1 and leaves the files written so far; a wrong argument count gives 2.
    for (const Entry& entry : entries) {
        std::string error;
        if (!platform::PngFile::Write(folder / (std::string(entry.name) + ".png"), entry.draw().ToPng(),
                                      error)) {
            std::fprintf(stderr, "picture_maker: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("drew %zu pictures into %s\n", std::size(entries), folder.string().c_str());
    return 0;
}
