#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Values crossing the bridge to a host class, as a static call's arguments and result.
using HostValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;

// One class of the native host: answers static calls by method name. An implementation that does not know
// a method returns an empty value.
class HostClass {
public:
    virtual ~HostClass() = default;
    virtual HostValue CallStatic(const std::string& method, const std::vector<HostValue>& args) = 0;
};

// The host classes the application has registered, by full class name ("<app id>.util.Utility"). On a
// phone these would be the host's own classes; on the desktop the application registers its desktop host,
// and tests register theirs. With nothing registered every bridge call falls back.
class PlatformHosts {
public:
    static void Register(const std::string& fullClassName, std::shared_ptr<HostClass> host);
    static void Unregister(const std::string& fullClassName);
    static std::shared_ptr<HostClass> Find(const std::string& fullClassName);
    // "<application identifier>.<short name>".
    static std::string FullClassName(const std::string& shortName);
};

// Readers of host results that tolerate a host answering with another type (they answer the fallback).
namespace HostValues {
bool ToBool(const HostValue& v, bool fallback);
int ToInt(const HostValue& v, int fallback);
std::string ToString(const HostValue& v, const std::string& fallback = {});
bool IsEmpty(const HostValue& v);
}  // namespace HostValues
