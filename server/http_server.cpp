/*
 * Accepts connections and carries each through a chain of asynchronous steps on a shared
 * io_context. ServeHttp opens the port and lends its threads, Listener turns accepted sockets into
 * Sessions, and a Session goes from header to body to handler to written answer, then back to the
 * next header or to closing. The limits and the handler are held by reference throughout, so the
 * caller's objects must outlive the run.
 */
#include "server/http_server.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>
#include <thread>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

// One connection. Each pending operation holds a shared_ptr to it, so it lives until no operation
// or unanswered reply refers to it. Its steps run on the strand its socket was accepted with, so
// the members need no lock.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const HttpLimits& limits, const HttpHandler& handler,
            std::atomic<size_t>& open)
        : stream_(std::move(socket)), limits_(limits), handler_(handler), open_(open) {
        // Counted from construction to destruction, so a connection still waiting for its answer
        // takes up one of mostConnections.
        ++open_;
    }
    ~Session() { --open_; }

    void Start() {
        // The accept handler runs on the acceptor's strand; dispatch moves the first read to this
        // connection's own. It cannot be done in the constructor, as shared_from_this needs an
        // owning shared_ptr first.
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
    }

private:
    void ReadHeader() {
        // A parser takes a single message, so each request on a kept connection gets a fresh one.
        // buffer_ is kept, since it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(static_cast<uint32_t>(limits_.headerBytes));
        parser_->body_limit(limits_.bodyBytes);
        stream_.expires_after(limits_.headerTime);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, size_t) {
                                    self->OnHeader(error);
                                });
    }

    void OnHeader(beast::error_code error) {
        if (error == http::error::header_limit)
            return Refuse(431, "the request's header is too large");
        // The parser holds Content-Length against the body limit as it reads the header.
        if (error == http::error::body_limit) return Refuse(413, "the body is too large");
        // A passed deadline or a client that hung up ends here, with no answer sent.
        if (error) return Close();
        // Empty for a chunked body, whose size shows only as it is read; the parser's body limit
        // then stops it in OnBody.
        const auto length = parser_->content_length();
        if (length && *length > limits_.bodyBytes) return Refuse(413, "the body is too large");
        // A request without a body, such as a plain GET, is complete once its header is read.
        if (parser_->is_done()) return Handle();
        stream_.expires_after(limits_.bodyTime);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code error, size_t) { self->OnBody(error); });
    }

    void OnBody(beast::error_code error) {
        if (error == http::error::body_limit) return Refuse(413, "the body is too large");
        if (error) return Close();
        Handle();
    }

    void Handle() {
        auto message = parser_->release();
        // Saved now because the message is gone by the time Write decides whether to read another
        // request.
        keepAlive_ = message.keep_alive();
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        request.body = std::move(message.body());
        // If the client has already left, the lookup fails without throwing and peer becomes the
        // text of a default address.
        beast::error_code ignored;
        request.peer = stream_.socket().remote_endpoint(ignored).address().to_string();
        stream_.expires_never();  // the answer may take a verification; its write has a deadline
        auto self = shared_from_this();
        handler_(std::move(request), [self](HttpResponse response) {
            // The reply may come from another thread, so the write is posted to the connection's
            // strand; self keeps the session alive until then.
            net::post(self->stream_.get_executor(),
                      [self, response = std::move(response)]() mutable {
                          self->Write(std::move(response));
                      });
        });
    }

    // Answers and closes: the rest of what the client sends is never read.
    void Refuse(int status, const std::string& why) {
        keepAlive_ = false;
        HttpResponse response;
        response.status = status;
        // The reason goes into the JSON unescaped, so callers must pass text without quotes,
        // backslashes or control characters.
        response.body = "{\"error\": \"" + why + "\"}";
        Write(std::move(response));
    }

    void Write(HttpResponse response) {
        // Shared with the completion handler, because async_write works on the message by
        // reference until it has finished.
        auto message = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.status), 11);
        message->set(http::field::server, "brumblox-server");
        message->set(http::field::content_type, response.contentType);
        message->set("X-Content-Type-Options", "nosniff");
        // set replaces a field of the same name, so a handler's header wins over the defaults
        // above.
        for (const auto& [name, value] : response.headers) message->set(name, value);
        message->body() = std::move(response.body);
        message->keep_alive(keepAlive_);
        // Sets Content-Length from the body, so it has to follow the body's assignment.
        message->prepare_payload();
        stream_.expires_after(limits_.writeTime);
        http::async_write(stream_, *message,
                          [self = shared_from_this(), message](beast::error_code error, size_t) {
                              if (error || !self->keepAlive_) return self->Close();
                              self->ReadHeader();
                          });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_{8 * 1024};
    std::optional<http::request_parser<http::vector_body<uint8_t>>> parser_;
    const HttpLimits& limits_;
    const HttpHandler& handler_;
    std::atomic<size_t>& open_;
    bool keepAlive_ = false;
};

class Listener : public std::enable_shared_from_this<Listener> {
public:
    // The chain of accepts: one is pending at a time, and its handler starts the next.
    Listener(net::io_context& io, tcp::acceptor acceptor, const HttpLimits& limits,
             const HttpHandler& handler)
        : io_(io), acceptor_(std::move(acceptor)), limits_(limits), handler_(handler) {}

    void Accept() {
        acceptor_.async_accept(
            net::make_strand(io_),
            [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
                // Over the limit no Session is made, and the socket closes as it goes out of
                // scope.
                if (!error && self->open_ < self->limits_.mostConnections)
                    std::make_shared<Session>(std::move(socket), self->limits_, self->handler_,
                                              self->open_)
                        ->Start();
                // Only a cancelled accept ends the chain; after a refused connection or another
                // error the next accept still starts.
                if (error == net::error::operation_aborted) return;
                self->Accept();
            });
    }

private:
    net::io_context& io_;
    tcp::acceptor acceptor_;
    const HttpLimits& limits_;
    const HttpHandler& handler_;
    std::atomic<size_t> open_{0};
};

}  // namespace

bool ServeHttp(const std::string& host, uint16_t& port, int threads, const HttpLimits& limits,
               const HttpHandler& handler, const std::function<void(uint16_t)>& ready,
               std::string& error) {
    net::io_context io(threads);
    beast::error_code failure;
    const auto address = net::ip::make_address(host, failure);
    if (failure) {
        error = "not an IP address: " + host;
        return false;
    }
    tcp::acceptor acceptor(net::make_strand(io));
    const tcp::endpoint endpoint(address, port);
    acceptor.open(endpoint.protocol(), failure);
    // Options must be set after open and before bind to take effect. Each step runs only if the
    // ones before it succeeded, so failure keeps the first error.
    if (!failure) acceptor.set_option(net::socket_base::reuse_address(true), failure);
    if (!failure) acceptor.bind(endpoint, failure);
    if (!failure) acceptor.listen(net::socket_base::max_listen_connections, failure);
    if (failure) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + failure.message();
        return false;
    }
    // Reads back the port actually bound, which differs from the one asked for when that was 0.
    port = acceptor.local_endpoint().port();
    std::make_shared<Listener>(io, std::move(acceptor), limits, handler)->Accept();
    net::signal_set signals(io, SIGINT, SIGTERM);
    // stop makes every run() return without waiting for open connections or pending answers.
    signals.async_wait([&io](beast::error_code, int) { io.stop(); });
    ready(port);
    std::vector<std::thread> others;
    // Starts at 1 because the calling thread serves too: with threads = 4, three are started here
    // and the fourth is the run() below.
    for (int i = 1; i < threads; ++i) others.emplace_back([&io] { io.run(); });
    io.run();
    for (std::thread& thread : others) thread.join();
    return true;
}
