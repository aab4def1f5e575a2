#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>

#include "nfe/Conversao.h"

// Reads an NF-e document as plain 8-bit text (Windows-1252, one byte a character): groups are
// cut out by searching for their start and end tags, fields by «<TAG>» and «</TAG>». No tree is
// built and nothing is validated; a missing group or field reads as empty, 0 or the zero date.
class TLeitor {
public:
    TLeitor();

    QByteArray Arquivo;
    QByteArray Grupo;

    // Cuts group number `item` (1 for the first) of TagInicio..TagFim out of level nivel-1 and
    // stores it at level `nivel` and in Grupo. An empty TagFim means TagInicio.
    QByteArray rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // Reads the first «<TAG>» of Grupo (case ignored) and converts its content by type. The
    // result holds text (QString), an int, a double or a date-time (double, see rCampoData).
    QVariant rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());

    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(const QByteArray& conteudoDoFluxo);

    static int PosLast(const QByteArray& SubStr, const QByteArray& S);

    const QByteArray& Nivel(int i) const { return FNivel.at(static_cast<std::size_t>(i)); }

private:
    std::array<QByteArray, 10> FNivel;
};

// Shared text functions of the readers.
QString SomenteNumeros(const QString& texto);
QString DecodificarTextoXml(const QByteArray& texto);
double TextoParaFloat(const QString& texto);
double TextoParaFloatDef(const QString& texto, double def);
