#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>

#include "nfe/Conversao.h"
#include "nfe/IndiceTags.h"
#include "util/DateTime.h"

// Reads an NF-e document as plain 8-bit text (Windows-1252, one byte a character): groups are
// cut out by searching for their start and end tags, fields by «<TAG>» and «</TAG>». No tree is
// built and nothing is validated; a missing group or field reads as empty, 0 or the zero date.
class TLeitor {
public:
    TLeitor();

    QByteArray Arquivo;
    // The current group. Callers may assign it directly; rCampo notices the change by itself.
    QByteArray Grupo;

    // Cuts group number `item` (1 for the first) of TagInicio..TagFim out of level nivel-1 and
    // stores it at level `nivel` and in Grupo. An empty TagFim means TagInicio. `item` counts
    // end tags, and a group ends at its first end tag, nested groups of one name included.
    QByteArray rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // The same with names written in the code (ASCII, the document's code page).
    QByteArray rExtrai(int nivel, const char* TagInicio, const char* TagFim = "", int item = 1);
    // Reads the first «<TAG>» of Grupo (case of a-z ignored) and converts its content by type.
    // Text types give a QString, tcInt an int, decimal types a double, dates and times a
    // TDateTime as double; empty content of a decimal, date or time type gives the int 0.
    // Makes `texto` the group of level `nivel` and the current group, as rExtrai does with a
    // group it finds: for a group already cut out by other means.
    void DefinirGrupo(int nivel, const QByteArray& texto);
    QVariant rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QVariant rCampo(TpcnTipoCampo Tipo, const char* TAG, const char* TAGparada = "");
    // rCampo(...) converted as the model's fields take it, without a variant in between:
    // lerTexto is rCampo(tcStr).toString(), lerTextoEsp rCampo(tcEsp).toString(), lerInteiro
    // rCampo(tcInt).toInt(), lerDecimal and lerData rCampo(tipo).toDouble().
    QString lerTexto(const char* tag);
    QString lerTextoEsp(const char* tag);
    int lerInteiro(const char* tag);
    double lerDecimal(TpcnTipoCampo tipo, const char* tag);
    TDateTime lerData(TpcnTipoCampo tipo, const char* tag);
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    // The value of the first `Atributo` (name with its "=") of Grupo, at or after `Tag` when
    // Tag occurs before it; always text.
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());

    // Reads a text file (BOM gives the encoding, else Windows-1252), one CR LF after each line.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // Takes the bytes of a stream whose text is already Windows-1252.
    bool CarregarArquivo(const QByteArray& conteudoDoFluxo);

    // 1-based position of the last occurrence of SubStr in S (they may overlap), 0 if none.
    static int PosLast(const QByteArray& SubStr, const QByteArray& S);

    const QByteArray& Nivel(int i) const { return FNivel.at(static_cast<std::size_t>(i)); }

private:
    QByteArray extrair(int nivel, QByteArrayView inicio, QByteArrayView fim, int item);
    // Trimmed content of the first «<NOME>» of Grupo; barraNome is "/" + the upper-cased name.
    QByteArrayView conteudo(QByteArrayView barraNome, QByteArrayView parada);
    static QVariant converter(TpcnTipoCampo Tipo, QByteArrayView nome, QByteArrayView conteudo);
    void acompanharGrupo();
    const QByteArray& grupoMaiusculo();

    std::array<QByteArray, 10> FNivel;
    // Upper-cased copy of Grupo for the tag searches of rCampo. FGrupoOrigem shares Grupo's
    // buffer, so that buffer can neither be freed nor written in place while it is kept: the
    // same data pointer and size therefore mean the same content.
    QByteArray FGrupoOrigem;
    QByteArray FGrupoMaiusculo;
    // Tag positions of Grupo, built once per group on its first field read.
    IndiceTags FIndice;
    bool FIndiceMontado = false;
    int FLeiturasDoGrupo = 0;
    bool FMaiusculoMontado = false;
};

// Shared text functions of the readers.
QString SomenteNumeros(const QString& texto);
QString DecodificarTextoXml(const QByteArray& texto);
double TextoParaFloat(const QString& texto);
double TextoParaFloatDef(const QString& texto, double def);
