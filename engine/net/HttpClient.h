#pragma once
// HTTP GET over libcurl, with bounded time-outs everywhere: a blocking form that returns
// the status code and body, and a polled form whose completion a frame step checks.
#include <memory>
#include <string>

namespace zv {

struct HttpOptions {
    // Longest wait for the connection, and for the whole exchange.
    float connectTimeoutSeconds = 5.0f;
    float totalTimeoutSeconds = 10.0f;
    // The body is cut here (the exchange then ends early and still counts as completed).
    size_t maxBodyBytes = 4u << 20;
    // Redirects followed (http and https only).
    int maxRedirects = 10;
};

struct HttpResponse {
    // True when an HTTP answer arrived (whatever its status code).
    bool completed = false;
    long status = 0;
    std::string body;
    bool truncated = false;
    // Why the exchange failed when `completed` is false.
    std::string error;

    bool IsSuccess() const { return completed && status >= 200 && status <= 299; }
};

class HttpClient {
  public:
    // Blocks until the answer, an error or the time-out. Only http:// and https:// urls.
    static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
};

// One GET in flight, advanced without blocking by Poll (call it each frame).
class HttpRequest {
  public:
    static std::unique_ptr<HttpRequest> Start(const std::string& url, const HttpOptions& options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on; true once it has ended (answer or failure).
    bool Poll();
    bool IsDone() const { return _done; }
    // The outcome; meaningful once IsDone.
    const HttpResponse& Response() const { return _response; }

  private:
    HttpRequest();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    HttpResponse _response;
    bool _done = false;
};

}  // namespace zv
