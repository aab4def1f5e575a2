#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "dados/GerarDados.h"
#include "lote/Conferencia.h"

namespace lote {

// What a command keeps of one document of a batch once its model is let go: only the parts it
// prints, made while the model was at hand.
struct RegistroNota {
    QStringList textosDaNota;       // the invoice's columns in front of each item row
    std::vector<ItemGrade> itens;
    std::vector<Achado> achados;
    QString cabecalho;
};

// The record as bytes for the batch's temporary file, and back.
QByteArray gravarRegistro(const RegistroNota& registro);
RegistroNota lerRegistro(const QByteArray& bytes);

} // namespace lote
