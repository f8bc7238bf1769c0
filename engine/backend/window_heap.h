#pragma once

namespace engine {

// A window's big buffers (atlases, their uploads, kept pictures, stretched parts) come and go in megabytes.
// With glibc's default the threshold above which a block is mapped on its own rises to the largest block
// freed so far, after which such buffers come from the heap, and what they free stays with the process (a
// battle held 8 MiB more so). Fixed at 1 MiB, they are mapped on their own and given back when freed, and
// the heap's top is trimmed as usual. Nothing elsewhere than glibc.
void KeepLargeBuffersMapped();

}  // namespace engine
