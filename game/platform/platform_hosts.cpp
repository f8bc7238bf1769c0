/*
 * Keeps the registered host classes in one process-local table keyed by full class name, and reads
 * the loosely typed values they return. Registration, lookup and removal work on that table
 * without a lock.
 */
#include "game/platform/platform_hosts.h"

#include <map>

#include "engine/core/application.h"
#include "engine/core/process_state.h"

namespace {
struct HostTable {
    std::map<std::string, std::shared_ptr<HostClass>> hosts;
};

HostTable& Table() {
    static engine::ProcessLocal<HostTable> table;
    return *table;
}
}  // namespace

void PlatformHosts::Register(const std::string& fullClassName, std::shared_ptr<HostClass> host) {
    // A null host is ignored and leaves an earlier registration in place, while a second host
    // under the same name replaces the first.
    if (host) Table().hosts[fullClassName] = std::move(host);
}

void PlatformHosts::Unregister(const std::string& fullClassName) { Table().hosts.erase(fullClassName); }

std::shared_ptr<HostClass> PlatformHosts::Find(const std::string& fullClassName) {
    auto& hosts = Table().hosts;
    auto it = hosts.find(fullClassName);
    // The caller gets shared ownership, so a host it found stays alive even if it is unregistered
    // meanwhile.
    return it == hosts.end() ? nullptr : it->second;
}

std::string PlatformHosts::FullClassName(const std::string& shortName) {
    return engine::Application::identifier() + "." + shortName;
}

namespace HostValues {
bool ToBool(const HostValue& v, bool fallback) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    // Hosts may answer a flag as an int, where 0 is false and any other number is true. The
    // remaining types give the fallback.
    if (const int* i = std::get_if<int>(&v)) return *i != 0;
    return fallback;
}
int ToInt(const HostValue& v, int fallback) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const long long* l = std::get_if<long long>(&v)) return static_cast<int>(*l);
    return fallback;
}
std::string ToString(const HostValue& v, const std::string& fallback) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return fallback;
}
bool IsEmpty(const HostValue& v) { return std::holds_alternative<std::monostate>(v); }
}  // namespace HostValues
