#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

// Opens web and mail addresses for the host's store-page and contact actions. Only http, https and mailto
// addresses of printable ASCII are accepted. An accepted address is recorded (Opened) and, unless the
// setting "host.open_urls" is "0" (tests, headless runs), handed to the platform's opener ("host.url_opener",
// "xdg-open" by default) as its single argument: the opener is started directly, never through a shell,
// with its input and output on /dev/null, and the frame does not wait for it.
class UrlOpener {
public:
    static bool IsAllowed(std::string_view url);
    // False when the address is refused.
    static bool Open(const std::string& url);
    // Accepted addresses of this process, in order.
    static const std::vector<std::string>& Opened();
    // Waits until every opener started so far has exited (tests).
    static void WaitForLaunched();
};

}  // namespace Desktop
