#include "FaviconService.h"

#include "IconFakes.h"
#include "IconSizes.h"
#include "IconSources.h"
#include "PlainGet.h"
#include "Printers.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace ostrel::test {

namespace {

using namespace std::chrono_literals;

const QString home = u"https://example.org"_s;
const QString firstService = u"https://icons.duckduckgo.com/ip3/example.org.ico"_s;
const QString secondService = u"https://www.google.com/s2/favicons?domain=example.org&sz=64"_s;
const QString touchIcon = u"https://example.org/apple-touch-icon.png"_s;
const QString classicIcon = u"https://example.org/favicon.ico"_s;
const QStringList wholeChain = {home, firstService, secondService, touchIcon, classicIcon};

template<typename Result>
Result resultOf(const QFuture<Result> &future)
{
    if (!waitFor([&] { return future.isFinished(); }) || !future.isResultReadyAt(0)) {
        ADD_FAILURE() << "no result";
        return {};
    }
    return future.result();
}

/// Has a picture at every address.
class PicturesEverywhere : public FakeWeb
{
public:
    QFuture<HttpResult> fetch(const HttpRequest &request) override
    {
        put(QString::fromLatin1(request.url), picture({16, 16}));
        return FakeWeb::fetch(request);
    }
};

bool isPrivate(const QString &path)
{
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && !(QFileInfo(path).permissions() & others);
}

class FaviconServiceTest : public testing::Test
{
protected:
    [[nodiscard]] QImage lookUp(const QString &address = home)
    {
        return resultOf(service.icon(address));
    }

    [[nodiscard]] std::optional<QString> lookUpTitle(const QString &address)
    {
        return resultOf(service.pageTitle(address));
    }

    [[nodiscard]] QString cachedFile(const QString &name) const
    {
        return cacheDir + QLatin1Char('/') + name;
    }

    [[nodiscard]] QStringList cachedFiles() const
    {
        return QDir(cacheDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
    QString cacheDir = folder.filePath(u"Vantry/favicons"_s);
    FakeWeb web;
    std::chrono::steady_clock::time_point now{};
    FaviconService service{cacheDir, web, {}, nullptr, [this] { return now; }};
};

} // namespace

TEST_F(FaviconServiceTest, AllAddressesOfASiteShareOneEntryAndOneFile)
{
    web.put(classicIcon, picture({16, 16}));
    EXPECT_EQ(lookUp(u"https://www.example.org/login"_s).size(), QSize(16, 16));
    const auto requestCount = web.requests.size();

    EXPECT_EQ(lookUp(u"example.org"_s).size(), QSize(16, 16));
    EXPECT_EQ(web.requests.size(), requestCount);
    EXPECT_EQ(cachedFiles(), QStringList{u"example.org.png"_s});
}

TEST_F(FaviconServiceTest, WithoutADomainNothingIsRequested)
{
    EXPECT_TRUE(lookUp(QString()).isNull());
    EXPECT_TRUE(lookUp(u"https://"_s).isNull());
    EXPECT_TRUE(lookUp(u"https://www./"_s).isNull());
    EXPECT_EQ(cachedFiles(), QStringList());
    EXPECT_TRUE(web.requests.empty());
}

TEST_F(FaviconServiceTest, SourcesAreTriedInOrderEachAfterThePreviousHasFailed)
{
    web.hold();
    const auto icon = service.icon(home);
    for (qsizetype tried = 1; tried <= wholeChain.size(); ++tried) {
        ASSERT_TRUE(waitFor([&] { return web.heldCount() > 0; }));
        EXPECT_EQ(web.heldCount(), 1u);
        EXPECT_EQ(web.addresses(), wholeChain.first(tried));
        web.releaseNext();
    }
    EXPECT_TRUE(resultOf(icon).isNull());
    EXPECT_EQ(web.addresses(), wholeChain);
}

TEST_F(FaviconServiceTest, TheFirstValidPictureEndsTheSearch)
{
    for (qsizetype source = 1; source < wholeChain.size(); ++source) {
        FakeWeb sources;
        sources.put(wholeChain[source], picture({int(source) + 10, 16}));
        FaviconService fresh(folder.filePath(QString::number(source)), sources);
        EXPECT_EQ(resultOf(fresh.icon(home)).width(), source + 10);
        EXPECT_EQ(sources.addresses(), wholeChain.first(source + 1));
    }
}

TEST_F(FaviconServiceTest, TheIconThatThePageNamesComesFirst)
{
    web.put(home, R"(<link rel="shortcut icon" href="//cdn.example/i.png">)");
    web.put(u"https://cdn.example/i.png"_s, picture({20, 20}));
    EXPECT_EQ(lookUp().size(), QSize(20, 20));
    EXPECT_EQ(web.addresses(), QStringList({home, u"https://cdn.example/i.png"_s}));
}

TEST_F(FaviconServiceTest, TheSecondPatternsAddressIsTriedIfTheFirstsIsNoPicture)
{
    web.put(home, R"(<link rel="icon" href="/a.png"><link href="/b.png" rel="icon">)");
    web.put(home + u"/a.png"_s, QByteArray(200, 'x'));
    web.put(home + u"/b.png"_s, picture({20, 20}));
    EXPECT_EQ(lookUp().size(), QSize(20, 20));
    EXPECT_EQ(web.addresses(), QStringList({home, home + u"/a.png"_s, home + u"/b.png"_s}));
}

TEST_F(FaviconServiceTest, APageThatIsNotUtf8NamesNoIcon)
{
    web.put(home, "<title>Caf\xe9</title><link rel='icon' href='/a.png'>");
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(web.addresses(), wholeChain);
}

TEST_F(FaviconServiceTest, APageThatIsCutAtTheLimitStillNamesItsIcon)
{
    // The limit falls into the middle of a character.
    const QByteArray head = "<link rel='icon' href='/a.png'> ";
    static_assert(answerLimit % 2 == 0);
    web.put(home, head + QByteArray("\xc3\xa9").repeated(answerLimit));
    ASSERT_EQ(head.size() % 2, 0);
    web.put(home + u"/a.png"_s, picture({20, 20}));
    EXPECT_EQ(lookUp().size(), QSize(20, 20));

    web.put(u"https://odd.example"_s, "." + head + QByteArray("\xc3\xa9").repeated(answerLimit));
    web.put(u"https://odd.example/a.png"_s, picture({20, 20}));
    EXPECT_EQ(lookUp(u"odd.example"_s).size(), QSize(20, 20));
}

TEST_F(FaviconServiceTest, RequestsLookLikeThoseOfAPlainClient)
{
    EXPECT_TRUE(lookUp().isNull());
    ASSERT_FALSE(web.requests.empty());
    for (const HttpRequest &request : web.requests) {
        EXPECT_EQ(request.method, QByteArray("GET"));
        EXPECT_EQ(request.userAgent, QByteArray());
        EXPECT_EQ(request.timeout, 8s);
        EXPECT_EQ(request.bodyLimit, 2 * 1024 * 1024);
        EXPECT_EQ(request.tlsDelegate, nullptr);
    }
}

TEST_F(FaviconServiceTest, FiftyBytesAreTooFew)
{
    ASSERT_EQ(smallGif(50).size(), 50);
    web.put(firstService, smallGif(50));
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(web.addresses(), wholeChain);
}

TEST_F(FaviconServiceTest, FiftyOneBytesAreEnough)
{
    ASSERT_EQ(smallGif(51).size(), 51);
    web.put(firstService, smallGif(51));
    EXPECT_EQ(lookUp().size(), QSize(16, 16));
}

TEST_F(FaviconServiceTest, ATrackingPixelIsRejectedAndTheNextSourceTried)
{
    const QByteArray pixel = picture({1, 1});
    ASSERT_GT(pixel.size(), 50);
    web.put(firstService, pixel);
    web.put(secondService, picture({64, 64}));
    EXPECT_EQ(lookUp().size(), QSize(64, 64));
    EXPECT_EQ(web.addresses(), wholeChain.first(3));
}

TEST_F(FaviconServiceTest, WhatIsOnePixelWideIsRejectedWhateverItsHeightAndFormat)
{
    const auto drawing = [](const QByteArray &size) {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + size + "><path d='M0 0H9V9'/></svg>";
    };
    for (const QByteArray &rejected : {
             picture({1, 16}),
             picture({1, 16}, "bmp"),
             drawing("width='1' height='1'"),
             drawing("width='1' height='16'"),
             drawing("viewBox='0 0 1 16'"),
         }) {
        FakeWeb sources;
        sources.put(firstService, rejected);
        FaviconService fresh(cacheDir, sources);
        EXPECT_TRUE(resultOf(fresh.icon(home)).isNull()) << rejected.constData();
        EXPECT_EQ(sources.addresses(), wholeChain);
    }
    int accepted = 0;
    for (const QByteArray &wider : {
             picture({2, 16}),
             picture({16, 1}),
             drawing("width='2' height='60000'"),
             drawing("width='16' height='1'"),
         }) {
        FakeWeb sources;
        sources.put(firstService, wider);
        FaviconService fresh(folder.filePath(QString::number(++accepted)), sources);
        EXPECT_FALSE(resultOf(fresh.icon(home)).isNull()) << wider.constData();
    }
}

TEST_F(FaviconServiceTest, OnlyStatus200IsAccepted)
{
    for (const int statusCode : {201, 203, 206, 304, 404, 500}) {
        web.put(classicIcon, picture({16, 16}), statusCode);
        EXPECT_TRUE(lookUp().isNull()) << statusCode;
        now += FailedSearches::validity;
    }
    web.put(classicIcon, picture({16, 16}));
    EXPECT_FALSE(lookUp().isNull());
}

TEST_F(FaviconServiceTest, APictureOverTheLimitIsRejected)
{
    QByteArray large = picture({16, 16});
    large.append(answerLimit - large.size() + 1, '\0');
    web.put(firstService, large);
    EXPECT_TRUE(lookUp().isNull());

    large.chop(1);
    web.put(firstService, large);
    now += FailedSearches::validity;
    EXPECT_FALSE(lookUp().isNull());
}

TEST_F(FaviconServiceTest, AfterEverySourceHasFailedNothingIsKeptAndALaterLookupStartsAgain)
{
    for (const QString &address : wholeChain)
        web.breakAt(address);
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(cachedFiles(), QStringList());

    now += 10min;
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(web.addresses(), wholeChain + wholeChain);
    EXPECT_EQ(cachedFiles(), QStringList());

    now += 10min;
    web.put(touchIcon, picture({16, 16}));
    EXPECT_FALSE(lookUp().isNull());
}

TEST_F(FaviconServiceTest, AFailedSearchIsNotRepeatedWithinTenMinutes)
{
    EXPECT_TRUE(lookUp().isNull());
    web.put(touchIcon, picture({16, 16}));
    for (const auto later : {0ms, 1ms, 599'998ms}) {
        now += later;
        const auto icon = service.icon(u"https://www.example.org/elsewhere"_s);
        ASSERT_TRUE(icon.isFinished()) << "a list that scrolls gets its answer at once";
        EXPECT_TRUE(icon.result().isNull());
    }
    EXPECT_EQ(web.addresses(), wholeChain);
    EXPECT_EQ(cachedFiles(), QStringList());

    now += 1ms;
    EXPECT_FALSE(lookUp().isNull());
    EXPECT_FALSE(lookUp().isNull());
}

TEST_F(FaviconServiceTest, AnotherSiteIsSearchedForAtOnce)
{
    EXPECT_TRUE(lookUp(u"https://exmaple.org/"_s).isNull());
    web.put(touchIcon, picture({16, 16}));
    EXPECT_FALSE(lookUp(u"https://example.org/"_s).isNull());
}

TEST_F(FaviconServiceTest, AnotherRunTriesAgain)
{
    EXPECT_TRUE(lookUp().isNull());
    web.put(touchIcon, picture({16, 16}));
    FaviconService nextRun(cacheDir, web, {}, nullptr, [this] { return now; });
    EXPECT_FALSE(resultOf(nextRun.icon(home)).isNull());
}

TEST_F(FaviconServiceTest, AFailedSearchHasNothingToDoWithThePagesTitle)
{
    EXPECT_TRUE(lookUp().isNull());
    web.put(home, "<title>Start</title>");
    EXPECT_EQ(lookUpTitle(home), u"Start"_s);
}

TEST_F(FaviconServiceTest, TenViewsAtOnceShareOneSearch)
{
    web.hold();
    web.put(home, "<p>");
    web.put(firstService, picture({16, 16}));
    std::vector<QFuture<QImage>> icons;
    icons.reserve(12);
    for (int i = 0; i < 10; ++i)
        icons.push_back(service.icon(i % 2 == 0 ? home : u"www.example.org"_s));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(waitFor([&] { return web.heldCount() > 0; }));
        // One more request while the search is under way.
        icons.push_back(service.icon(home));
        web.releaseNext();
    }
    for (const auto &icon : icons)
        EXPECT_EQ(resultOf(icon).size(), QSize(16, 16));
    EXPECT_EQ(web.addresses(), wholeChain.first(2));
}

TEST_F(FaviconServiceTest, DifferentSitesAreLookedUpAtTheSameTime)
{
    web.hold();
    const auto first = service.icon(home);
    const auto second = service.icon(u"https://example.net"_s);
    EXPECT_TRUE(waitFor([&] { return web.heldCount() == 2; }));
}

TEST_F(FaviconServiceTest, RepeatedLookupsAreAnsweredFromMemoryAtOnce)
{
    web.put(firstService, picture({16, 16}));
    EXPECT_FALSE(lookUp().isNull());
    EXPECT_TRUE(QFile::remove(cachedFile(u"example.org.png"_s)));

    const auto icon = service.icon(home);
    ASSERT_TRUE(icon.isFinished());
    EXPECT_EQ(icon.result().size(), QSize(16, 16));
    EXPECT_EQ(web.addresses(), wholeChain.first(2));
}

TEST_F(FaviconServiceTest, AnotherRunReadsTheIconFromDisk)
{
    web.put(firstService, picture({24, 16}));
    EXPECT_FALSE(lookUp().isNull());

    FakeWeb unusedWeb;
    FaviconService nextRun(cacheDir, unusedWeb);
    EXPECT_EQ(resultOf(nextRun.icon(home)).size(), QSize(24, 16));
    EXPECT_TRUE(unusedWeb.requests.empty());

    EXPECT_TRUE(QFile::remove(cachedFile(u"example.org.png"_s)));
    EXPECT_EQ(resultOf(nextRun.icon(home)).size(), QSize(24, 16));
    EXPECT_TRUE(unusedWeb.requests.empty());
}

TEST_F(FaviconServiceTest, ABrokenFileIsReplacedFromTheNetwork)
{
    writeFile(cachedFile(u"example.org.png"_s), "rubbish");
    web.put(firstService, picture({16, 16}));
    EXPECT_EQ(lookUp().size(), QSize(16, 16));
    EXPECT_EQ(QImage(cachedFile(u"example.org.png"_s)).size(), QSize(16, 16));
}

TEST_F(FaviconServiceTest, TheFileHoldsTheIconsPixelsAsPngAndIsPrivate)
{
    web.put(firstService, picture({16, 16}, "jpeg", Qt::white));
    EXPECT_FALSE(lookUp().isNull());

    const QString path = cachedFile(u"example.org.png"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\x89PNG"));
    EXPECT_EQ(QImage(path).pixelColor(8, 8), QColor(Qt::white));
    EXPECT_TRUE(isPrivate(path));
    EXPECT_TRUE(isPrivate(cacheDir));
    EXPECT_TRUE(isPrivate(QFileInfo(cacheDir).path()));
}

TEST_F(FaviconServiceTest, IfTheFolderCannotBeMadeTheIconIsKeptInMemory)
{
    const QString obstacle = folder.filePath(u"obstacle"_s);
    writeFile(obstacle, "a file");
    FaviconService fresh(obstacle + u"/favicons"_s, web);
    web.put(firstService, picture({16, 16}));
    EXPECT_FALSE(resultOf(fresh.icon(home)).isNull());
    EXPECT_FALSE(resultOf(fresh.icon(home)).isNull());
    EXPECT_EQ(web.addresses(), wholeChain.first(2));
}

TEST_F(FaviconServiceTest, MemoryHoldsNoMoreThanItsLimit)
{
    constexpr int largest = 4 * largestShownSide * largestShownSide;
    constexpr int fitting = FaviconService::memoryLimit / largest;
    for (int i = 0; i <= fitting; ++i) {
        const QString other = u"https://%1.example.net"_s.arg(i);
        web.put(other + u"/favicon.ico"_s, picture({largestShownSide, largestShownSide}));
        EXPECT_FALSE(lookUp(other).isNull());
    }
    const auto nthIcon = [&](int i) { return service.icon(u"https://%1.example.net"_s.arg(i)); };
    EXPECT_TRUE(nthIcon(1).isFinished());
    EXPECT_TRUE(nthIcon(fitting).isFinished());
    const auto requestCount = web.requests.size();
    const auto evicted = nthIcon(0);
    EXPECT_FALSE(evicted.isFinished());
    EXPECT_FALSE(resultOf(evicted).isNull());
    EXPECT_EQ(web.requests.size(), requestCount) << "it is still on disk";
}

TEST_F(FaviconServiceTest, ALargeIconIsKeptLargerThanItIsShown)
{
    web.put(firstService, picture({2048, 1024}));
    EXPECT_EQ(lookUp().size(), QSize(256, 128));
    EXPECT_EQ(QImage(cachedFile(u"example.org.png"_s)).size(), QSize(1024, 512));

    FaviconService nextRun(cacheDir, web);
    EXPECT_EQ(resultOf(nextRun.icon(home)).size(), QSize(256, 128));
}

TEST_F(FaviconServiceTest, NothingIsRequestedIfNoSourceHasAnAddress)
{
    EXPECT_TRUE(lookUp(u"two words"_s).isNull());
    EXPECT_EQ(web.addresses(), QStringList());
}

TEST_F(FaviconServiceTest, TheServicesAreNotAskedAboutPrivateHosts)
{
    for (const char *address :
         {"http://127.0.0.1:8080/", "http://0x7f.1/", "https://[::1]/", "https://[fe80::1]",
          "http://192.168.1.1", "http://10.0.0.7/", "http://169.254.1.1/", "https://nas/",
          "http://localhost:3000/", "https://printer.local", "http://www.router/", "db:5432",
          "db.local:5432", "192.168.1.1:22", "[::1]:22", "127.0.0.1", "fileserver",
          "https://wiki.internal/", "http://abcdefghijklmnop.onion/"}) {
        FakeWeb seen;
        FaviconService fresh(cacheDir, seen);
        EXPECT_TRUE(resultOf(fresh.icon(QString::fromLatin1(address))).isNull());
        for (const QString &asked : seen.addresses()) {
            EXPECT_FALSE(asked.contains(QLatin1String(firstIconService))) << qPrintable(asked);
            EXPECT_FALSE(asked.contains(QLatin1String(secondIconService))) << qPrintable(asked);
        }
    }
}

TEST_F(FaviconServiceTest, TheServicesAreAskedAboutAHostWithAPort)
{
    EXPECT_TRUE(lookUp(u"db.example.org:5432"_s).isNull());
    EXPECT_TRUE(
        web.addresses().contains(u"https://icons.duckduckgo.com/ip3/db.example.org:5432.ico"_s));
}

TEST_F(FaviconServiceTest, OnlyTheSiteItselfMayBeOnAPrivateAddress)
{
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(web.reachOf(home), Reach::outwards);
    EXPECT_EQ(web.reachOf(firstService), Reach::publicOnly);
    EXPECT_EQ(web.reachOf(secondService), Reach::publicOnly);
    EXPECT_EQ(web.reachOf(touchIcon), Reach::outwards);
    EXPECT_EQ(web.reachOf(classicIcon), Reach::outwards);

    const QString page = u"https://example.org/page"_s;
    static_cast<void>(lookUpTitle(page));
    EXPECT_EQ(web.reachOf(page), Reach::outwards);
}

TEST_F(FaviconServiceTest, APublicPageCannotNameAPrivateAddress)
{
    const QString link = u"http://192.168.1.1/reboot.png"_s;
    const QByteArray page = "<link rel='icon' href='http://192.168.1.1/reboot.png'>";
    web.put(home, page);
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_EQ(web.reachOf(link), Reach::publicOnly);

    FakeWeb ownNetwork;
    ownNetwork.put(home, page);
    ownNetwork.setPrivate(home);
    FaviconService atHome(cacheDir, ownNetwork);
    EXPECT_TRUE(resultOf(atHome.icon(home)).isNull());
    EXPECT_EQ(ownNetwork.reachOf(link), Reach::outwards);
}

TEST_F(FaviconServiceTest, ABusyThreadPoolDelaysNothing)
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    QSemaphore end;
    for (int i = 0; i < pool.maxThreadCount(); ++i)
        pool.start([&end] { end.acquire(); });
    web.put(home, "<title>Start</title><link rel='icon' href='/a.png'>");
    web.put(home + u"/a.png"_s, picture({16, 16}));
    EXPECT_EQ(lookUp().size(), QSize(16, 16));
    EXPECT_EQ(lookUpTitle(home), u"Start"_s);
    end.release(pool.maxThreadCount());
    pool.waitForDone();
}

TEST_F(FaviconServiceTest, TheFolderIsMadeAgainIfItIsGone)
{
    web.put(firstService, picture({16, 16}));
    EXPECT_FALSE(lookUp().isNull());
    ASSERT_TRUE(QDir(folder.filePath(u"Vantry"_s)).removeRecursively());

    web.put(u"https://icons.duckduckgo.com/ip3/example.net.ico"_s, picture({16, 16}));
    EXPECT_FALSE(lookUp(u"https://example.net"_s).isNull());
    EXPECT_EQ(cachedFiles(), QStringList{u"example.net.png"_s});
    EXPECT_TRUE(isPrivate(cacheDir));
    EXPECT_TRUE(isPrivate(QFileInfo(cacheDir).path()));
    EXPECT_TRUE(isPrivate(cachedFile(u"example.net.png"_s)));
}

TEST_F(FaviconServiceTest, ADomainCannotNameAFileOutsideTheFolder)
{
    for (const char *domain : {"..%2f..%2fescaped", "..", "...", "a\\..\\b"}) {
        PicturesEverywhere anything;
        FaviconService fresh(cacheDir, anything);
        static_cast<void>(resultOf(fresh.icon(QString::fromLatin1(domain))));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"Vantry"_s});
    EXPECT_EQ(QDir(folder.filePath(u"Vantry"_s))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"favicons"_s});
    for (const QString &name : cachedFiles())
        EXPECT_TRUE(QFileInfo(cachedFile(name)).isFile()) << qPrintable(name);
}

TEST_F(FaviconServiceTest, ABareHostNameIsLookedUpButHasNoLetter)
{
    const QString address = u"db.local"_s;
    EXPECT_EQ(FaviconService::placeholderLetter(address), u"?"_s);
    web.put(u"https://db.local/favicon.ico"_s, picture({16, 16}));
    EXPECT_FALSE(lookUp(address).isNull());
    EXPECT_EQ(cachedFiles(), QStringList{u"db.local.png"_s});
}

TEST_F(FaviconServiceTest, LookupsUnderWayEndWithTheService)
{
    web.hold();
    QFuture<QImage> icon;
    {
        FaviconService shortLived(cacheDir, web);
        icon = shortLived.icon(home);
        ASSERT_TRUE(waitFor([&] { return web.heldCount() == 1; }));
    }
    EXPECT_TRUE(icon.isFinished());
    EXPECT_TRUE(icon.isCanceled());
    web.releaseNext();
    QCoreApplication::processEvents();
    EXPECT_EQ(web.requests.size(), 1u);
}

TEST_F(FaviconServiceTest, TheTitleComesFromThePageAtTheAddress)
{
    const QString page = u"https://example.org/shop?q=1"_s;
    web.put(page, "<title> Shop </title>");
    EXPECT_EQ(lookUpTitle(page), u"Shop"_s);
    EXPECT_EQ(web.addresses(), QStringList{page});
    EXPECT_EQ(web.requests.front().timeout, 8s);
    EXPECT_EQ(web.requests.front().userAgent, QByteArray());
    EXPECT_EQ(cachedFiles(), QStringList());
}

TEST_F(FaviconServiceTest, ARedirectedPagesTitleIsFound)
{
    web.redirect(home, u"https://example.org/start"_s);
    web.put(u"https://example.org/start"_s, "<title>Start</title>");
    EXPECT_EQ(lookUpTitle(home), u"Start"_s);
}

TEST_F(FaviconServiceTest, OnlyStatus200HasATitle)
{
    for (const int statusCode : {201, 203, 301, 404, 500}) {
        web.put(home, "<title>Start</title>", statusCode);
        EXPECT_EQ(lookUpTitle(home), std::nullopt) << statusCode;
    }
    web.breakAt(home);
    EXPECT_EQ(lookUpTitle(home), std::nullopt);
}

TEST_F(FaviconServiceTest, APageInASingleByteEncodingHasNoTitle)
{
    web.put(home, "<title>Caf\xe9</title>");
    EXPECT_EQ(lookUpTitle(home), std::nullopt);
    web.put(home, "<title>Caf\xc3\xa9</title>");
    EXPECT_EQ(lookUpTitle(home), u"Café"_s);
}

TEST_F(FaviconServiceTest, AnInvalidWebAddressHasNoTitle)
{
    for (const char *address : {"", "db.local", "db.local:80", "ftp://example.org/", "https://",
                                "file:///etc/hostname", "https://exa mple.org"})
        EXPECT_EQ(lookUpTitle(QString::fromLatin1(address)), std::nullopt) << address;
    EXPECT_TRUE(web.requests.empty());
}

TEST_F(FaviconServiceTest, TitlesAreNeitherSharedNorCached)
{
    web.put(home, "<title>Start</title>");
    const auto first = service.pageTitle(home);
    const auto second = service.pageTitle(home);
    EXPECT_EQ(resultOf(first), u"Start"_s);
    EXPECT_EQ(resultOf(second), u"Start"_s);
    EXPECT_EQ(web.requests.size(), 2u);
}

namespace {

struct AddressCase
{
    const char *name;
    const char *address;
    const char *domain; ///< Null if there is none.
    const char *letter;
};

class SiteAddressTest : public testing::TestWithParam<AddressCase>
{
};

} // namespace

TEST_P(SiteAddressTest, HasADomain)
{
    const AddressCase &c = GetParam();
    const auto domain = FaviconService::domain(QString::fromUtf8(c.address));
    ASSERT_EQ(domain.has_value(), c.domain != nullptr);
    EXPECT_EQ(domain.value_or(QString()), QString::fromUtf8(c.domain));
}

TEST_P(SiteAddressTest, HasALetter)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(FaviconService::placeholderLetter(QString::fromUtf8(c.address)),
              QString::fromUtf8(c.letter));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SiteAddressTest,
    testing::Values(AddressCase{"WithPath", "https://www.example.org/login", "example.org", "E"},
                    AddressCase{"PlainHttp", "http://shop.example.org", "shop.example.org", "S"},
                    AddressCase{"WithPort", "https://example.org:8443/", "example.org", "E"},
                    AddressCase{"WithUser", "https://user:secret@example.org/", "example.org", "E"},
                    AddressCase{"NoScheme", "example.org/path", "example.org", "?"},
                    AddressCase{"NoSchemeWww", "www.example.org", "example.org", "?"},
                    AddressCase{"EveryWww", "https://www.www.example.org", "example.org", "E"},
                    AddressCase{"WwwInside", "https://a.www.example.org", "a.example.org", "A"},
                    AddressCase{"BareHost", "db.local", "db.local", "?"},
                    AddressCase{"HostAndPort", "db.local:5432", "db.local:5432", "?"},
                    AddressCase{"LeadingSlashes", "//example.org/a", "example.org", "E"},
                    AddressCase{"OnlyAPath", "/a/b", "a", "?"},
                    AddressCase{"Digit", "https://192.0.2.7/", "192.0.2.7", "1"},
                    AddressCase{"Empty", "", nullptr, "?"},
                    AddressCase{"OnlyScheme", "https://", nullptr, "?"},
                    AddressCase{"OnlySlash", "/", nullptr, "?"},
                    AddressCase{"OnlyWww", "www.", nullptr, "?"},
                    AddressCase{"HostOnlyWww", "https://www./", nullptr, "?"},
                    AddressCase{"HostOnlyWwws", "https://www.www./a", nullptr, "?"},
                    AddressCase{"InternationalLetter", "https://ärzte.de/", "ärzte.de", "Ä"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace ostrel::test
