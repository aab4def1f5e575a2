#pragma once

// Runs the command-line tool (or any program) with its output thrown away, or its standard output
// kept in a file, and measures the child alone: its time, its own peak memory and its exit
// status. Shared by the benchmarks that time the tool.
// The child's peak is never below the parent's resident memory when it is forked (the kernel
// counts the copy's pages until the program starts): a benchmark measures children while it
// holds nothing large itself, and prints its own peak beside theirs.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct Medida {
    double segundos = 0;
    double cpu = 0;         // user + system seconds of the child
    long picoKiB = 0;
    int status = -1;
};

// The command-line tool built next to the running benchmark.
inline QString cliAoLado()
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0)
        return QStringLiteral("leitor-ean-cli");
    const QString caminho = QString::fromLocal8Bit(exe, n);
    return caminho.left(caminho.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("leitor-ean-cli");
}

inline Medida executar(const QString& cli, const QStringList& args, const QString& saida = QString())
{
    std::vector<QByteArray> partes{cli.toLocal8Bit()};
    for (const QString& a : args)
        partes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (auto& p : partes)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    const QByteArray destino = saida.isEmpty() ? QByteArray("/dev/null") : saida.toLocal8Bit();
    QElapsedTimer t;
    t.start();
    Medida m;
    // fork, not posix_spawn: a child made by vfork would count its parent's peak as its own, and
    // the benchmark's largest moment would hide a small command's.
    const pid_t pid = fork();
    if (pid < 0)
        return m;
    if (pid == 0) {
        const int fdSaida = ::open(destino.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fdNada = ::open("/dev/null", O_WRONLY);
        if (fdSaida < 0 || fdNada < 0 || dup2(fdSaida, 1) < 0 || dup2(fdNada, 2) < 0)
            _exit(127);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    rusage uso{};
    wait4(pid, &status, 0, &uso);
    m.segundos = t.nsecsElapsed() / 1e9;
    m.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec)
            + static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.picoKiB = uso.ru_maxrss;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}
