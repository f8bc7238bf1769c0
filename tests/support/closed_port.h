#pragma once

namespace mf::test {

// A port on 127.0.0.1 that nothing listens on: one the system handed out and that was closed again.
int ClosedPort();

}  // namespace mf::test
