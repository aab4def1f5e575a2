#pragma once

#include <QByteArray>
#include <QString>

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
    // The current group. Callers may assign it directly; a field read notices the change by itself.
    QByteArray Grupo;

    // Cuts group number `item` (1 for the first) of TagInicio..TagFim out of level nivel-1 and
    // stores it at level `nivel` and in Grupo. An empty TagFim means TagInicio. `item` counts
    // end tags, and a group ends at its first end tag, nested groups of one name included.
    QByteArray rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // The same with names written in the code (ASCII, the document's code page).
    QByteArray rExtrai(int nivel, const char* TagInicio, const char* TagFim = "", int item = 1);
    // Makes `texto` the group of level `nivel` and the current group, as rExtrai does with a
    // group it finds: for a group already cut out by other means.
    void DefinirGrupo(int nivel, const QByteArray& texto);
    // The first «<TAG>» of Grupo (case of a-z ignored), its content trimmed and converted; with a
    // stop tag, only when TAG comes before it (or the stop tag is absent). A missing field reads
    // as empty text, 0 or the zero date. lerTexto decodes character references, lerTextoEsp
    // keeps the text as written; lerInteiro takes the digits only; lerDecimal takes a decimal
    // type (tcDe2...), lerData a date or time type (tcDat, tcDatHor...), and any other type
    // raises «Tag <TAG> com conteúdo inválido».
    QString lerTexto(const char* tag, const char* parada = "");
    QString lerTextoEsp(const char* tag, const char* parada = "");
    int lerInteiro(const char* tag, const char* parada = "");
    double lerDecimal(TpcnTipoCampo tipo, const char* tag, const char* parada = "");
    TDateTime lerData(TpcnTipoCampo tipo, const char* tag, const char* parada = "");
    // CNPJ, or CPF when CNPJ is empty.
    QString rCampoCNPJCPF(const char* parada = "");
    // The value of the first `Atributo` (name with its "=") of Grupo, at or after `Tag` when
    // Tag occurs before it; always text.
    QString rAtributo(const QString& Atributo, const QString& Tag = QString());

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
    QByteArrayView conteudo(const char* tag, const char* parada);
    void acompanharGrupo();
    const QByteArray& grupoMaiusculo();

    std::array<QByteArray, 10> FNivel;
    // Upper-cased copy of Grupo for the tag searches of the field reads. FGrupoOrigem shares Grupo's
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
// A decimal number with '.' or ',' (or the regional separator) before its decimals, an optional
// sign and exponent, blanks around it ignored: «1,5», «-.5», «1e3». TextoParaFloat raises for
// anything else, TextoParaFloatDef gives `def`.
double TextoParaFloat(const QString& texto);
double TextoParaFloatDef(const QString& texto, double def);
