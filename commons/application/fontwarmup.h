#pragma once

// The font configuration that every window's first text needs, loaded on a thread of its
// own while the application object connects to the display. Qt's font database asks
// fontconfig for the same configuration later and then finds it loaded.

#include <thread>

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the load, as finish() does.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Returns once the configuration is loaded. Called before the first widget is built,
    // so that Qt never starts a second load of its own beside this one.
    void finish();

private:
    std::thread loader;
};
