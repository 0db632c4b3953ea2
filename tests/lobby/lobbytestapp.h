#pragma once
// One QApplication for a lobby test program, made by the first test that
// needs widgets. It is never destroyed: widgets' statics may outlive main.

#include <QApplication>

inline QApplication& lobbyTestApp() {
    static int argc = 1;
    static char name[] = "test_lobby";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
