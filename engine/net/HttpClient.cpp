/*
 * Performs HTTP GETs through libcurl, either in one blocking call or step by step through a multi
 * handle. Both forms check the scheme, build an easy handle with MakeEasy, collect the body
 * through Write into a Sink, and let Finish turn curl's result into an HttpResponse. The Sink and
 * the string it points to must stay at one address while a transfer runs, because curl and the
 * Sink hold raw pointers to them.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace zv {

namespace {

// Runs curl's process-wide set-up once, even if several threads make their first request together.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.starts_with("http://") || head.starts_with("https://");
}

// Never below 1, because curl takes 0 as its default wait or as no limit: 0.0004 s truncates to 0
// and becomes 1 ms, while 2.5 s gives 2500.
long Millis(float seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.0f));
}

// The body sink: keeps at most maxBodyBytes and then stops the transfer.
struct Sink {
    std::string* body;
    size_t max;
    bool truncated = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The inner min keeps this unsigned subtraction from wrapping. With max 10, 8 bytes held and 5
    // arriving, room is 2: two bytes are kept and the transfer stops.
    const size_t room = sink->max - std::min(sink->max, sink->body->size());
    if (n > room) {
        sink->body->append(data, room);
        sink->truncated = true;
        return 0;  // ends the transfer: we have what we may keep
    }
    sink->body->append(data, n);
    return n;
}

CURL* MakeEasy(const std::string& url, const HttpOptions& o, Sink* sink) {
    GlobalInit();
    CURL* h = curl_easy_init();
    if (!h) return nullptr;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for its time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Millis(o.connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Millis(o.totalTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    // Clamped because curl reads -1 as "no limit".
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets need their own limit, since IsWebUrl has seen only the first address.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Zorvane/0.1");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, sink);
    return h;
}

void Finish(CURL* h, CURLcode code, const Sink& sink, HttpResponse& out) {
    // Returning 0 from Write makes curl report a write error, so that code together with the
    // truncated flag means a deliberate cut. A 404 also ends with CURLE_OK here and counts as
    // completed.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && sink.truncated)) {
        out.completed = true;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &out.status);
        out.truncated = sink.truncated;
    } else {
        out.completed = false;
        out.error = curl_easy_strerror(code);
    }
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) {
    HttpResponse out;
    if (!IsWebUrl(url)) {
        out.error = "not an http or https address";
        return out;
    }
    Sink sink{&out.body, options.maxBodyBytes};
    CURL* h = MakeEasy(url, options, &sink);
    if (!h) {
        out.error = "the HTTP client could not be started";
        return out;
    }
    Finish(h, curl_easy_perform(h), sink, out);
    curl_easy_cleanup(h);
    return out;
}

struct HttpRequest::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    Sink sink{nullptr, 0};
};

HttpRequest::HttpRequest() : _impl(std::make_unique<Impl>()) {}

HttpRequest::~HttpRequest() {
    if (_impl->easy) {
        // An easy handle has to leave its multi handle before either is cleaned up. The null tests
        // cover requests that Start refused or could not fully set up.
        if (_impl->multi) curl_multi_remove_handle(_impl->multi, _impl->easy);
        curl_easy_cleanup(_impl->easy);
    }
    if (_impl->multi) curl_multi_cleanup(_impl->multi);
}

std::unique_ptr<HttpRequest> HttpRequest::Start(const std::string& url, const HttpOptions& options) {
    std::unique_ptr<HttpRequest> r(new HttpRequest());
    if (!IsWebUrl(url)) {
        r->_response.error = "not an http or https address";
        r->_done = true;
        return r;
    }
    // The request lives on the heap and cannot be copied, so these addresses hold until it is
    // destroyed.
    r->_impl->sink = Sink{&r->_response.body, options.maxBodyBytes};
    r->_impl->easy = MakeEasy(url, options, &r->_impl->sink);
    r->_impl->multi = curl_multi_init();
    if (!r->_impl->easy || !r->_impl->multi ||
        curl_multi_add_handle(r->_impl->multi, r->_impl->easy) != CURLM_OK) {
        r->_response.error = "the HTTP client could not be started";
        r->_done = true;
        return r;
    }
    // Sets the transfer going at once; a quick failure may already be recorded when Start returns.
    r->Poll();
    return r;
}

bool HttpRequest::Poll() {
    if (_done) return true;
    int running = 0;
    if (curl_multi_perform(_impl->multi, &running) != CURLM_OK) {
        _response.error = "the HTTP transfer failed";
        _done = true;
        return true;
    }
    int left = 0;
    // curl_multi_perform does not return the transfer's own result; it arrives as a message in
    // this queue.
    while (CURLMsg* msg = curl_multi_info_read(_impl->multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == _impl->easy) {
            Finish(_impl->easy, msg->data.result, _impl->sink, _response);
            _done = true;
        }
    }
    return _done;
}

}  // namespace zv
