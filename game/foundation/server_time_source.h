#pragma once

#include <cstdint>

namespace Foundation {

// The trusted server time lives above this library (SyncData, which joins the run's services while it
// lives); TimeUtil::GetServerTimestamp reads it through this.
class ServerTimeSource {
public:
    virtual ~ServerTimeSource() = default;
    // The trusted time, or -1 before the first sync.
    virtual std::int32_t GetServerTimestamp() = 0;
};

}  // namespace Foundation
