/*
 * Reads the wall clock in whole seconds and shifts it by timeOffset, also in seconds.
 */
#include "tools/api_server/serving.h"

namespace MergefrontApi {

std::int64_t Serving::Now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + timeOffset;
}

}  // namespace MergefrontApi
