/*
 * Text helpers for the lobby chat. They convert between Qt strings and the single-byte code page
 * used on the wire, turn plain chat text into HTML with clickable links, format the time stamp,
 * and append to the chat box and open links from it. linkedHtml escapes everything outside the
 * links it makes, and openLinksInBrowser applies the same scheme check when a link is clicked, so
 * only http, https and ftp links reach the browser.
 */
#include "lobby/chattext.h"

#include <QDesktopServices>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTime>
#include <QUrl>

#include "core/cp1252.h"

namespace kf {

QString shownText(std::string_view bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

std::string wireText(const QString& text) {
    // Composing first turns a letter followed by a combining accent into a single precomposed
    // character, which the code page can hold.
    return utf8ToCp1252(text.normalized(QString::NormalizationForm_C).toStdString());
}

namespace {

bool openable(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("ftp");
}

QUrl linkTarget(const QString& shown) {
    if (shown.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QUrl(QStringLiteral("http://") + shown);
    return QUrl(shown);
}

// Punctuation that ends a sentence rather than a link.
int linkLength(const QString& s, int from, int length) {
    static const QString trailing = QStringLiteral(".,;:!?)]}'\"");
    while (length > 0 && trailing.contains(s.at(from + length - 1))) --length;
    return length;
}

}  // namespace

QString linkedHtml(const QString& plain, const QString& cssColour) {
    static const QRegularExpression link(QStringLiteral(R"((?:\b(?:https?|ftp)://|\bwww\.)[^\s<>"]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString html;
    int done = 0;
    for (auto it = link.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int start = int(m.capturedStart());
        const int length = linkLength(plain, start, int(m.capturedLength()));
        const QString shown = plain.mid(start, length);
        const QUrl url = linkTarget(shown);
        // A match trimmed to nothing, an invalid URL or another scheme is skipped; its text stays
        // in the next escaped plain run. The check start < done guards against overlap.
        if (length == 0 || start < done || !url.isValid() || !openable(url)) continue;
        html += plain.mid(done, start - done).toHtmlEscaped();
        // Without a colour no style attribute is written, so the link keeps the box's own style.
        const QString style = cssColour.isEmpty() ? QString() : QStringLiteral(" style=\"color:%1\"").arg(cssColour);
        html += QStringLiteral("<a href=\"%1\"%2>%3</a>")
                    .arg(QString::fromUtf8(url.toEncoded()).toHtmlEscaped(), style, shown.toHtmlEscaped());
        done = start + length;
    }
    // The text after the last link, or all of the text when there is no link.
    return html + plain.mid(done).toHtmlEscaped();
}

// Returns the locale's long time format without its time-zone part. For example, "h:mm:ss AP t"
// becomes "h:mm:ss AP": the trailing space is chopped along with the t.
QString longTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Quoted literals are copied along with their quotes, so a 't' inside quotes is kept.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            out += c;
            continue;
        }
        // A run of 't' is the zone: drop it with the space that sets it apart.
        while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('t')) ++i;
        // When no space comes before the zone, as at the start, the spaces after it are skipped
        // instead.
        if (!out.isEmpty() && out.back().isSpace()) out.chop(1);
        else
            while (i + 1 < format.size() && format.at(i + 1).isSpace()) ++i;
    }
    return out.trimmed();
}

QString chatTime(const QTime& time, const QLocale& locale) { return locale.toString(time, longTimeFormat(locale)); }

QString chatTimeNow() { return chatTime(QTime::currentTime(), QLocale::system()); }

void openLinksInBrowser(QTextBrowser* box) {
    box->setOpenLinks(false);  // the box itself never follows a link
    QObject::connect(box, &QTextBrowser::anchorClicked, box, [](const QUrl& url) {
        if (openable(url)) QDesktopServices::openUrl(url);
    });
}

void appendChatParagraph(QTextBrowser* box, const QString& html) {
    box->append(html);
    // Scrolls to the newest line after every append, even if the user had scrolled up.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

}  // namespace kf
