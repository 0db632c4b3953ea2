/*
 * Turns the text of an input script into frame-ordered events and plays them into the match
 * window's handlers. parseInputScript checks each line's frame, verb and arguments, then
 * stable-sorts by frame. TInputScript splits screenshots from other events and keeps a cursor into
 * each list. attachScript hooks play into the window's beforeFrame and gives screenshot_ a grab
 * posted to the event loop while the window's timer is paused.
 */
#include "app/inputscript.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <Qt>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

#include "app/matchwindow.h"

namespace kf {

bool parseInputScript(const std::string& text, std::vector<TScriptEvent>* events, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    static const char* verbs[] = {"move", "press", "release", "click", "keydown", "keyup", "key", "type", "screenshot", "quit"};
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        TScriptEvent e;
        std::string first;
        // Blank lines fail the extraction and comment lines are skipped, but number still counts
        // them so errors name the file's line.
        if (!(fields >> first) || first[0] == '#') continue;
        try {
            std::size_t used = 0;
            e.frame = std::stol(first, &used);
            // The used check rejects input like "12x"; stol throws for non-numbers and
            // out-of-range values, and all three give the same error.
            if (used != first.size() || e.frame < 0) throw std::invalid_argument("frame");
        } catch (const std::exception&) {
            if (error) *error = "line " + std::to_string(number) + ": a frame number must come first";
            return false;
        }
        // A missing verb stays empty and fails the lookup below.
        fields >> e.verb;
        if (std::find(std::begin(verbs), std::end(verbs), e.verb) == std::end(verbs)) {
            if (error) *error = "line " + std::to_string(number) + ": unknown event \"" + e.verb + "\"";
            return false;
        }
        if (e.verb == "type") {
            std::string rest;
            std::getline(fields, rest);
            // Only one separating space is removed: "5 type hi  there" keeps "hi  there", inner
            // and trailing spaces included.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            e.args.push_back(rest);
        } else {
            for (std::string a; fields >> a;) e.args.push_back(a);
        }
        const bool needsOne = e.verb == "press" || e.verb == "release" || e.verb == "keydown" || e.verb == "keyup" ||
                              e.verb == "key" || e.verb == "screenshot";
        if ((e.verb == "move" && e.args.size() != 2) || (needsOne && e.args.size() != 1) ||
            ((e.verb == "key" || e.verb == "keydown" || e.verb == "keyup") && scriptKey(e.args[0]) == 0)) {
            if (error) *error = "line " + std::to_string(number) + ": wrong arguments for \"" + e.verb + "\"";
            return false;
        }
        // Frame 0 is drawn before anything could ask for its grab.
        if (e.verb == "screenshot" && e.frame < 1) {
            if (error) *error = "line " + std::to_string(number) + ": a screenshot needs frame 1 or later";
            return false;
        }
        events->push_back(std::move(e));
    }
    // Stable so events of the same frame keep file order; the sort also covers anything *events
    // already held.
    std::stable_sort(events->begin(), events->end(), [](const TScriptEvent& a, const TScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

int scriptKey(const std::string& n) {
    if (n.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
        // Letters are case-insensitive; Qt's codes for A to Z, 0 to 9 and F1 to F12 are
        // consecutive.
        if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
        if (c >= '0' && c <= '9') return Qt::Key_0 + (c - '0');
    }
    if (n.size() >= 2 && (n[0] == 'F' || n[0] == 'f')) {
        try {
            // "F" alone is excluded by the size check; "f13" falls outside the range and "Fa"
            // throws and is ignored.
            const int f = std::stoi(n.substr(1));
            if (f >= 1 && f <= 12) return Qt::Key_F1 + (f - 1);
        } catch (const std::exception&) {
        }
    }
    // These names are case-sensitive, unlike single letters.
    if (n == "Esc") return Qt::Key_Escape;
    if (n == "Enter") return Qt::Key_Return;
    if (n == "Backspace") return Qt::Key_Backspace;
    if (n == "Space") return Qt::Key_Space;
    return 0;
}

namespace {

MouseButton buttonOf(const std::string& s) {
    if (s == "right") return MouseButton::Right;
    if (s == "middle") return MouseButton::Middle;
    // Any other name, the parser does not check it, gives the left button.
    return MouseButton::Left;
}

std::string keyText(const std::string& name) {
    // Letters are sent as lowercase text whatever case the script used.
    if (name.size() == 1) return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    if (name == "Space") return " ";
    if (name == "Enter") return "\r";
    return {};
}

}  // namespace

void TInputScript::apply(TMyApp& app, const TScriptEvent& e) {
    // Script coordinates are in 1024 x 768 and scaled to the back buffer, e.g. x 512 on a
    // 1920-wide buffer becomes 960.
    const float sx = float(app.backBufferWidth()) / 1024, sy = float(app.backBufferHeight()) / 768;
    if (e.verb == "move") {
        app.onMouseMove(std::stof(e.args[0]) * sx, std::stof(e.args[1]) * sy);
    } else if (e.verb == "press" || e.verb == "release") {
        // Buttons act at the current cursor, so a move has to place it first.
        app.onMouseButton(buttonOf(e.args[0]), e.verb == "press", app.cursorX(), app.cursorY());
    } else if (e.verb == "click") {
        app.onMouseButton(MouseButton::Left, true, app.cursorX(), app.cursorY());
        app.onMouseButton(MouseButton::Left, false, app.cursorX(), app.cursorY());
    } else if (e.verb == "keydown" || e.verb == "key") {
        app.onKey(scriptKey(e.args[0]), true, false, keyText(e.args[0]));
        // key sends the press with its text, then a release with none.
        if (e.verb == "key") app.onKey(scriptKey(e.args[0]), false, false, {});
    } else if (e.verb == "keyup") {
        app.onKey(scriptKey(e.args[0]), false, false, {});
    } else if (e.verb == "type") {
        // Each character goes as a press with key code 0 and that text, without a release.
        for (char c : e.args[0]) app.onKey(0, true, false, std::string(1, c));
    } else if (e.verb == "screenshot") {
        screenshot_(e.args[0]);
    } else if (e.verb == "quit") {
        quit_();
    }
}

TInputScript::TInputScript(std::vector<TScriptEvent> events, std::function<void()> quit) : quit_(std::move(quit)) {
    // Screenshots are kept apart so play can request them a frame ahead of the other events.
    for (TScriptEvent& e : events) (e.verb == "screenshot" ? screenshots_ : events_).push_back(std::move(e));
    const auto byFrame = [](const TScriptEvent& a, const TScriptEvent& b) { return a.frame < b.frame; };
    std::stable_sort(events_.begin(), events_.end(), byFrame);
    std::stable_sort(screenshots_.begin(), screenshots_.end(), byFrame);
}

void TInputScript::play(TMyApp& app, long frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) apply(app, events_[next_++]);
    // A shot whose frame has gone by (frame 0, or a script attached late)
    // shows the next frame rather than none.
    while (nextShot_ < screenshots_.size() && screenshots_[nextShot_].frame <= frame + 1)
        apply(app, screenshots_[nextShot_++]);
}

void attachScript(TMyApp& window, TInputScript& script) {
    // A late window timer (a slow machine) fires before posted events and
    // would draw the next frame itself, so it is held from the request until
    // the last grab asked for has drawn its frame.
    struct THeldTimer {
        int pendingGrabs = 0;
        bool resume = false;
    };
    auto held = std::make_shared<THeldTimer>();
    script.screenshot_ = [&window, held](const std::string& file) {
        // Only the first outstanding grab records whether the timer was running, so later grabs do
        // not overwrite that with false.
        if (held->pendingGrabs++ == 0) held->resume = window.timerEnabled();
        window.setTimerEnabled(false);
        QTimer::singleShot(0, [&window, held, file] {
            const QImage img = window.grabFrame();
            // The timer restarts only after the last outstanding grab, and only if it was running
            // and the window is visible.
            if (--held->pendingGrabs == 0 && held->resume && window.visible()) window.setTimerEnabled(true);
            if (img.isNull() || !img.save(QString::fromStdString(file)))
                std::fprintf(stderr, "screenshot %s failed\n", file.c_str());
        });
    };
    // Shared so the copied lambda keeps its state; the first frame it sees becomes script frame 0,
    // e.g. attached at window frame 300, frame 305 plays script frame 5.
    auto first = std::make_shared<long>(-1);
    // Captures window and script by reference, so both have to outlive the hook.
    window.beforeFrame = [&window, &script, first](long frame) {
        if (*first < 0) *first = frame;
        script.play(window, frame - *first);
    };
}

}  // namespace kf
