#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>

#include "nfe/Conversao.h"
#include "nfe/IndiceTags.h"
#include "util/DateTime.h"

// A tag name written in the code, a literal: its place in memory is the name's for as long as
// the program runs, so the reader knows the name again by that place alone.
class NomeFixo {
public:
    template <std::size_t N>
    consteval NomeFixo(const char (&nome)[N]) : nome_(nome) {}
    const char* texto() const { return nome_; }

private:
    const char* nome_;
};

// Reads an NF-e document as plain 8-bit text (Windows-1252, one byte a character): groups are
// cut out by searching for their start and end tags, fields by «<TAG>» and «</TAG>». No tree is
// built and nothing is validated; a missing group or field reads as empty, 0 or the zero date.
// A group is a stretch of the text it was cut from, never a copy, and every text read is
// indexed once (IndiceTags), so a search costs a look-up whatever the size of the stretch.
class TLeitor {
public:
    TLeitor();

    // The document. Assigning it makes it the text of level 0 again.
    QByteArray Arquivo;

    // Cuts group number `item` (1 for the first) of TagInicio..TagFim out of level nivel-1 and
    // makes it level `nivel` and the current group. An empty TagFim means TagInicio. `item`
    // counts end tags, and a group ends at its first end tag, nested groups of one name
    // included. Extrai says whether a group was found; rExtrai gives a copy of it, empty if not.
    bool Extrai(int nivel, const char* TagInicio, const char* TagFim = "", int item = 1);
    bool Extrai(int nivel, NomeFixo TagInicio, int item);
    QByteArray rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // The same with names written in the code (ASCII, the document's code page).
    QByteArray rExtrai(int nivel, const char* TagInicio, const char* TagFim = "", int item = 1);
    // Makes `texto` the group of level `nivel` and the current group, as rExtrai does with a
    // group it finds: for a group already cut out by other means.
    void DefinirGrupo(int nivel, const QByteArray& texto);
    // Makes `texto` the current group, for field reads only (no level changes).
    void DefinirGrupo(const QByteArray& texto);
    // The current group: the last one cut or given.
    QByteArrayView Grupo() const;
    // Level 0 becomes the stretch [de, ate) of Arquivo, or a text of its own, until Arquivo
    // changes or RestaurarArquivo: the document's parts (its items) are read as documents.
    void DefinirTrechoDoArquivo(qsizetype de, qsizetype ate);
    void DefinirTrechoDoArquivo(const QByteArray& texto);
    void RestaurarArquivo();
    // Makes level 0 the group of level `nivel` and the current group.
    void DefinirGrupoComoTrecho(int nivel);
    // Makes the whole of Arquivo the current group (no level changes).
    void DefinirGrupoArquivo();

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
    // Whether the field is there with some content (what lerTexto would give is not empty).
    bool temConteudo(const char* tag);
    // The same for a name written in the code, without a stop tag: the field readers' way.
    QString lerTexto(NomeFixo tag);
    QString lerTextoEsp(NomeFixo tag);
    int lerInteiro(NomeFixo tag);
    double lerDecimal(TpcnTipoCampo tipo, NomeFixo tag);
    TDateTime lerData(TpcnTipoCampo tipo, NomeFixo tag);
    bool temConteudo(NomeFixo tag);
    // The field's content as written, trimmed, its references not decoded: a view into the
    // document's text, to be used at once.
    QByteArrayView lerBytes(NomeFixo tag);
    // CNPJ, or CPF when CNPJ is empty.
    QString rCampoCNPJCPF(const char* parada = "");
    // The value of the first `Atributo` (name with its "=") of Grupo, at or after `Tag` when
    // Tag occurs before it; always text.
    QString rAtributo(const QString& Atributo, const QString& Tag = QString());

    // Reads a text file (BOM gives the encoding, else Windows-1252), one CR LF after each line.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // Takes the bytes of a stream whose text is already Windows-1252.
    bool CarregarArquivo(const QByteArray& conteudoDoFluxo);
    // Lets go of the document, its index and its groups.
    void Liberar();

    // 1-based position of the last occurrence of SubStr in S (they may overlap), 0 if none.
    static int PosLast(const QByteArray& SubStr, const QByteArray& S);

    // A copy of the text of level i.
    QByteArray Nivel(int i) const { return FNivel.at(static_cast<std::size_t>(i)).texto().toByteArray(); }

private:
    // A text groups are cut from, with its index built on the first search.
    struct Fonte {
        QByteArray texto;
        IndiceTags indice;
        const IndiceTags& indexado()
        {
            if (!indice.montado())
                indice.montar(texto);
            return indice;
        }
    };
    // A stretch [ini, fim) of a text.
    struct Trecho {
        std::shared_ptr<Fonte> fonte;
        qsizetype ini = 0, fim = 0;
        QByteArrayView texto() const
        {
            return fonte ? QByteArrayView(fonte->texto).sliced(ini, fim - ini) : QByteArrayView();
        }
    };

    // A tag name the code passes again and again (a literal, mostly), with its index entries
    // (NOME and /NOME) in the index it was last looked up in.
    struct NomeEmCache {
        const char* tag = nullptr;
        char copia[32] = {};   // the caller's bytes: a buffer used again for another name is told apart
        bool maiusculo = false;
        quint64 geracao = 0;
        qint32 entrada = -1, entradaBarra = -1;
        qint32 tamanho = 0;
        char nome[33] = {};    // '/' and the name as searched
        bool indexavel = false;
        QByteArrayView barraNome() const { return QByteArrayView(nome, tamanho + 1); }
        QByteArrayView semBarra() const { return QByteArrayView(nome + 1, tamanho); }
    };
    // The name's entries in `indice`, or nullptr for a name too long to keep.
    // `fixo`: the name is a NomeFixo's, told by its place alone.
    const NomeEmCache* nomeEmCache(const char* tag, bool maiusculo, const IndiceTags& indice, bool fixo = false);
    // Extrai with the names' entries kept from one call to the next.
    bool extraiComCache(int nivel, const char* TagInicio, const char* TagFim, int item, bool fixo);

    bool extrair(int nivel, QByteArrayView inicio, QByteArrayView fim, int item);
    // A group's names as extrair searches them: the start tag's name, "/" and the end tag's name,
    // and their entries in the index of the text they are cut from (-2: unknown). `indexaveis`
    // when both are known to be names an index holds.
    struct NomesDoGrupo {
        QByteArrayView inicio, fecha;
        qint32 entradaInicio, entradaFecha;
        bool indexaveis;
    };
    bool extrairNomes(int nivel, const NomesDoGrupo& nomes, int item);
    // Makes t, its trailing blanks dropped, the group of level `nivel` and the current group.
    void definirExtraido(int nivel, Trecho t);
    // First «<» + nome + one of `finais` (preferred in their order) in the stretch; absolute
    // position or -1. `entrada` is nome's entry in the stretch's index when known, else -2.
    static qsizetype marca(const Trecho& t, QByteArrayView nome, QByteArrayView finais, qint32 entrada = -2);
    // The same for a name known to be indexable.
    static qsizetype marcaIndexada(const Trecho& t, QByteArrayView nome, QByteArrayView finais, qint32 entrada);
    void sincronizar();
    // Trimmed content of the first «<NOME>» of Grupo; barraNome is "/" + the upper-cased name.
    QByteArrayView conteudo(QByteArrayView barraNome, QByteArrayView parada);
    QByteArrayView conteudo(const char* tag, const char* parada, bool fixo = false);
    static Trecho inteiro(const QByteArray& texto);

    std::array<Trecho, 10> FNivel;
    Trecho FGrupo;
    // The Fonte of Arquivo, and whether level 0 is a part of the document set on purpose.
    std::shared_ptr<Fonte> FDocumento;
    bool FTrechoProprio = false;

};

// Shared text functions of the readers.
QString SomenteNumeros(const QString& texto);
QString DecodificarTextoXml(const QByteArray& texto);
// A decimal number with '.' or ',' (or the regional separator) before its decimals, an optional
// sign and exponent, blanks around it ignored: «1,5», «-.5», «1e3». TextoParaFloat raises for
// anything else, TextoParaFloatDef gives `def`.
double TextoParaFloat(const QString& texto);
double TextoParaFloatDef(const QString& texto, double def);
