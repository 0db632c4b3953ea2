// The second player of the chat's end-to-end test: the real lobby client
// (window, master link, chat) in a process of its own, so that its session
// records are its own. It is driven by lines on standard input and reports on
// standard output, one tab-separated line each:
//
//   in:  register NAME PASSWORD EMAIL | login NAME PASSWORD
//        kind User|Team|Ownteam | target NAME | say TEXT | public TEXT
//        reply | open-public | wait-cooldown | quit
//   out: greeted                the login page is shown (the service greeted)
//        ready NAME             logged in, the start screen shown
//        box LINE               a new line of the lobby chat box
//        public LINE            a new line of the public chat page
//        caption TEXT           the "Public chat" button's caption changed
//        said kept|cleared      after Enter: the text box kept its text or not
//        modal TEXT             a message box (answered with OK)
//        cool N                 the N-th wait-cooldown is over: a line may go
//
// Options: --host, --port, --config-dir, --work-dir (a folder without the
// "debug" and "local" markers).

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

#include "app/lobbyclient.h"
#include "chat/ingamechat.h"
#include "config/settingsstore.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/publicchat.h"
#include "render/assets.h"

using namespace kf;

namespace {

// No match window in this process: the greeting marks its assets loaded.
struct NoMatchWindowAssets final : TAssetLoading {
    void startAssetLoading() override { markAllAssetsLoaded(); }
    void markAllAssetsLoaded() override { kf::markAllAssetsLoaded(); }
};

void report(const QString& kind, const QString& text = {}) {
    const QByteArray line = (text.isEmpty() ? kind : kind + '\t' + text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fflush(stdout);
}

// Reports what appears: new lines of both boxes, the caption, modal boxes,
// the start screen after logging in.
class Watcher {
public:
    explicit Watcher(TForm1& form) : form_(form) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

private:
    static void newLines(QTextBrowser* box, int& shown, const char* kind) {
        QTextDocument* d = box->document();
        const int count = d->isEmpty() ? 0 : d->blockCount();
        for (; shown < count; ++shown) report(kind, d->findBlockByNumber(shown).text());
    }
    void poll() {
        newLines(form_.chatBar()->chatBox, boxLines_, "box");
        newLines(form_.publicChatPage()->box, publicLines_, "public");
        const QString caption = form_.chatBar()->publicChat->text();
        if (caption != caption_) report("caption", caption_ = caption);
        if (form_.currentPage() == lobbyPage::login && !greeted_) report("greeted");
        greeted_ = greeted_ || form_.currentPage() == lobbyPage::login;
        const bool onStart = form_.currentPage() == lobbyPage::startScreen;
        if (onStart && !ready_) report("ready", form_.loginPage()->userName->text());
        ready_ = ready_ || onStart;
        if (QWidget* m = QApplication::activeModalWidget(); m && m != lastModal_) {
            lastModal_ = m;
            auto* box = qobject_cast<QMessageBox*>(m);
            report("modal", box ? box->text() : m->windowTitle());
            QTimer::singleShot(0, m, [m] { static_cast<QDialog*>(m)->reject(); });  // "No thanks" / OK
        }
    }

    TForm1& form_;
    QTimer timer_;
    int boxLines_ = 0, publicLines_ = 0;
    QString caption_;
    bool greeted_ = false;
    bool ready_ = false;
    QWidget* lastModal_ = nullptr;
};

void enter(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_Return);
    report("said", box->text().isEmpty() ? "cleared" : "kept");
}

void command(TForm1& form, const QStringList& c) {
    TChatBar& bar = *form.chatBar();
    TLoginPage& login = *form.loginPage();
    const QString verb = c.value(0);
    if (verb == "register" || verb == "login") {
        login.userName->setText(c.value(1));
        login.password->setText(c.value(2));
        login.email->setText(c.value(3));
        (verb == "register" ? login.registerButton : login.login)->click();
    } else if (verb == "kind") {
        bar.kind->setCurrentText(c.value(1));
    } else if (verb == "target") {
        bar.target->setEditText(c.value(1));
    } else if (verb == "say") {
        bar.text->setText(c.value(1));
        enter(bar.text);
    } else if (verb == "public") {
        form.publicChatPage()->input->setText(c.value(1));
        enter(form.publicChatPage()->input);
    } else if (verb == "reply") {
        bar.reply->click();
    } else if (verb == "open-public") {
        bar.publicChat->click();
    } else if (verb == "wait-cooldown") {
        static int waits = 0;
        const int n = ++waits;
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, [poll, n] {
            if (chatCooldown != 0) return;
            report("cool", QString::number(n));
            poll->deleteLater();
        });
        poll->start(20);
    } else if (verb == "quit") {
        QApplication::quit();
    } else {
        report("unknown", c.join(' '));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser p;
    p.addOptions({{"host", "", "host"}, {"port", "", "port"}, {"config-dir", "", "dir"}, {"work-dir", "", "dir"}});
    p.process(app);
    setConfigDir(p.value("config-dir"));

    TLobbyOptions o;
    o.workDir = p.value("work-dir");
    o.host = p.value("host");
    o.port = static_cast<std::uint16_t>(p.value("port").toUInt());
    NoMatchWindowAssets assets;
    TLobbyClient client(o, assets);
    client.show();
    Watcher watcher(client.form());

    // Standard input read as it comes, whole lines handed on; its end ends the program.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            command(client.form(), line.split('\t'));
        }
    });
    return app.exec();
}
