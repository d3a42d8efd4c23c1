#include <windows.h>

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "fetchwell/Fetchwell.h"
#include "tests/fetchwell/TestNetwork.h"

using namespace TestNetwork;

namespace {

struct TProgressLog {
    std::vector<int32_t> values;
    int32_t abortAt = -1;
};

bool __cdecl RecordProgress(void* context, int32_t percent) {
    auto* log = static_cast<TProgressLog*>(context);
    log->values.push_back(percent);
    return percent != log->abortAt;
}

class HttpsDownloadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveServers())
            GTEST_SKIP() << "run through run_with_servers.py";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        target_ = ScratchFolder(name) + "\\update_file.exe";
        // Whatever a failure leaves, it must not be this older file.
        std::FILE* stale = std::fopen(target_.c_str(), "wb");
        std::fputs("stale", stale);
        std::fclose(stale);
    }

    // The stall limit is generous where no stall is wanted, so that a loaded machine passes too.
    int32_t Fetch(const std::string& url, int32_t stallSeconds = 20, uint16_t capMiB = 0) {
        TDownloadOptions options = {};
        options.progressFn = RecordProgress;
        options.progressContext = &progress_;
        options.sizeCapMiB = capMiB;
        options.stallSeconds = stallSeconds;
        return HttpsDownloadFile(&url, &target_, &options);
    }

    // The Range and If-Range headers the server saw for a key, one request a line.
    std::string ServerLog(const std::string& key) const {
        const std::string url = HttpUrl("/requests?key=" + key);
        const std::string log = target_ + ".log";
        TDownloadOptions options = {};
        if (HttpsDownloadFile(&url, &log, &options) != 0)
            return "(no log)";
        const std::vector<char> bytes = ReadFileBytes(log);
        return std::string(bytes.begin(), bytes.end());
    }

    void ExpectNothingLeft() const {
        EXPECT_FALSE(FileExists(target_));
        EXPECT_FALSE(FileExists(target_ + ".partial"));
    }

    void ExpectDownloaded(const std::string& name) const {
        EXPECT_EQ(ReadFileBytes(target_), ServedFile(name));
        EXPECT_FALSE(FileExists(target_ + ".partial"));
        ASSERT_FALSE(progress_.values.empty());
        EXPECT_EQ(progress_.values.back(), 100);
    }

    std::string target_;
    TProgressLog progress_;
};

// Transfers ---

TEST_F(HttpsDownloadFileTest, FileArrivesWithTheServedBytesOverHttpAndHttps) {
    for (const std::string& url : {HttpUrl("/file/medium.bin"), HttpsUrl("/file/medium.bin")}) {
        SCOPED_TRACE(url);
        progress_.values.clear();
        ASSERT_EQ(Fetch(url), 0);
        ExpectDownloaded("medium.bin");
        // Each value once, rising, within 0..100.
        for (size_t i = 1; i < progress_.values.size(); ++i)
            EXPECT_LT(progress_.values[i - 1], progress_.values[i]);
        EXPECT_GE(progress_.values.front(), 0);
    }
}

TEST_F(HttpsDownloadFileTest, EmptyFileAndTinyFileComplete) {
    ASSERT_EQ(Fetch(HttpUrl("/file/tiny.bin")), 0);
    ExpectDownloaded("tiny.bin");
    ASSERT_EQ(Fetch(HttpUrl("/status/200")), 0);
    EXPECT_TRUE(ReadFileBytes(target_).empty());
}

TEST_F(HttpsDownloadFileTest, WithoutContentLengthProgressIsZeroThenHundred) {
    ASSERT_EQ(Fetch(HttpsUrl("/nolength/medium.bin")), 0);
    ExpectDownloaded("medium.bin");
    EXPECT_EQ(progress_.values, (std::vector<int32_t>{0, 100}));
}

TEST_F(HttpsDownloadFileTest, RedirectsAreFollowedButNeverFromHttpsToHttp) {
    const std::string toHttp = "/redirect/302?to=" + HttpUrl("/file/small.bin");
    const std::string toHttps = "/redirect/301?to=" + HttpsUrl("/file/small.bin");
    EXPECT_EQ(Fetch(HttpUrl(toHttp)), 0);
    ExpectDownloaded("small.bin");
    EXPECT_EQ(Fetch(HttpsUrl(toHttps)), 0);
    ExpectDownloaded("small.bin");
    EXPECT_EQ(Fetch(HttpsUrl(toHttp)), 28);
    ExpectNothingLeft();
}

// Failures ---

TEST_F(HttpsDownloadFileTest, FailuresReturnTheirResultAndLeaveNoFile) {
    const struct {
        std::string url;
        int32_t result;
    } cases[] = {
        {HttpUrl("/status/404"), 28},
        {HttpUrl("/status/500"), 28},
        {HttpsUrl("/status/404"), 28},
        {HttpUrl("/redirect/302?to=/status/500"), 28},
        {UntrustedUrl("/file/small.bin"), 35},
        // The certificate names localhost, not the address.
        {"https://127.0.0.1:" + Env("FETCHWELL_HTTPS_PORT") + "/file/small.bin", 35},
        // Plain HTTP spoken to a TLS port, and TLS to a plain one.
        {"http://localhost:" + Env("FETCHWELL_HTTPS_PORT") + "/file/small.bin", 28},
        {"https://localhost:" + Env("FETCHWELL_HTTP_PORT") + "/file/small.bin", 35},
        {"http://localhost:1/file/small.bin", 28},
        {"", 28},
        {"not a url", 28},
        {"ftp://localhost/file", 28},
        {"http://", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Fetch(c.url), c.result);
        ExpectNothingLeft();
    }
}

TEST_F(HttpsDownloadFileTest, ProgressCallbackCanAbort) {
    progress_.abortAt = 0;
    EXPECT_EQ(Fetch(HttpUrl("/file/medium.bin")), 28);
    ExpectNothingLeft();
}

TEST_F(HttpsDownloadFileTest, BodyBeyondItsCapFails) {
    // No Content-Length: the caller's cap applies; an announced length above it is refused too.
    EXPECT_EQ(Fetch(HttpUrl("/nolength/medium.bin"), 20, 1), 28);
    ExpectNothingLeft();
    EXPECT_EQ(Fetch(HttpUrl("/file/medium.bin"), 20, 1), 28);
    ExpectNothingLeft();
    EXPECT_EQ(Fetch(HttpUrl("/nolength/medium.bin"), 20, 4), 0);
    ExpectDownloaded("medium.bin");
}

TEST_F(HttpsDownloadFileTest, BytesAfterTheContentLengthNeverReachTheTarget) {
    // Windows' WinHTTP stops at the announced length; Wine's hands over what follows, and a body
    // longer than announced fails.
    const int32_t result = Fetch(HttpUrl("/overlong/small.bin"));
    if (result == 0) {
        ExpectDownloaded("small.bin");
        return;
    }
    EXPECT_EQ(result, 28);
    ExpectNothingLeft();
    // Whatever was left unread on that connection must not spoil the next download.
    progress_.values.clear();
    EXPECT_EQ(Fetch(HttpUrl("/file/small.bin")), 0);
    ExpectDownloaded("small.bin");
}

// Dropped connections ---

TEST_F(HttpsDownloadFileTest, DroppedConnectionIsResumedWithARangeRequest) {
    const std::string half = std::to_string(ServedFile("medium.bin").size() / 2);
    const struct {
        std::string url;
        std::string key;
        std::string requests;
    } cases[] = {
        {HttpUrl("/drop/resume/medium.bin?key=r1"), "r1", "|\nbytes=" + half + "-|\"drop\""},
        {HttpsUrl("/drop/resume/medium.bin?key=r2"), "r2", "|\nbytes=" + half + "-|\"drop\""},
        // A weak tag may not be used with If-Range; the date takes its place.
        {HttpUrl("/drop/weak/medium.bin?key=w1"), "w1",
         "|\nbytes=" + half + "-|Wed, 01 Jan 2025 00:00:00 GMT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        progress_.values.clear();
        ASSERT_EQ(Fetch(c.url), 0);
        ExpectDownloaded("medium.bin");
        // The second request continues where the file ended and names the entity it continues.
        EXPECT_EQ(ServerLog(c.key), c.requests);
    }
}

TEST_F(HttpsDownloadFileTest, ResumeAnsweredWithTheWholeFileStartsOver) {
    ASSERT_EQ(Fetch(HttpUrl("/drop/full/medium.bin?key=f1")), 0);
    ExpectDownloaded("medium.bin");
}

TEST_F(HttpsDownloadFileTest, ResumeThatDoesNotContinueTheFileFails) {
    EXPECT_EQ(Fetch(HttpUrl("/drop/badrange/medium.bin?key=b1")), 28);
    ExpectNothingLeft();
}

// A server that ignores If-Range and answers from a newer file must not leave a file made of two.
TEST_F(HttpsDownloadFileTest, ResumeAnsweredFromAnotherVersionStartsOver) {
    const std::string half = std::to_string(ServedFile("medium.bin").size() / 2);
    for (const std::string mode : {"newer", "untagged"}) {
        SCOPED_TRACE(mode);
        progress_.values.clear();
        const std::string key = "v-" + mode;
        ASSERT_EQ(Fetch(HttpUrl("/drop/" + mode + "/medium.bin?key=" + key)), 0);
        ExpectDownloaded("medium-new.bin");
        EXPECT_EQ(ServerLog(key), "|\nbytes=" + half + "-|\"drop\"\n|");
    }
}

TEST_F(HttpsDownloadFileTest, ConnectionDroppedEveryTimeFailsOnceAStallWindowPassesWithoutAByte) {
    // Each answer brings half of what is left, so the retries go on until one brings nothing.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(HttpUrl("/drop/always/medium.bin?key=a1"), 3), 28);
    ExpectNothingLeft();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", static_cast<int>(seconds));
    EXPECT_GT(ServerLog("a1").size(), 20u);
}

// Busy servers ---

TEST_F(HttpsDownloadFileTest, BusyAnswersAreRetriedAfterTheirRetryAfter) {
    const struct {
        std::string path;
        int minSeconds;
    } cases[] = {
        {"/busy/503/2/small.bin?key=busy1", 2},
        {"/busy/429/none/small.bin?key=busy2", 0},
        // A date in the past means now.
        {"/busy/503/Wed,%2001%20Jan%202020%2000:00:00%20GMT/small.bin?key=busy3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        progress_.values.clear();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Fetch(HttpUrl(c.path)), 0);
        const auto waited = std::chrono::steady_clock::now() - start;
        ExpectDownloaded("small.bin");
        // Never back before the server asked.
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), c.minSeconds * 1000);
        const std::string key = c.path.substr(c.path.find("key=") + 4);
        EXPECT_EQ(ServerLog(key), "|\n|");
    }
}

TEST_F(HttpsDownloadFileTest, BusyAnswersBeyondTheStallWindowAndOtherServerErrorsFail) {
    for (const std::string path : {"/busy/503/3600/small.bin?key=busy4", "/busy/502/1/small.bin?key=busy5"}) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(HttpUrl(path)), 28);
        ExpectNothingLeft();
        // Given up at once rather than waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_EQ(ServerLog(path.substr(path.find("key=") + 4)), "|");
    }
}

// Answers that cannot be told whole ---

// Under Wine a chunked body cut or garbled midway ends like a whole one; only the server can say.
TEST_F(HttpsDownloadFileTest, ChunkedBodiesCompleteOnlyWhenTheServerConfirmsTheirEnd) {
    const struct {
        std::string path;
        int32_t result;
    } cases[] = {
        {"/chunked/whole/medium.bin", 0},          {"/chunked/cut/medium.bin", 0},
        {"/chunked/badsize/medium.bin", 0},        {"/chunked/whole/medium.bin?ranges=no", 28},
        {"/chunked/cut/medium.bin?ranges=no", 28}, {"/chunked/badsize/medium.bin?ranges=no", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        progress_.values.clear();
        ASSERT_EQ(Fetch(HttpUrl(c.path)), c.result);
        if (c.result == 0)
            ExpectDownloaded("medium.bin");
        else
            ExpectNothingLeft();
    }
}

TEST_F(HttpsDownloadFileTest, AnswersCutInsideTheHeadersFail) {
    for (const std::string path : {"/cutheaders/status", "/cutheaders/name"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Fetch(HttpUrl(path)), 28);
        ExpectNothingLeft();
    }
}

TEST_F(HttpsDownloadFileTest, EncodedBodiesAreNeverSavedAsTheFile) {
    // Asked for the plain bytes, a negotiating server sends them.
    ASSERT_EQ(Fetch(HttpUrl("/negotiated/medium.bin")), 0);
    ExpectDownloaded("medium.bin");
    EXPECT_EQ(Fetch(HttpUrl("/gzip/small.bin")), 28);
    ExpectNothingLeft();
}

// Targets ---

TEST_F(HttpsDownloadFileTest, TargetThatCannotBeReplacedKeepsItsOldFile) {
    ASSERT_TRUE(SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Fetch(HttpUrl("/file/small.bin")), 28);
    EXPECT_EQ(ReadFileBytes(target_), (std::vector<char>{'s', 't', 'a', 'l', 'e'}));
    EXPECT_FALSE(FileExists(target_ + ".partial"));
    SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Slow servers ---

TEST_F(HttpsDownloadFileTest, HeadersTrickledPastTheStallWindowFail) {
    // About 20 s of headers at one byte every 0.1 s; each byte keeps a per-receive timeout happy.
    EXPECT_EQ(Fetch(HttpUrl("/slowheaders/small.bin"), 2), 28);
    ExpectNothingLeft();
}

TEST_F(HttpsDownloadFileTest, StalledTransferFails) {
    EXPECT_EQ(Fetch(HttpUrl("/stall/medium.bin"), 2), 28);
    ExpectNothingLeft();
}

TEST_F(HttpsDownloadFileTest, TrickleBelowTheMinimumSpeedFails) {
    // One byte every 0.2 s never trips a per-read timeout of 2 s.
    EXPECT_EQ(Fetch(HttpUrl("/trickle/small.bin"), 2), 28);
    ExpectNothingLeft();
}

// A web server's restart: the connection is cut halfway and connections are refused for a while.
// These take minutes, and run as a test entry of their own.
class ServerRestartTest : public HttpsDownloadFileTest {};

TEST_F(ServerRestartTest, DownloadResumesOnceTheServerIsBackWithinTheStallWindow) {
    const std::string half = std::to_string(ServedFile("medium.bin").size() / 2);
    for (const int downSeconds : {2, 10, 50}) {
        SCOPED_TRACE(downSeconds);
        progress_.values.clear();
        const std::string key = "restart" + std::to_string(downSeconds);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Fetch(RestartUrl("/restart/" + std::to_string(downSeconds) + "/medium.bin?key=" + key), 60),
                  0);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(downSeconds));
        ExpectDownloaded("medium.bin");
        // Refused connections never reach the log; the one that did continued the file.
        EXPECT_EQ(ServerLog(key), "|\nbytes=" + half + "-|\"restart\"");
    }
}

TEST_F(ServerRestartTest, ServerGoneForLongerThanTheStallWindowFailsWithinItAndOneWait) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(RestartUrl("/restart/70/medium.bin?key=restart70"), 60), 28);
    const auto waited = std::chrono::steady_clock::now() - start;
    ExpectNothingLeft();
    EXPECT_GE(waited, std::chrono::seconds(60));
    // One wait at most past the window, and a second for the last refused connection.
    EXPECT_LE(waited, std::chrono::milliseconds(60000 + Fetchwell::kMaxResumeDelayMs + 1000));
}

}  // namespace
