// HTTP/1.1 on Boost.Beast over Asio: every connection is a few asynchronous operations, not a
// thread, so hundreds of clients trickling a byte a second hold only their buffers while the
// threads serve everyone else. Each read and write has a deadline, headers a size limit,
// bodies a size limit checked against Content-Length before any body byte is read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string method;
    std::string target;
    std::vector<uint8_t> body;
    std::string peer;  // the client's address, for the rate limit only
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Called once, from any thread, with the answer to the request.
using HttpReply = std::function<void(HttpResponse)>;
using HttpHandler = std::function<void(HttpRequest&&, HttpReply)>;

struct HttpLimits {
    size_t headerBytes = 8 * 1024;
    size_t bodyBytes = 64 * 1024;
    std::chrono::seconds headerTime{10};  // the whole header, from its first byte or idling
    std::chrono::seconds bodyTime{20};    // the whole body
    std::chrono::seconds writeTime{20};   // the whole answer
    size_t mostConnections = 10000;
};

// Serves on host:port (port 0 picks a free one, written to port) with `threads` threads until
// SIGINT or SIGTERM; ready is called once listening. False, with error, when it cannot listen.
bool ServeHttp(const std::string& host, uint16_t& port, int threads, const HttpLimits& limits,
               const HttpHandler& handler, const std::function<void(uint16_t)>& ready,
               std::string& error);
