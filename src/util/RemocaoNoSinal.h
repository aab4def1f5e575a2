#pragma once

#include <QString>

namespace util {

// While an object of this class lives, an interrupt or termination signal (SIGINT, SIGTERM,
// SIGHUP) removes the file it names before the program ends as the signal asks: a half-written
// hidden file is never left behind. One file at a time; signals that the program handles itself
// are left alone.
class RemocaoNoSinal {
public:
    explicit RemocaoNoSinal(const QString& caminho);
    ~RemocaoNoSinal();
    RemocaoNoSinal(const RemocaoNoSinal&) = delete;
    RemocaoNoSinal& operator=(const RemocaoNoSinal&) = delete;
};

} // namespace util
