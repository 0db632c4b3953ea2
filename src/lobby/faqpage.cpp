/*
 * Builds the FAQ page's rich text from a fixed table of questions and answers. The table is made
 * once from UTF-8 literals and kept in a function-local static. rebuild clears the browser and
 * writes the text line by line with a text cursor: a large title, then for each entry a blank
 * line, the bold question and its answer lines. Every line is a block of its own, and each block
 * carries the character format of its text, so empty lines get the right height. The constructor
 * hides the page's own title because the text starts with one.
 */
#include "lobby/faqpage.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kf {

namespace {

// Reads the literal as UTF-8, so the curly quotes and apostrophes in the answers come through
// intact.
QString u(const char* text) { return QString::fromUtf8(text); }

std::vector<TFaqEntry> makeEntries() {
    return {
        {u("What is Kickfield?"),
         {u("Kickfield is an abstract online football game and a community of players from all over the world. "
            "You control only your own footballer, with the mouse, and build your own career from match to "
            "match. You can play whenever you like.")}},
        {u("How do I play?"),
         {u("Using our default controls, as listed below, and just by using your mouse."), {},
          u("* Slidetackle - Key A"), u("* Jump - Key Q"), {},
          u("Your player runs towards the mouse cursor. If you are new to the game, click the “Play” tab "
            "and go through the tutorial first.")}},
        {u("Explanation of \"Play\" tab"),
         {u("* Tutorial - learn the controls step by step."),
          u("* Free Practise - the offline mode: you are alone on a server of your own."),
          u("* Training - the public servers, where you play together with other players."),
          u("* Matches - team against team.")}},
        {u("How to join a team?"),
         {u("Ask the master of a team to invite you, then accept the invitation under “User”, “Invites”. "
            "As a newcomer you can also join an academy team, or play on the training servers meanwhile.")}},
        {u("How to choose my position?"),
         {u("You cannot choose it. The game works your position out from where you play on the pitch.")}},
        {u("I have a team. How can I play match with my teammates?"),
         {u("Find a team that has at least 3 players online and agrees to play. Then click “Play”, "
            "“Matches”, click that team, press “Challenge” and choose the kits and a server.")}},
        {u("What is the minimum number of players that each team needs to have online in order to play a match?"),
         {u("It’s 3. But if both teams have more than 3 players online, you can play 3vs3, 6vs6, 9vs9 and "
            "so on.")}},
        {u("Where can I check which teams have enough players online to play the match?"),
         {u("Click the “Play” tab, click the “Matches” button and the teams online will appear on the "
            "right.")}},
        {u("What keys can I use while in the server?"),
         {u("* F2 - Reply to last player that messaged you"),
          u("* F3 - Send message to all players in server (by default coloured white)"),
          u("* F4 - Send message to own team members in server (by default coloured yellow)"),
          u("* F5 - Send private message to a player"), u("* F6 - Send message to a specific team"),
          u("* F7 - Send message to your team members (not team members in server, but your teammates in "
            "lobby too)"),
          u("* F8 - Change kits of both teams to red and blue"), u("* F9 - Hide the chat"),
          u("* F10 - Hide the radar"), {},
          u("The chat also understands commands, for example “/info playername”:"), {},
          u("* /info <playername> - gives you useful information about a player"),
          u("* /team - tells you which of your teammates are online"), u("* /clear - clears the chat area")}},
        {u("Are there different camera angles?"),
         {u("Yes there are. You can switch camera angles by using keys 1 to 4. You can use key 5 to flip the "
            "screen.")}},
        {u("What is experience?"),
         {u("Experience shows how much time you have spent playing. Every level takes more experience to "
            "reach than the one before it.")}},
        {u("I have scored a goal or made an assist, but it is not counted towards my player statistics. Why is "
           "that?"),
         {u("Goals and assists count only when both teams have at least 3 players on the server: 3 against 2 "
            "does not count, 4 against 3 does.")}},
        {u("I dislike the skin. Is there any way I can change it?"),
         {u("Yes there is. Just click the “Settings” tab and choose whichever skin you prefer from the "
            "dropdown menu.")}},
        {u("Game has been updated. Where can I check what’s new in the game?"),
         {u("You can click the “Version log” tab from the navigation bar and check the updates log sorted by "
            "version numbers in descending order (last update log being on the very top).")}},
        {u("I think I have found a bug. Where can I report it?"),
         {u("Report it in the bug section of our forum. Tell what you did and what happened, so that it can "
            "be found and fixed.")}},
        {u("I have some more questions. Where can I ask for help?"),
         {u("Ask the community on our forum: other players are glad to help.")}},
    };
}

// The same size and weight are used for the title, questions and answers; only the size, colour
// and boldness differ between them.
QTextCharFormat textFormat(int points, const QColor& colour, bool bold) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(colour);
    return f;
}

// One line of the page; an empty line takes its height from `format` too.
void addLine(QTextCursor& cursor, const QString& text, const QTextCharFormat& format, bool first = false) {
    // The first line fills the empty block every fresh document already holds; inserting a block
    // for it too would leave a blank line above the title.
    if (!first) cursor.insertBlock(QTextBlockFormat(), format);
    // The block's character format sets the height of an empty block, and the cursor's format
    // applies to the text typed after it; both are needed for blank lines to match the answer
    // size.
    cursor.setBlockCharFormat(format);
    cursor.setCharFormat(format);
    cursor.insertText(text, format);
}

}  // namespace

const std::vector<TFaqEntry>& faqEntries() {
    // Initialised once on the first call, so every rebuild reuses the same entries.
    static const std::vector<TFaqEntry> entries = makeEntries();
    return entries;
}

TFaqPage::TFaqPage(QWidget* parent) : TLobbyPage(QStringLiteral("FAQ"), parent) {
    // The text carries its own title.
    title()->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("faq"));
    text_->setReadOnly(true);
    // Anchor clicks are reported but do not make the browser navigate away from the built text.
    text_->setOpenLinks(false);
    column->addWidget(text_);
    rebuild();
}

void TFaqPage::rebuild() {
    // The title uses the answer colour at the larger size, and it is not bold.
    const QTextCharFormat title = textFormat(faqLook::titleSize, faqLook::answer, false);
    const QTextCharFormat question = textFormat(faqLook::textSize, faqLook::question, true);
    const QTextCharFormat answer = textFormat(faqLook::textSize, faqLook::answer, false);

    // Clearing first lets rebuild run again and again without stacking copies of the text.
    text_->clear();
    QTextCursor cursor(text_->document());
    addLine(cursor, QStringLiteral("FAQ"), title, true);
    for (const TFaqEntry& e : faqEntries()) {
        // The blank line comes before each question, including the first, which separates it from
        // the title.
        addLine(cursor, QString(), answer);
        addLine(cursor, e.question, question);
        for (const QString& line : e.answer) addLine(cursor, line, answer);
    }
    // Moving the cursor to the start and then zeroing the scroll bar puts the view at the top even
    // if it was scrolled down before.
    text_->moveCursor(QTextCursor::Start);
    text_->verticalScrollBar()->setValue(0);
}

}  // namespace kf
