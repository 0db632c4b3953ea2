#pragma once
// Chat texts between the wire and the lobby's boxes: the code page at the
// boundary, web links made clickable, and the time stamp of a line.

#include <QString>

#include <string>
#include <string_view>

class QLocale;
class QTextBrowser;
class QTime;

namespace kf {

// Bytes of the game's code page as the boxes show them.
QString shownText(std::string_view bytes);
// What a box holds as bytes of the game's code page. Composed characters
// (e + combining accent) are joined first, so they keep their one byte;
// characters the code page lacks become '?' (see core/cp1252.h).
std::string wireText(const QString& text);

// Plain text as rich text: escaped, with every web link ("http://",
// "https://", "ftp://", "www.") made an anchor, in the given colour (empty:
// the palette's link colour). Trailing punctuation ends a link rather than
// belonging to it.
QString linkedHtml(const QString& plain, const QString& cssColour);

// The locale's long time format without the time zone (the time of day with
// seconds, as the operating system's long time format shows it).
QString longTimeFormat(const QLocale& locale);
QString chatTime(const QTime& time, const QLocale& locale);
// chatTime of now in the system's locale.
QString chatTimeNow();

// A click on a link in the box opens the system's browser; other schemes
// (file:, javascript:, ...) cannot come from linkedHtml and are not opened.
void openLinksInBrowser(QTextBrowser* box);
// Appends one paragraph of rich text and scrolls to the last line.
void appendChatParagraph(QTextBrowser* box, const QString& html);

}  // namespace kf
