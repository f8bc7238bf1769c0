#pragma once

#include <boost/system/error_code.hpp>
#include <string>

#include "tools/api_server/routes.h"

namespace MergefrontApi {

// The reply as the bytes of one HTTP/1.x response, head and body together, so that it leaves in one
// write. `version` is the request's (10 or 11); without `keepAlive` the response says it closes.
std::string WireReply(const Reply& reply, unsigned version, bool keepAlive, bool headOnly);

// The answer to a request the parser refused with `error`; `startLineRead` when it had taken the request's
// first line before.
Reply UnreadableReply(const boost::system::error_code& error, bool startLineRead);

// The answer to a request whose head or body did not arrive within its time.
Reply TimedOutReply();

}  // namespace MergefrontApi
