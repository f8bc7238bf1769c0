#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// A calendar moment as the key-value stores keep it.
using DateTime = std::chrono::system_clock::time_point;

// The text form of stored date-times: local time with its offset from UTC, to the second
// ("2024-05-01 13:45:10 +02:00"), so that a stored moment reads back exactly whatever the time zone does.
namespace DateTimeText {
std::string Format(DateTime moment);
// Also accepts the form without offset, read as local time. Nothing for any other text.
std::optional<DateTime> Parse(const std::string& text);
}  // namespace DateTimeText

// "Now" for date-time reads that have no default: the trusted server time once the time service has
// registered itself, the device clock until then.
class PrefsClock {
  public:
    static DateTime Now();
    static void SetNowSource(std::function<DateTime()> source);
};
