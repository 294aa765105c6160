#include "FetchFixture.h"
#include "HostileBehaviours.h"
#include "NginxServer.h"
#include "Printers.h"
#include "TlsBehaviours.h"
#include "WaitFor.h"

#include <gmock/gmock.h>

#include <atomic>
#include <malloc.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace ostrel::test {

namespace {

using namespace std::chrono_literals;

class HttpFetchTest : public FetchFixture
{
};

QByteArrayList methodsOf(const QList<SeenRequest> &requests)
{
    QByteArrayList methods;
    for (const SeenRequest &request : requests)
        methods.append(request.method);
    return methods;
}

TEST_F(HttpFetchTest, ReportsStatusBodyAndTime)
{
    const HostileServer server(answerAfter(20ms));
    const HttpResult result = fetch(server.url());
    EXPECT_TRUE(result.hasResponse);
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "OK");
    EXPECT_FALSE(result.isBodyTruncated);
    EXPECT_GE(result.elapsed, 20ms);
    EXPECT_EQ(result.error, QString());
}

TEST_F(HttpFetchTest, ReportsEveryStatusAsAResponse)
{
    const HostileServer server(answerWithStatus);
    for (const int status :
         {200, 204, 301, 304, 399, 400, 401, 403, 404, 407, 500, 503, 599, 999}) {
        const HttpResult result = fetch(server.url("/" + QByteArray::number(status)));
        EXPECT_TRUE(result.hasResponse) << status << " " << result.error.toStdString();
        EXPECT_EQ(result.statusCode, status);
    }
}

TEST_F(HttpFetchTest, FetchesFromARealServer)
{
    const NginxServer server({NginxSite{}});
    const HttpResult result = fetch(server.url());
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "OK");
    // The log is written after the response.
    EXPECT_TRUE(waitFor([&server] { return !server.accessLog().isEmpty(); }));
    const QString line = u"%1 GET / 200 Tester/1.0 (of the client)"_s;
    EXPECT_EQ(server.accessLog(), QStringList(line.arg(server.port())));
}

TEST_F(HttpFetchTest, SendsTheUserAgentAndNoExtraHeaders)
{
    const HostileServer server(answerWith("OK"));
    (void)fetch(server.url("/path?a=b"));
    const SeenRequest request = server.requests().value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/path?a=b");
    QByteArrayList names;
    for (const QByteArray &header : request.headers)
        names.append(header.left(header.indexOf(':')));
    EXPECT_EQ(names, QByteArrayList({"Host", "User-Agent", "Accept", "Accept-Encoding"}));
    EXPECT_EQ(request.header("User-Agent"), "Tester/1.0 (of the client)");
}

TEST_F(HttpFetchTest, PostsNoBodyAndNoContentType)
{
    const HostileServer server(answerWith("OK"));
    EXPECT_TRUE(fetch(server.url(), "POST").hasResponse);
    const SeenRequest request = server.requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Length"), "0");
    EXPECT_EQ(request.header("Content-Type"), std::nullopt);
    EXPECT_EQ(request.header("Expect"), std::nullopt);
}

TEST_F(HttpFetchTest, HeadAsksForNoBodyAlsoAfterARedirect)
{
    const HostileServer server(redirectWithStatus);
    const HttpResult result = fetch(server.url("/302"), "HEAD");
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(methodsOf(server.requests()), QByteArrayList({"HEAD", "HEAD"}));
}

TEST_F(HttpFetchTest, PostBecomesGetOnTheRedirectsThatBrowsersTreatSo)
{
    struct Case
    {
        const char *path;
        const char *methodAfterwards;
    };
    for (const Case &example : {Case{"/301", "GET"}, Case{"/302", "GET"}, Case{"/303", "GET"},
                                Case{"/307", "POST"}, Case{"/308", "POST"}}) {
        const HostileServer server(redirectWithStatus);
        EXPECT_EQ(fetch(server.url(example.path), "POST").body, example.methodAfterwards);
        EXPECT_EQ(server.requests().value(1).header("Content-Type"), std::nullopt);
    }
}

TEST_F(HttpFetchTest, FollowsTwentyRedirects)
{
    const HostileServer server(countRedirectsDown);
    const HttpResult result = fetch(server.url("/20"));
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "arrived");
    EXPECT_EQ(server.requests().size(), 21);
}

TEST_F(HttpFetchTest, TwentyOneRedirectsAreAnError)
{
    const HostileServer server(countRedirectsDown);
    const HttpResult result = fetch(server.url("/21"));
    EXPECT_FALSE(result.hasResponse);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_EQ(result.error, u"Maximum (20) redirects followed"_s);
    EXPECT_EQ(server.requests().size(), 21);
}

TEST_F(HttpFetchTest, FollowsRedirectsToHttpAndHttpsOnly)
{
    for (const QByteArray location :
         {"ftp://127.0.0.1/", "file:///etc/hostname", "gopher://127.0.0.1/"}) {
        const HostileServer server(redirectTo(location));
        const HttpResult result = fetch(server.url());
        EXPECT_FALSE(result.hasResponse) << location.constData();
        EXPECT_THAT(result.error.toStdString(), testing::HasSubstr("not supported or disabled"));
    }
}

TEST_F(HttpFetchTest, ARedirectToAnInvalidAddressIsAnError)
{
    for (const QByteArray location : {"http://", "http://[::g]/", "http://127.0.0.1:65536/"}) {
        const HostileServer server(redirectTo(location));
        const HttpResult result = fetch(server.url());
        EXPECT_FALSE(result.hasResponse) << location.constData();
        EXPECT_THAT(result.error.toStdString(),
                    testing::StartsWith("The redirect target URL could not be parsed: "));
    }
}

TEST_F(HttpFetchTest, FollowsARedirectWithoutItsBody)
{
    const HostileServer target(answerWith("arrived"));
    const HostileServer server([&](HostileConnection &connection, const SeenRequest &) {
        connection.send("HTTP/1.1 302 Found\r\nLocation: " + target.url() + "\r\n\r\n");
        while (connection.send(QByteArray(4096, 'x'))) {
        }
    });
    EXPECT_EQ(fetch(server.url()).body, "arrived");
}

TEST_F(HttpFetchTest, FollowsRelativeRedirects)
{
    const HostileServer server([](HostileConnection &connection, const SeenRequest &request) {
        if (request.target == "/a/b?c")
            redirectTo("../d e?f#g")(connection, request);
        else
            connection.respond("200 OK", request.target);
    });
    EXPECT_EQ(fetch(server.url("/a/b?c")).body, "/d%20e?f");
}

TEST_F(HttpFetchTest, ThePasswordIsSentOnlyToItsOwnSite)
{
    const HostileServer other([](HostileConnection &connection, const SeenRequest &request) {
        connection.respond("200 OK", request.header("Authorization").value_or("none"));
    });
    const HostileServer server([&](HostileConnection &connection, const SeenRequest &request) {
        if (request.target == "/away")
            redirectTo(other.url())(connection, request);
        else if (request.target == "/")
            redirectTo(server.url("/back"))(connection, request);
        else
            connection.respond("200 OK", request.header("Authorization").value_or("none"));
    });
    const auto fetchWithPassword = [&](const QByteArray &path) {
        return fetch("http://me:secret@127.0.0.1:" + QByteArray::number(server.port()) + path).body;
    };
    EXPECT_EQ(fetchWithPassword("/"), "Basic " + QByteArray("me:secret").toBase64());
    EXPECT_EQ(fetchWithPassword("/away"), "none");
}

TEST_F(HttpFetchTest, AnOverlongHeaderIsReportedAsSuch)
{
    const HostileServer small(answerWithHeaderOf(90 * 1000));
    EXPECT_EQ(fetch(small.url()).body, "OK");
    const HostileServer large(answerWithHeaderOf(150 * 1000));
    const HttpResult result = fetch(large.url());
    EXPECT_FALSE(result.hasResponse);
    EXPECT_EQ(result.error, u"A header of the response is too long"_s);
}

TEST_F(HttpFetchTest, CookiesAreKeptFromHopToHop)
{
    const HostileServer server(askForCookie);
    EXPECT_EQ(fetch(server.url("/")).statusCode, 200);
}

TEST_F(HttpFetchTest, CookiesArentKeptFromRequestToRequest)
{
    const HostileServer server(askForCookie);
    (void)fetch(server.url("/"));
    EXPECT_EQ(fetch(server.url("/show")).body, "none");
}

TEST_F(HttpFetchTest, EveryRequestHasAConnectionOfItsOwn)
{
    const NginxServer server(
        {NginxSite{.leaf = {}, .directives = "location / { return 200 $connection; }"}});
    EXPECT_NE(fetch(server.url()).body, fetch(server.url()).body);
}

TEST_F(HttpFetchTest, DecodesGzip)
{
    const HostileServer server(sendGzip);
    EXPECT_EQ(fetch(server.url()).body, "gzip decoded");
    EXPECT_THAT(server.requests().value(0).header("Accept-Encoding")->toStdString(),
                testing::HasSubstr("gzip"));
}

TEST_F(HttpFetchTest, KeepsTheBodyUpToTheLimit)
{
    struct Case
    {
        qsizetype limit;
        const char *kept;
        bool isTruncated;
    };
    const HostileServer server(answerWith("12345"));
    for (const Case &example : {Case{0, "", true}, Case{4, "1234", true}, Case{5, "12345", false},
                                Case{6, "12345", false}}) {
        HttpRequest request = requestFor(server.url());
        request.bodyLimit = example.limit;
        const HttpResult result = fetch(request);
        EXPECT_TRUE(result.hasResponse);
        EXPECT_EQ(result.body, example.kept);
        EXPECT_EQ(result.isBodyTruncated, example.isTruncated);
    }
}

TEST_F(HttpFetchTest, TheLimitCountsDecodedBytes)
{
    const HostileServer server(sendGzip);
    HttpRequest request = requestFor(server.url());
    request.bodyLimit = 4;
    EXPECT_EQ(fetch(request).body, "gzip");
}

TEST_F(HttpFetchTest, ReadsAGzipBombToItsEndWithoutGrowing)
{
    const HostileServer server(sendGzipBomb);
    const std::size_t before = mallinfo2().uordblks;
    const HttpResult result = fetch(server.url());
    EXPECT_TRUE(result.hasResponse) << result.error.toStdString();
    EXPECT_EQ(result.body, QByteArray(1024, '\0'));
    EXPECT_TRUE(result.isBodyTruncated);
    EXPECT_LT(mallinfo2().uordblks, before + std::size_t(16) * 1024 * 1024);
}

TEST_F(HttpFetchTest, ABodyMayEndWithTheConnection)
{
    const HostileServer server(sendBodyUntilClose);
    EXPECT_EQ(fetch(server.url()).body, "until the end");
}

/// Trusts the authority of the test's certificates.
class HttpFetchTlsTest : public testing::Test
{
protected:
    [[nodiscard]] HttpResult fetchClosedWithoutNotify(const QByteArray &response)
    {
        const HostileServer server(closeWithoutNotify(m_certificates.valid(), response),
                                   HostileServer::Greeting::None);
        return m_network.fetch(requestFor(server.url("/", "https"))).result();
    }

private:
    TestCertificates m_certificates;
    CurlNetwork m_network{
        {.trustStore = {.directory = {}, .file = m_certificates.authorityFile()}}};
};

TEST_F(HttpFetchTlsTest, ABodyMayEndWithTheConnectionWithoutACloseNotify)
{
    const HttpResult result =
        fetchClosedWithoutNotify("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end");
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "until the end");
}

TEST_F(HttpFetchTlsTest, ABodyThatIsShorterThanPromisedIsNoResponse)
{
    const HttpResult result =
        fetchClosedWithoutNotify("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nuntil the end");
    EXPECT_FALSE(result.hasResponse);
    EXPECT_FALSE(result.error.isEmpty());
}

struct BrokenOff
{
    const char *name;
    HostileServer::Behaviour behaviour;
};

void PrintTo(const BrokenOff &example, std::ostream *out)
{
    *out << example.name;
}

class HttpFetchBrokenOffTest : public FetchFixture, public testing::WithParamInterface<BrokenOff>
{
};

TEST_P(HttpFetchBrokenOffTest, IsNoResponse)
{
    const HostileServer server(GetParam().behaviour);
    const HttpResult result = fetch(server.url());
    EXPECT_FALSE(result.hasResponse);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_EQ(result.body, "");
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(result.error.contains(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(All, HttpFetchBrokenOffTest,
                         testing::Values(BrokenOff{"ShortBody", sendShortBody},
                                         BrokenOff{"ResetInBody", resetInBody},
                                         BrokenOff{"ChunksWithoutEnd", breakOffChunks},
                                         BrokenOff{"Garbage", sendGarbage}),
                         [](const auto &test) { return std::string(test.param.name); });

struct Refusal
{
    const char *name;
    QByteArray url;
    QString error;
};

void PrintTo(const Refusal &example, std::ostream *out)
{
    *out << example.name;
}

class HttpFetchRefusalTest : public FetchFixture, public testing::WithParamInterface<Refusal>
{
};

TEST_P(HttpFetchRefusalTest, EndsAtOnce)
{
    const QFuture<HttpResult> future = m_network.fetch(requestFor(GetParam().url));
    ASSERT_TRUE(future.isFinished());
    const HttpResult result = future.result();
    EXPECT_FALSE(result.hasResponse);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.elapsed, 0us);
}

const QString unsupported = u"Unsupported URL scheme"_s;
const QString malformed = u"URL using bad/illegal format or missing URL"_s;

INSTANTIATE_TEST_SUITE_P(
    All, HttpFetchRefusalTest,
    testing::Values(Refusal{"NoScheme", "127.0.0.1", unsupported},
                    Refusal{"NoSchemeButAPort", "localhost:80", unsupported},
                    Refusal{"NoSchemeButAPath", "localhost/path", unsupported},
                    Refusal{"SchemeRelative", "//localhost/", unsupported},
                    Refusal{"Ftp", "ftp://127.0.0.1/", unsupported},
                    Refusal{"File", "file:///etc/hostname", unsupported},
                    Refusal{"Unknown", "foo://127.0.0.1/", unsupported},
                    Refusal{"Empty", "", malformed}, Refusal{"NoHost", "http://", malformed},
                    Refusal{"Blank", "http://local host/", malformed},
                    Refusal{"PortTooLarge", "http://127.0.0.1:65536/", malformed},
                    Refusal{"Null", QByteArray("http://127.0.0.1/\0x", 19), malformed}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(HttpFetchTest, TakesASchemeInAnyCase)
{
    const HostileServer server(answerWith("OK"));
    EXPECT_TRUE(fetch(server.url("/", "HTTP")).hasResponse);
}

TEST_F(HttpFetchTest, ReportsWhyThereIsNoConnection)
{
    const QByteArray port = QByteArray::number(closedPort());
    const HttpResult result = fetch("http://127.0.0.1:" + port + "/");
    EXPECT_FALSE(result.hasResponse);
    EXPECT_THAT(result.error.toStdString(),
                testing::StartsWith("Failed to connect to 127.0.0.1 port " + port.toStdString()));
}

TEST_F(HttpFetchTest, FetchesFromIpv6)
{
    const HostileServer server(answerWith("OK"), HostileServer::Greeting::ReadRequest,
                               LoopbackFamily::Ipv6);
    if (!server.isListening())
        GTEST_SKIP() << "no IPv6 loopback address";
    EXPECT_TRUE(fetch("http://[::1]:" + QByteArray::number(server.port()) + "/").hasResponse);
}

TEST_F(HttpFetchTest, AnInvalidHostNameIsNotFound)
{
    // With a dot at both ends, no resolver asks a server for the name.
    const HttpResult result = fetch("http://.bad./");
    EXPECT_FALSE(result.hasResponse);
    EXPECT_EQ(result.error, u"Could not resolve host: .bad."_s);
    EXPECT_GT(result.elapsed, 0us);
}

TEST_F(HttpFetchTest, UsesTheProxyThatTheEnvironmentNames)
{
    const HostileServer proxy(answerWith("from the proxy"));
    qputenv("http_proxy", proxy.url());
    const HttpResult result = fetch("http://behind.invalid/");
    qunsetenv("http_proxy");
    EXPECT_EQ(result.body, "from the proxy");
}

TEST_F(HttpFetchTest, TakesRequestsFromSeveralThreadsAtOnce)
{
    constexpr int threadCount = 4;
    constexpr int fetchesPerThread = 25;
    const HostileServer server(answerWith("OK"));
    std::atomic<int> responses = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < fetchesPerThread; ++k)
                responses += fetch(server.url()).hasResponse ? 1 : 0;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(responses, threadCount * fetchesPerThread);
    EXPECT_EQ(server.connectionCount(), threadCount * fetchesPerThread);
}

} // namespace

} // namespace ostrel::test
