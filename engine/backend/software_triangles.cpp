#include "engine/backend/software_triangles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Far enough to carry a coordinate that float arithmetic left just below a whole texel over it, too
// little to move any other onto the next texel.
constexpr float kTexelNudge = 1.0f / 64.0f;
// Halvings of one triangle at most: only absurd sizes (or coordinates that are not numbers) get there.
constexpr int kMaxDepth = 24;

// The longest edge, in pixels, a triangle may have. Its doubled area in half pixels is 4 · 2 · area,
// at most 4 · (√3 / 2) · edge² for edges up to `edge` (a pixel more each, from SDL truncating corners to
// whole pixels); times the largest texel coordinate it must stay below 2^31, kept below 2^30 here.
float LongestEdge(int textureWidth, int textureHeight) {
    const double texels = std::max(textureWidth, textureHeight);
    const double edge = std::sqrt(1073741824.0 / (4.0 * 0.8661 * texels)) - 1.5;
    return static_cast<float>(std::max(edge, 8.0));
}

float Length2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

// Symmetric in its arguments, so the two triangles on an edge get the very same corner.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

struct Cutter {
    std::vector<SDL_Vertex>& vertices;
    std::vector<int>& out;
    float limit2;

    void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        out.insert(out.end(), {base, base + 1, base + 2});
    }

    // Corners in their order, so the halves keep the triangle's winding.
    void Cut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
        const float ab = Length2(a, b), bc = Length2(b, c), ca = Length2(c, a);
        const float longest = std::max({ab, bc, ca});
        if (!(longest > limit2) || depth >= kMaxDepth) {
            Emit(a, b, c);
            return;
        }
        if (longest == ab) {
            const SDL_Vertex m = Midpoint(a, b);
            Cut(a, m, c, depth + 1);
            Cut(m, b, c, depth + 1);
        } else if (longest == bc) {
            const SDL_Vertex m = Midpoint(b, c);
            Cut(a, b, m, depth + 1);
            Cut(a, m, c, depth + 1);
        } else {
            const SDL_Vertex m = Midpoint(c, a);
            Cut(a, b, m, depth + 1);
            Cut(m, b, c, depth + 1);
        }
    }
};
}  // namespace

void FitSoftwareTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureWidth,
                          int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0) return;
    const float du = kTexelNudge / static_cast<float>(textureWidth),
                dv = kTexelNudge / static_cast<float>(textureHeight);
    // SDL refuses a whole batch with a coordinate past 1.
    for (SDL_Vertex& v : vertices) {
        v.tex_coord.x = std::min(v.tex_coord.x + du, 1.0f);
        v.tex_coord.y = std::min(v.tex_coord.y + dv, 1.0f);
    }
    const float edge = LongestEdge(textureWidth, textureHeight);
    const float limit2 = edge * edge;
    auto fits = [&](int i) {
        const SDL_Vertex &a = vertices[static_cast<std::size_t>(indices[i])],
                         &b = vertices[static_cast<std::size_t>(indices[i + 1])],
                         &c = vertices[static_cast<std::size_t>(indices[i + 2])];
        return Length2(a, b) <= limit2 && Length2(b, c) <= limit2 && Length2(c, a) <= limit2;
    };
    const int n = static_cast<int>(indices.size()) / 3 * 3;
    int first = 0;
    while (first < n && fits(first))
        first += 3;
    if (first == n) return;  // the usual case: nothing to cut

    std::vector<int> out(indices.begin(), indices.begin() + first);
    Cutter cutter{vertices, out, limit2};
    for (int i = first; i < n; i += 3) {
        if (fits(i)) {
            out.insert(out.end(), indices.begin() + i, indices.begin() + i + 3);
            continue;
        }
        // Copies: cutting appends to the vertices they come from.
        const SDL_Vertex a = vertices[static_cast<std::size_t>(indices[i])],
                         b = vertices[static_cast<std::size_t>(indices[i + 1])],
                         c = vertices[static_cast<std::size_t>(indices[i + 2])];
        cutter.Cut(a, b, c, 0);
    }
    indices = std::move(out);
}

}  // namespace engine
