/*
 * Runs nginx in front of the given backend ports for as long as the object lives. The constructor
 * writes a configuration into the temporary folder, starts the process and keeps connecting until
 * the port answers; only then does port_ leave -1. The last process is kept even when every
 * attempt fails, so its error output can still be read.
 */
#include "tests/support/nginx_balancer.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "tests/support/closed_port.h"
#include "tests/support/file_bytes.h"
#include "tests/support/raw_connection.h"

namespace mf::test {

std::string BalancerConfiguration(const std::string& prefix, int port, const std::vector<int>& backends) {
    std::string servers;
    // With several backends, a single failed attempt takes one out of the rotation for two
    // seconds.
    for (const int backend : backends)
        servers += "        server 127.0.0.1:" + std::to_string(backend) + " max_fails=1 fail_timeout=2s;\n";
    // Reusing upstream connections needs both HTTP/1.1 and the emptied Connection header, since
    // nginx otherwise asks the backend to close. The three tries include the first one.
    return "worker_processes 2;\n"
           "pid " + prefix + "/nginx.pid;\n"
           "error_log " + prefix + "/error.log warn;\n"
           "events { worker_connections 1024; }\n"
           "http {\n"
           "    access_log " + prefix + "/access.log;\n"
           "    client_body_temp_path " + prefix + "/body;\n"
           "    proxy_temp_path " + prefix + "/proxy;\n"
           "    fastcgi_temp_path " + prefix + "/fastcgi;\n"
           "    uwsgi_temp_path " + prefix + "/uwsgi;\n"
           "    scgi_temp_path " + prefix + "/scgi;\n"
           "    upstream mergefront_api {\n" + servers +
           "        keepalive 32;\n"
           "        keepalive_timeout 4s;\n"  // below the server's idle time-out of 5 s
           "    }\n"
           "    server {\n"
           "        listen 127.0.0.1:" + std::to_string(port) + ";\n"
           "        location / {\n"
           "            proxy_pass http://mergefront_api;\n"
           "            proxy_http_version 1.1;\n"
           "            proxy_set_header Connection \"\";\n"
           "            proxy_connect_timeout 1s;\n"
           "            proxy_read_timeout 5s;\n"
           "            proxy_next_upstream error timeout http_502 http_503 http_504;\n"
           "            proxy_next_upstream_tries 3;\n"
           "        }\n"
           "    }\n"
           "}\n";
}

NginxBalancer::NginxBalancer(const std::vector<int>& backends) {
    const std::string prefix = dir_.path().string();
    // The port is one the system just handed out; another program may take it first, so try a few.
    for (int attempt = 0; attempt < 3 && port_ < 0; ++attempt) {
        // The earlier process must be gone first, because each attempt uses the same
        // configuration, pid file and logs.
        if (process_) {
            process_->Signal(SIGTERM);
            process_->Wait();
        }
        const int port = ClosedPort();
        std::ofstream(dir_.path() / "nginx.conf") << BalancerConfiguration(prefix, port, backends);
        // Staying in the foreground keeps the master as our direct child, so the signals sent here
        // reach it.
        process_ = std::make_unique<BackgroundProcess>(
            kProgram, std::vector<std::string>{"-p", prefix, "-c", prefix + "/nginx.conf", "-g", "daemon off;"});
        // Up to 500 probes with 10 ms pauses, so a port that never answers costs at least five
        // seconds per attempt.
        for (int i = 0; i < 500; ++i) {
            if (RawConnection(port).connected()) {
                port_ = port;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

NginxBalancer::~NginxBalancer() {
    if (!process_) return;
    process_->Signal(SIGTERM);
    process_->Wait();
}

std::string NginxBalancer::error() const {
    // Standard error comes from the last process only, while error.log gathers the lines of all
    // attempts; a log not yet created adds nothing.
    return (process_ ? process_->err() : std::string()) + FileBytes(dir_.path() / "error.log");
}

std::string NginxBalancer::accessLog() const {
    return FileBytes(dir_.path() / "access.log");
}

}  // namespace mf::test
