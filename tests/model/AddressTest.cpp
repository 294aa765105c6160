#include "Address.h"

#include "Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ostrel {
namespace {

struct HostCase
{
    const char16_t *text;
    const char16_t *host; ///< Null if the text names none.
};

TEST(AddressTest, HostComesFromTheUrl)
{
    const HostCase cases[] = {
        {u"https://example.com/path?q#f", u"example.com"},
        {u"http://user:secret@example.com:8080", u"example.com"},
        {u"https://[2001:db8::1]:443/", u"2001:db8::1"},
        {u"HTTPS://EXAMPLE.com", u"example.com"},
        {u"ftp://files.example.com", u"files.example.com"},
        {u"example.com", nullptr},
        {u"example.com/path", nullptr},
        {u"192.0.2.1", nullptr},
        {u"db.local:5432", nullptr},
        {u"localhost:80", nullptr},
        {u"", nullptr},
        {u"http://", nullptr},
        {u"https:///path", nullptr},
        {u"http://[broken", nullptr},
        {u"http://exa mple.com", nullptr},
    };
    for (const auto &[text, host] : cases) {
        const auto expected = host ? std::optional(QString::fromUtf16(host)) : std::nullopt;
        EXPECT_EQ(hostOf(QString::fromUtf16(text)), expected)
            << QString::fromUtf16(text).toStdString();
    }
}

TEST(AddressTest, AddressIsCorrectedAsBrowsersDo)
{
    const auto url = parseAddress(u"https://example.com/a b?q=\"x\""_s);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toEncoded(), QByteArrayLiteral("https://example.com/a%20b?q=%22x%22"));
}

TEST(AddressTest, InternationalHostBecomesAscii)
{
    const auto url = parseAddress(u"https://b\u00fccher.example/"_s);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(QUrl::EncodeUnicode), u"xn--bcher-kva.example"_s);
}

TEST(AddressTest, EmptyTextIsNoAddress)
{
    EXPECT_FALSE(parseAddress(QString()));
}

} // namespace
} // namespace ostrel
