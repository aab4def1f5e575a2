#pragma once

#include <QByteArray>

namespace lote {

// The records a command made of each document of a batch while its model was at hand: in memory
// while they are few (a file or a small batch never touches the disk), then in a temporary file
// that no name points to (nothing is left behind whatever ends the run).
class Registros {
public:
    static constexpr qint64 EmMemoria = 8 * 1024 * 1024;
    // Where a record went.
    struct Posicao {
        qint64 inicio = -1;
        qint64 tamanho = 0;
    };

    explicit Registros(qint64 emMemoria = EmMemoria) : emMemoria_(emMemoria) {}
    ~Registros();
    Registros(const Registros&) = delete;
    Registros& operator=(const Registros&) = delete;
    // Appends a record; a temporary file that cannot be made or written raises util::Exception.
    Posicao gravar(const QByteArray& registro);
    QByteArray ler(Posicao posicao) const;

private:
    void escrever(const char* dados, qint64 tamanho);

    qint64 emMemoria_;
    QByteArray memoria_;
    int fd_ = -1;
    qint64 fim_ = 0;
};

} // namespace lote
