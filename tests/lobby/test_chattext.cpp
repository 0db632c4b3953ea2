// Chat texts in the lobby's boxes: links, the time stamp, and the code page
// at the boundary between the boxes and the wire.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLocale>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTime>
#include <QUrl>

#include "lobby/chattext.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

TEST(ChatText, LinksBecomeAnchors) {
    const struct {
        const char* plain;
        const char* html;
    } rows[] = {
        {"no link here", "no link here"},
        {"see http://example.com/a?b=1&c=2 now",
         "see <a href=\"http://example.com/a?b=1&amp;c=2\" style=\"color:red\">http://example.com/a?b=1&amp;c=2</a> now"},
        {"www.example.org.", "<a href=\"http://www.example.org\" style=\"color:red\">www.example.org</a>."},
        {"(https://x.test/p)", "(<a href=\"https://x.test/p\" style=\"color:red\">https://x.test/p</a>)"},
        {"FTP://files.test", "<a href=\"ftp://files.test\" style=\"color:red\">FTP://files.test</a>"},
        {"a <b> & c", "a &lt;b&gt; &amp; c"},
        {"javascript://x.test file:///etc/passwd", "javascript://x.test file:///etc/passwd"},
        {"mywww.test xhttp://a.test", "mywww.test xhttp://a.test"},
        {"http://a.test\"onclick=\"x", "<a href=\"http://a.test\" style=\"color:red\">http://a.test</a>&quot;onclick=&quot;x"},
        {"two: www.a.test, www.b.test!",
         "two: <a href=\"http://www.a.test\" style=\"color:red\">www.a.test</a>, "
         "<a href=\"http://www.b.test\" style=\"color:red\">www.b.test</a>!"},
    };
    for (const auto& r : rows) EXPECT_EQ(linkedHtml(QString::fromUtf8(r.plain), "red").toStdString(), r.html) << r.plain;
    // An empty colour gives an anchor with no style attribute.
    EXPECT_EQ(linkedHtml("www.a.test", {}).toStdString(), "<a href=\"http://www.a.test\">www.a.test</a>");
}

// chatTime uses the locale's long time format without the zone; Finnish separates with dots.
TEST(ChatText, TimeInTheLocalesLongFormatWithoutZone) {
    const QTime t(15, 4, 5);
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* want;
    } rows[] = {
        {QLocale::German, QLocale::Germany, "15:04:05"},
        {QLocale::Finnish, QLocale::Finland, "15.04.05"},
        {QLocale::English, QLocale::UnitedKingdom, "15:04:05"},
        {QLocale::C, QLocale::AnyTerritory, "15:04:05"},
    };
    for (const auto& r : rows) {
        const QLocale l(r.language, r.territory);
        EXPECT_EQ(chatTime(t, l).toStdString(), r.want) << l.name().toStdString();
    }
    // Twelve-hour locales keep their day half; none shows a zone.
    const QString us = chatTime(t, QLocale(QLocale::English, QLocale::UnitedStates));
    // Twelve-hour locales keep "PM". For the three East Asian locales, the format has no 't', Qt's
    // zone letter, and dropping the zone leaves no stray spaces.
    EXPECT_TRUE(us.startsWith("3:04:05")) << us.toStdString();
    EXPECT_TRUE(us.endsWith("PM")) << us.toStdString();
    for (const QLocale& l : {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Japanese, QLocale::Japan),
                             QLocale(QLocale::Korean, QLocale::SouthKorea)}) {
        const QString s = chatTime(t, l);
        EXPECT_FALSE(s.contains("UTC") || s.contains("GMT")) << s.toStdString();
        EXPECT_EQ(s, s.trimmed()) << s.toStdString();
        EXPECT_FALSE(longTimeFormat(l).contains('t')) << longTimeFormat(l).toStdString();
    }
}

// wireText composes decomposed characters before converting, so e plus a combining acute becomes
// one byte. Each character outside the code page becomes a single '?', even one stored as a
// surrogate pair. shownText goes the other way, turning bytes the code page leaves undefined into
// U+FFFD.
TEST(ChatText, WireTextAtTheBoundary) {
    const struct {
        QString typed;
        std::string wire;
    } rows[] = {
        {QString::fromUtf8("h\u00e9llo \u20ac"), "h\xe9llo \x80"},
        {QString::fromUtf8("e\u0301"), "\xe9"},  // composed before conversion: one byte, not "e?"
        {QString::fromUtf8("\u043f\u0440\u0438\u0432\u0435\u0442"), "??????"},
        {QString::fromUtf8("ok \U0001F600"), "ok ?"},
    };
    for (const auto& r : rows) EXPECT_EQ(wireText(r.typed), r.wire) << r.typed.toStdString();
    EXPECT_EQ(shownText("you\x92ll \x81"), QString::fromUtf8("you\u2019ll \ufffd"));
}

// Catches what the system's browser would be asked to open.
struct Browser : QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot name must match the "open" passed to setUrlHandler, which invokes it by name.
    void open(const QUrl& url) { opened.push_back(url); }
};

// A real click on the link must reach the http handler exactly once, and the box must not navigate
// itself. The file URL is emitted directly through anchorClicked and must never be opened. The
// handlers are unset before the assertions, because an ASSERT failure returns early and would
// leave them pointing at the destroyed Browser.
TEST(ChatText, ClickedLinksOpenInTheBrowserOnly) {
    lobbyTestApp();
    Browser browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");
    QDesktopServices::setUrlHandler("file", &browser, "open");
    QTextBrowser box;
    openLinksInBrowser(&box);
    box.resize(400, 200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    appendChatParagraph(&box, linkedHtml("go to www.example.com now", {}));

    // A click on the link's text, where the user sees it.
    QTextCursor at(box.document());
    // The position of "example" lies inside the anchor; cursorRect turns it into a viewport point
    // to click.
    at.setPosition(int(box.toPlainText().indexOf("example")));
    const QPoint p = box.cursorRect(at).center();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    // A link of another scheme (none of ours makes one) is never opened.
    emit box.anchorClicked(QUrl("file:///etc/passwd"));
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl("http://www.example.com"));
    EXPECT_EQ(box.source(), QUrl()) << "the box itself never follows a link";
    EXPECT_EQ(box.toPlainText(), "go to www.example.com now");
}

}  // namespace

#include "test_chattext.moc"
