/*
 * Turns a tree of model elements into one mesh. ModelBuilder walks the tree: each element reads
 * its style on top of its parent's, works out its copies as matrices, and for each copy either
 * descends into its children or builds a shape and appends it. Matrices multiply on the way down,
 * so vertices arrive in model space. Seeds are derived from the parent's seed and the position in
 * the tree, which keeps the random variation repeatable. The unit cube and quad are built directly
 * from square faces.
 */
#include "engine/graphics/models/model_loader.h"

#include <algorithm>

#include "engine/graphics/models/shapes.h"

namespace Tav {
namespace {

constexpr size_t kMaxVertices = 1'000'000;
// Limits the count of a single element and also the sum over the whole model, groups included.
constexpr int kMaxCopies = 100'000;

/// What a group hands down to its shapes.
struct Style {
    Color color = Color::white;
    float glow = 0;
    float tint = 0;
    float gloss = 0.25f;
    float shade = 0.18f;
    float vary = 0;
    ShapeDetail detail;

    // The current value is the fallback of each read, so whatever an element leaves out stays as
    // its parent had it.
    void Read(ShapeAttributes& attributes) {
        color = attributes.Get("color", color);
        glow = attributes.Get("glow", glow);
        tint = attributes.Get("tint", tint);
        gloss = attributes.Get("gloss", gloss);
        shade = attributes.Get("shade", shade);
        vary = attributes.Get("vary", vary);
        // Read only if present, so that an unset bevel or side count stays empty and each shape
        // can choose one by its own size.
        if (attributes.Has("bevel")) detail.bevel = attributes.GetWithin("bevel", 0.0f, 0.0f, 1e4f);
        if (attributes.Has("sides")) detail.sides = attributes.GetWithin("sides", 0, 3, 256);
        detail.segments = attributes.GetWithin("segments", detail.segments, 1, 16);
        detail.smoothAngle = attributes.GetWithin("smooth", detail.smoothAngle, 0.0f, 170.0f);
        detail.isFaceted = attributes.Get("flat", detail.isFaceted);
    }
};

struct Copy {
    Matrix4x4 matrix;  ///< From the element's own space to its parent's.
    uint32_t seed;
};

/// The copies that `count` asks for: along `step`, turned about the parent's origin, or strewn about.
std::vector<Copy> Repeats(ShapeAttributes& attributes, const Matrix4x4& pose, uint32_t seed) {
    const bool isGrid = attributes.Has("grid");
    const Vector3 grid = attributes.Get("grid", Vector3::one);
    const int columns = Mathf::Clamp(Mathf::RoundToInt(grid.x), 1, 1000);
    const int layers = Mathf::Clamp(Mathf::RoundToInt(grid.y), 1, 1000);
    const int rows = Mathf::Clamp(Mathf::RoundToInt(grid.z), 1, 1000);
    // The product is at most 1000 * 1000 * 1000, which fits an int. GetWithin checks the fallback
    // too, so an oversized grid fails even without a `count`.
    const int count = attributes.GetWithin("count", columns * layers * rows, 0, kMaxCopies);
    const bool isRing = !attributes.Has("step") && !attributes.Has("scatter");
    const Vector3 step = attributes.Get("step", Vector3::zero);
    // With neither `step` nor `scatter` the copies form a ring: a count of 4 turns each one 90
    // degrees further about y. The `max` avoids dividing by zero when the count is 0.
    const Vector3 turn =
        attributes.Get("turn", Vector3(0, isRing ? 360.0f / static_cast<float>(std::max(count, 1)) : 0, 0));
    const Vector3 scatter = attributes.Get("scatter", Vector3::zero);

    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        const uint32_t own = seed * 31 + static_cast<uint32_t>(i);
        const auto index = static_cast<float>(i);
        // Columns fill first, then layers, then rows. In a 3 x 2 x 2 grid, copy 7 lands in column
        // 1, layer 0, row 1. Without a grid all three parts equal the index, so the offset is
        // simply `step` times the index.
        const Vector3 cell =
            isGrid ? Vector3(static_cast<float>(i % columns), static_cast<float>(i / columns % layers),
                             static_cast<float>(i / columns / layers))
                   : Vector3::one * index;
        Vector3 offset = Vector3::Scale(step, cell);
        Matrix4x4 placed = pose;
        if (attributes.Has("scatter")) {
            offset +=
                Vector3::Scale({ShapeNoise(own, 1), ShapeNoise(own, 2), ShapeNoise(own, 3)}, scatter / 2);
            // Noise channels 1 to 5 belong to the scattering; Add uses channel 0 for the colour.
            const Matrix4x4 chance =
                Matrix4x4::TRS(pose.translation(), Quaternion::Euler(0, 180 * ShapeNoise(own, 4), 0),
                               Vector3::one * (1 + 0.3f * ShapeNoise(own, 5)));
            // Moves the element to the origin before the random turn and scaling and back
            // afterwards, so that it changes about its own position and not the parent's origin.
            placed = chance * Matrix4x4::Translate(-pose.translation()) * pose;
        }
        // Right to left: the pose, then the turn about the parent's origin, then the offset.
        copies.push_back(
            {Matrix4x4::TRS(offset, Quaternion::Euler(turn * index), Vector3::one) * placed, own});
    }
    return copies;
}

void AddMirrorImages(ShapeAttributes& attributes, std::vector<Copy>& copies) {
    const auto axes = attributes.Get<std::string>("mirror", "");
    if (axes.size() > 3 || axes.find_first_not_of("xyz") != std::string::npos) {
        attributes.element.Fail("'mirror' names some of the axes x, y and z");
    }
    for (const char axis : axes) {
        Vector3 flip = Vector3::one;
        flip[axis - 'x'] = -1;
        // The count is taken before the loop adds to the list, so each axis doubles what is there:
        // "xz" makes 4 copies of one. An image keeps its original's seed and so has the same
        // random shape. Mirroring reverses the winding, which Append puts right.
        for (size_t i = 0, count = copies.size(); i < count; ++i) {
            copies.push_back({Matrix4x4::Scale(flip) * copies[i].matrix, copies[i].seed});
        }
    }
}

class ModelBuilder {
public:
    MeshData Build(const AssetElement& model) {
        Add(model, Style(), Matrix4x4::identity, 0, true);
        return std::move(mesh_);
    }

private:
    // `style` is taken by value, so what one element sets reaches its children but not its
    // siblings.
    void Add(const AssetElement& element, Style style, const Matrix4x4& parent, uint32_t seed, bool isGroup) {
        if (!isGroup && !element.children.empty())
            element.children.front().Fail("only a <Group> holds shapes");
        ShapeAttributes attributes(element);
        style.Read(attributes);
        seed += static_cast<uint32_t>(attributes.Get("seed", 0)) * 7907;
        // `on` takes the place of `at` for shapes. The one that goes unread, or an `on` at a
        // group, is reported by FailForUnasked.
        const bool standsOn = !isGroup && attributes.Has("on");
        const Matrix4x4 pose = Matrix4x4::TRS(attributes.Get(standsOn ? "on" : "at", Vector3::zero),
                                              Quaternion::Euler(attributes.Get("rotate", Vector3::zero)),
                                              attributes.Get("scale", Vector3::one));
        std::vector<Copy> copies = Repeats(attributes, pose, seed);
        AddMirrorImages(attributes, copies);

        for (const auto& [matrix, ownSeed] : copies) {
            // Checked before each copy is built, so that nested groups, whose counts multiply,
            // stop early.
            if (++copyCount_ > kMaxCopies || mesh_.vertices.size() > kMaxVertices)
                element.Fail("the model is too large");
            uint32_t childSeed = ownSeed * 101;
            for (const AssetElement& child : element.children) {
                Add(child, style, parent * matrix, ++childSeed, child.name == "Group");
            }
            if (isGroup) continue;
            Solid solid = BuildShape(attributes, style.detail, ownSeed);
            // Measured in the shape's own space, before the pose. A box 2 high reaches down to -1
            // and is lifted by 1, so its foot rests on the given point.
            const float lift = standsOn ? -solid.bounds().min().y : 0;
            solid.Transform(parent * matrix * Matrix4x4::Translate({0, lift, 0}));
            Append(solid, style, attributes.Get("color2", style.color), ShapeNoise(ownSeed, 0));
        }
        // Must come last, since building the shape is what asks for its attributes. With a count
        // of 0 nothing was built, and valid attributes would look unknown.
        if (!copies.empty()) attributes.FailForUnasked();
    }

    void Append(const Solid& solid, const Style& style, Color secondColor, float variation) {
        const auto first = static_cast<uint32_t>(mesh_.vertices.size());
        // The solid is already in model space, so top and foot are those of the posed shape. One
        // that is nearly level has no usable height and gets no shading.
        const Bounds box = solid.bounds();
        // Darkening each shape toward its foot stands in for the light that its neighbours keep from it.
        const float shade = box.size().y > 1e-3f ? style.shade * (1 - Mathf::Clamp01(style.glow)) : 0;
        for (const SolidVertex& vertex : solid.vertices) {
            const Color color = Color::Lerp(style.color, secondColor, vertex.secondColor);
            const float depth = Mathf::InverseLerp(box.max().y, box.min().y, vertex.position.y);
            // A variation of 0 means that the vertex has none of its own and takes the one of the
            // whole shape.
            const float chance = vertex.variation != 0 ? vertex.variation : variation;
            mesh_.vertices.push_back(vertex.position);
            mesh_.normals.push_back(vertex.normal);
            // With the default shade of 0.18 and no glow, the foot keeps 0.82 of its colour. The
            // alpha is restored because shading must not change opacity.
            mesh_.colors.push_back(
                (color * ((1 - shade * depth) * (1 + style.vary * chance))).WithAlpha(color.a));
            mesh_.uv[0].emplace_back(vertex.uv);
            mesh_.uv[1].emplace_back(style.glow, style.tint, style.gloss, 0);
        }
        for (size_t i = 0; i < solid.triangles.size(); i += 3) {
            const uint32_t a = solid.triangles[i];
            uint32_t b = solid.triangles[i + 1];
            uint32_t c = solid.triangles[i + 2];
            const std::vector<SolidVertex>& corners = solid.vertices;
            const Vector3 facing = Vector3::Cross(corners[b].position - corners[a].position,
                                                  corners[c].position - corners[a].position);
            // A triangle whose winding disagrees with its normals is turned round, as happens
            // after a mirroring matrix.
            if (Vector3::Dot(facing, corners[a].normal + corners[b].normal + corners[c].normal) < 0)
                std::swap(b, c);
            mesh_.triangles.insert(mesh_.triangles.end(), {first + a, first + b, first + c});
        }
    }

    MeshData mesh_;
    int copyCount_ = 0;
};

/// A unit square that faces away from the origin, `distance` out along the turned -z.
void AddFace(MeshData& mesh, Quaternion turn, float distance) {
    // Must precede the new vertices, as the current count is the index of the first.
    mesh.AddQuadTriangles(static_cast<uint32_t>(mesh.vertices.size()));
    for (const Vector2 uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        mesh.vertices.push_back(turn * Vector3(uv.x - 0.5f, uv.y - 0.5f, -distance));
        mesh.normals.push_back(turn * Vector3::back);
        mesh.uv[0].emplace_back(uv);
    }
}

}  // namespace

MeshData BuildModel(const AssetElement& model) {
    return ModelBuilder().Build(model);
}

MeshData BuildUnitCube() {
    MeshData mesh;
    // Four turns about y give the sides and two about x the top and bottom. Faces share no
    // vertices, so each keeps its own normal.
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) AddFace(mesh, Quaternion::Euler(0, yaw, 0), 0.5f);
    for (const float pitch : {-90.0f, 90.0f}) AddFace(mesh, Quaternion::Euler(pitch, 0, 0), 0.5f);
    return mesh;
}

MeshData BuildUnitQuad() {
    MeshData mesh;
    AddFace(mesh, Quaternion::identity, 0);
    return mesh;
}

}  // namespace Tav
