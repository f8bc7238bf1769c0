#pragma once

#include <string>

namespace engine {

// Opens a shared library by the name programs built against it are linked with, for the process: it is
// never closed, as threads it starts and objects made with it outlive any one caller. `Bind` fills a
// table's function pointers from it; `error` is empty while everything was found, else the first reason
// why not, in words for a log or the player.
class LibraryOnDemand {
public:
    // `soname` as dlopen takes it ("libcairo.so.2"); `what` names the library in errors ("Cairo").
    LibraryOnDemand(const char* soname, std::string what);

    template <class F>
    void Bind(const char* symbol, F& function) {
        function = reinterpret_cast<F>(Find(symbol));
    }
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }
    const std::string& error() const { return error_; }

private:
    void* Find(const char* symbol);

    void* handle_ = nullptr;
    std::string what_;
    std::string error_;
};

// The table of a library's functions made once per process by `load` (which binds them with a
// LibraryOnDemand and returns its error); null after a failure, with the reason in `error`.
template <class Table, class Load>
const Table* LoadOnce(std::string& error, Load load) {
    struct Loaded {
        Table functions{};
        std::string error;
    };
    static const Loaded loaded = [&] {
        Loaded l;
        l.error = load(l.functions);
        return l;
    }();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace engine
