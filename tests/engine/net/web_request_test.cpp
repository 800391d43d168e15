// Web requests against the local content server, started on a free loopback port.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/wall_clock.h"
#include "engine/net/blocking_get.h"
#include "engine/net/web_request.h"
#include "tools/content-server/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using content_server::ContentServerProcess;
using namespace std::chrono_literals;

// Drives eng::WebRequest and eng::blockingGet against a real content server process, so that
// success, HTTP errors, network failures, time-outs and aborts are seen end to end. The fixture
// writes one pseudo-random payload into a temporary folder, and a test starts a server on that
// folder, with fault arguments where it needs the server to misbehave. Requests run in the
// background after send(), so the tests poll them through finish() before reading the response.
// Several tests also watch the process-wide wall clock hold, which a transfer takes when it is
// sent and gives back when it ends.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class WebRequestTest : public ::testing::Test {
protected:
    // mkdtemp writes the generated name over the X's, so the pattern has to be a writable array
    // and not a pointer to a literal. Each test gets a folder of its own.
    WebRequestTest() {
        char pattern[] = "/tmp/tavro-net-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "served");
        // The fixed seed gives the same payload in every run. The cast keeps the low byte of each
        // number, so the content holds zeros and line breaks and would show any text conversion on
        // the way.
        std::mt19937 gen(7);
        for (int i = 0; i < 300000; ++i) payload_ += static_cast<char>(gen());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a test starts a server.
        std::ofstream(dir_ / "served" / "clip.bin", std::ios::binary) << payload_;
    }
    ~WebRequestTest() override { fs::remove_all(dir_); }

    // The server runs as long as the returned object. Held as a local of the test body, it is gone
    // before the fixture's destructor removes the folder it serves.
    ContentServerProcess serve(std::vector<std::string> faults = {}) {
        return ContentServerProcess(dir_ / "served", std::move(faults));
    }
    // Polls as a frame loop would, for at most ten seconds.
    static bool finish(const eng::WebRequest& r) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r.isDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        // Asks once more instead of returning false, so a request that completes during the last
        // sleep still counts as finished.
        return r.isDone();
    }

    fs::path dir_;
    std::string payload_;
};

TEST_F(WebRequestTest, AGetReceivesTheWholeBodyIntoMemoryOrIntoAFile) {
    ContentServerProcess server = serve();
    eng::WebRequest inMemory(server.url("clip.bin"));
    EXPECT_EQ(inMemory.bytesReceived(), 0);
    inMemory.send();
    // Started while the first request may still be running, so two transfers of the same file can
    // overlap without mixing their bytes.
    eng::WebRequest toFile(server.url("clip.bin"));
    toFile.setDestinationFile(dir_ / "copy.bin");
    toFile.send();
    ASSERT_TRUE(finish(inMemory));
    ASSERT_TRUE(finish(toFile));

    EXPECT_TRUE(inMemory.response().ok()) << inMemory.response().error;
    EXPECT_EQ(inMemory.response().status, 200);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 300000-byte binary strings on
    // a mismatch.
    EXPECT_TRUE(inMemory.response().body == payload_);
    EXPECT_EQ(inMemory.bytesReceived(), static_cast<std::int64_t>(payload_.size()));

    EXPECT_TRUE(toFile.response().ok()) << toFile.response().error;
    EXPECT_TRUE(toFile.response().body.empty()) << "the body went to the file";
    EXPECT_EQ(toFile.bytesReceived(), static_cast<std::int64_t>(payload_.size()));
    EXPECT_TRUE(readFile(dir_ / "copy.bin") == payload_);
}

TEST_F(WebRequestTest, AnErrorStatusIsAnErrorWithItsStatusLine) {
    // Faults go in as pairs of an option and file=value. This one affects clip.bin alone, so
    // nothing.bin still gets the server's own 404.
    ContentServerProcess server = serve({"--status", "clip.bin=503"});
    eng::WebRequest missing(server.url("nothing.bin"));
    eng::WebRequest refused(server.url("clip.bin"));
    missing.send();
    refused.send();
    ASSERT_TRUE(finish(missing));
    ASSERT_TRUE(finish(refused));
    EXPECT_EQ(missing.response().status, 404);
    EXPECT_EQ(missing.response().error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(refused.response().status, 503);
    EXPECT_FALSE(refused.response().ok());
}

TEST_F(WebRequestTest, NetworkFailuresAreErrorsWithoutAStatus) {
    // The server lives inside the lambda and ends on return; what remains is a port number that
    // was free a moment ago.
    const int freePort = [&] {
        ContentServerProcess gone = serve();
        return gone.port();
    }();  // the server is gone: nothing listens there now
    eng::WebRequest refused("http://127.0.0.1:" + std::to_string(freePort) + "/clip.bin");
    refused.send();
    // The server sends 1000 of the 300000 body bytes and then cuts the connection.
    ContentServerProcess server = serve({"--drop-after", "clip.bin=1000"});
    eng::WebRequest dropped(server.url("clip.bin"));
    dropped.setDestinationFile(dir_ / "partial.bin");
    dropped.send();
    eng::WebRequest unreachable("file://" + (dir_ / "served" / "clip.bin").string());  // not http
    unreachable.send();
    for (eng::WebRequest* r : {&refused, &dropped, &unreachable}) {
        ASSERT_TRUE(finish(*r));
        EXPECT_FALSE(r->response().ok()) << r->url();
        EXPECT_FALSE(r->response().error.empty()) << r->url();
    }
    // Status 0 means that no HTTP answer came. The dropped request is left out of this check,
    // since part of its body had already arrived behind the headers.
    EXPECT_EQ(refused.response().status, 0);
    EXPECT_EQ(dropped.bytesReceived(), 1000) << "the bytes that came before the drop";
}

TEST_F(WebRequestTest, APostSendsItsFormFieldsEncoded) {
    ContentServerProcess server = serve();
    eng::WebRequest post(server.url("echo"), {{"name", "Ana Maria"}, {"answer", "6&7=42"}});
    EXPECT_TRUE(post.isPost());
    post.send();
    ASSERT_TRUE(finish(post));
    // A space becomes %20 and not a plus sign. The & and = inside the second value become %26 and
    // %3D, so 6&7=42 can't be mistaken for another field.
    EXPECT_EQ(post.response().body, "name=Ana%20Maria&answer=6%267%3D42");
}

TEST_F(WebRequestTest, ADestinationThatCannotBeWrittenFailsTheRequest) {
    ContentServerProcess server = serve();
    eng::WebRequest r(server.url("clip.bin"));
    // The parent folder doesn't exist, so the file can't be created there. The request still has
    // to reach isDone() and name the path in its error.
    r.setDestinationFile(dir_ / "no-such-folder" / "clip.bin");
    r.send();
    ASSERT_TRUE(finish(r));
    EXPECT_NE(r.response().error.find("no-such-folder"), std::string::npos) << r.response().error;
}

TEST_F(WebRequestTest, DestroyingARunningRequestAbortsItsTransfer) {
    // Delays are in milliseconds. With 60000 the request is certain to be waiting when it is
    // destroyed 20 ms after being sent.
    ContentServerProcess server = serve({"--delay", "clip.bin=60000"});
    auto r = std::make_unique<eng::WebRequest>(server.url("clip.bin"));
    r->send();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(r->isDone()) << "the server holds the answer back for a minute";
    r.reset();  // returns at once rather than after the server's delay
}

TEST_F(WebRequestTest, ABlockingGetAnswersWithinItsTimeOut) {
    // The delay applies to slow.bin alone, so one server gives both the fast answer and the one
    // that outlasts its 100 ms limit.
    ContentServerProcess server = serve({"--delay", "slow.bin=5000"});
    std::ofstream(dir_ / "served" / "slow.bin") << "late";
    const eng::WebResponse fast = eng::blockingGet(server.url("clip.bin"), 4000ms);
    EXPECT_TRUE(fast.ok());
    EXPECT_TRUE(fast.body == payload_);
    const eng::WebResponse slow = eng::blockingGet(server.url("slow.bin"), 100ms);
    EXPECT_FALSE(slow.ok());
    EXPECT_EQ(slow.status, 0);
    EXPECT_TRUE(slow.body.empty());
}

TEST_F(WebRequestTest, ATransferInFlightHoldsTheWallClockUntilItIsDone) {
    ContentServerProcess server = serve({"--delay", "clip.bin=300"});
    ASSERT_FALSE(eng::wallClockHeld());
    eng::WebRequest request(server.url("clip.bin"));
    EXPECT_FALSE(eng::wallClockHeld()) << "not before it is sent";
    request.send();
    EXPECT_TRUE(eng::wallClockHeld());
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(eng::wallClockHeld()) << "the server is still holding the answer back";
    ASSERT_TRUE(finish(request));
    // isDone() may turn true slightly before the hold is released, so the release gets up to a
    // second here.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (eng::wallClockHeld() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(eng::wallClockHeld()) << "let go as the transfer ended";

    std::atomic<bool> answered{false};
    // blockingGet occupies its caller, so it runs on a second thread while this one looks at the
    // hold. The look comes at 100 ms, well inside the server's 300 ms delay.
    std::thread worker([&] {
        eng::blockingGet(server.url("clip.bin"), 4000ms);
        answered = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(eng::wallClockHeld()) << "a blocking get holds while it waits";
    worker.join();
    EXPECT_TRUE(answered);
    // No polling this time: once blockingGet has returned, its hold must already be gone.
    EXPECT_FALSE(eng::wallClockHeld());
}

// Short limits, so that a stall shows within a second or two.
constexpr eng::TransferLimits SHORT_LIMITS{300ms, 1024, 1s};

// One way for a server to fall silent. The name becomes part of the test's name, so it is limited
// to letters, digits and underscores.
struct StallCase {
    const char* name;
    std::vector<std::string> faults;
    std::int64_t received;  // body bytes that came before the silence
};

// Uses WithParamInterface because TestWithParam would bring in a second ::testing::Test base
// beside the fixture's.
class StalledServer : public WebRequestTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StalledServer, EndsTheTransferAsATimeOutOnceItsLimitHasPassed) {
    const StallCase& c = GetParam();
    ContentServerProcess server = serve(c.faults);
    eng::WebRequest request(server.url("clip.bin"));
    request.setLimits(SHORT_LIMITS);
    request.setDestinationFile(dir_ / "partial.bin");
    // Taken before send(), so the measured time covers the whole transfer and the lower bound
    // below holds.
    const auto sent = std::chrono::steady_clock::now();
    request.send();
    ASSERT_TRUE(finish(request)) << "still waiting after ten seconds";
    const auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_GE(took, 1s) << "the limit's second of silence was waited for";
    EXPECT_FALSE(request.response().ok());
    EXPECT_NE(request.response().error.find("too slow"), std::string::npos)
        << request.response().error;
    // Bytes that came before the silence stay counted although the request failed: 1000 for the
    // partial body, 0 for the other two cases.
    EXPECT_EQ(request.bytesReceived(), c.received);
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (eng::wallClockHeld() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(eng::wallClockHeld()) << "held until the transfer ended, not after";
}

INSTANTIATE_TEST_SUITE_P(
    WebRequest, StalledServer,
    ::testing::Values(StallCase{"partOfTheBody", {"--stall", "clip.bin=1000"}, 1000},
                      StallCase{"onlyTheHeaders", {"--stall", "clip.bin=0"}, 0},
                      StallCase{"noAnswer", {"--delay", "clip.bin=60000"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, LimitsLetATransferThatKeepsMovingFinish) {
    // The 400 ms wait is longer than the 300 ms connect limit but shorter than the 1 s stall
    // limit. Passing shows that the connect limit stops counting once the connection stands.
    ContentServerProcess server = serve({"--delay", "clip.bin=400"});
    eng::WebRequest request(server.url("clip.bin"));
    request.setLimits(SHORT_LIMITS);
    request.send();
    ASSERT_TRUE(finish(request));
    EXPECT_TRUE(request.response().ok()) << request.response().error;
    EXPECT_TRUE(request.response().body == payload_);
    // The limits are fixed by send(), and a finished request doesn't accept new ones either.
    EXPECT_THROW(request.setLimits(SHORT_LIMITS), std::logic_error) << "only before send()";
}

// A listening socket whose queue is full drops new connection attempts, so a connection
// to it hangs until the client gives up.
class FullListenQueue {
public:
    FullListenQueue() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets bind pick a free one. getsockname
        // then writes the chosen port back into the same struct, and the fillers use it to
        // connect.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&a), size) != 0 ||
            listen(listener_, 0) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("no listening socket");
        port_ = ntohs(a.sin_port);
        // Linux still queues a connection with a backlog of 0, so several fillers are needed to
        // use up the room. They are non-blocking because connect would otherwise hang here on the
        // full queue.
        for (int& c : fillers_) {
            c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        // Gives the fillers' handshakes time to settle, so the queue is full before the request
        // under test arrives.
        std::this_thread::sleep_for(100ms);
    }
    ~FullListenQueue() {
        for (int c : fillers_) close(c);
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/clip.bin"; }

private:
    int listener_ = -1;
    int port_ = 0;
    int fillers_[3] = {-1, -1, -1};
};

TEST_F(WebRequestTest, AConnectionThatIsNeverAcceptedEndsAtTheConnectTimeOut) {
    // Declared before the request and so destroyed after it; the queue stays full for the
    // request's whole life.
    const FullListenQueue queue;
    eng::WebRequest request(queue.url());
    request.setLimits(SHORT_LIMITS);
    const auto sent = std::chrono::steady_clock::now();
    request.send();
    ASSERT_TRUE(finish(request));
    const auto took = std::chrono::steady_clock::now() - sent;
    // curl keeps its time-outs to the millisecond and may end one a fraction of a millisecond
    // early by this clock (299.7 ms was seen on a loaded machine).
    EXPECT_GE(took, 295ms);
    EXPECT_LT(took, 1s) << "ended by the connect time-out, not by the stall limit";
    EXPECT_EQ(request.response().status, 0);
    EXPECT_FALSE(request.response().ok());
    // The stall error says "too slow", so its absence shows which of the two limits ended the
    // request.
    EXPECT_EQ(request.response().error.find("too slow"), std::string::npos)
        << request.response().error;
}

}  // namespace
