#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// Makes a batch of textured triangles safe for SDL's software rasteriser, which goes wrong in two ways:
//
// - It finds a pixel's texel from one 32-bit product: a corner's texel coordinate times the triangle's
//   doubled area in half pixels. Big triangles far into a texture (a 960-pixel sprite turned on screen,
//   from deep in a 2048-wide atlas) overflow it, and show some other part of the atlas. Triangles with an
//   edge longer than the texture's size allows are halved at their longest edge until none is. Whether an
//   edge is cut, and where, depends on the edge alone, so neighbours cut a shared edge alike and no cracks
//   open.
// - It truncates each corner's coordinate to a whole texel: a sprite edge that comes out a hair short of
//   its texel boundary (as 1 - v often does) takes its first row or column from the neighbour. Every
//   coordinate is moved a small fraction of a texel forward.
//
// `indices` are rewritten; new corners are appended to `vertices`.
void FitSoftwareTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int textureWidth,
                          int textureHeight);

}  // namespace engine
