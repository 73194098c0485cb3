#pragma once
// One QApplication for the whole test program (Qt allows one per process), created on first use.

#include <QApplication>

namespace sk::test {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "stridekeeper";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals may be gone by the time static objects are.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A first base for fixtures whose members are widgets: the application exists before them.
struct WithQtApp {
    WithQtApp() { qtApp(); }
};

}  // namespace sk::test
