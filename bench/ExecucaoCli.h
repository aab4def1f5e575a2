#pragma once

// Runs the command-line tool (or any program) with its output thrown away, or its standard output
// kept in a file, and measures the child alone: its time, its own peak memory and its exit
// status. Shared by the benchmarks that time the tool.
// The child's peak is never below the parent's own peak at the time: posix_spawn runs the child
// in the parent's memory until its program starts, and the kernel carries that memory's peak
// over to the child. A benchmark measures children before it holds anything large itself.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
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
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    const QByteArray destino = saida.isEmpty() ? QByteArray("/dev/null") : saida.toLocal8Bit();
    posix_spawn_file_actions_addopen(&acoes, 1, destino.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    Medida m;
    const int r = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (r != 0)
        return m;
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
