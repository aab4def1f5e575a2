/*
 * Runs a table of named checks over invoices, gathers their findings in one flat list and writes
 * that list as semicolon-separated rows. The table's order sets the order of an invoice's findings
 * and the place where signature findings checked later are inserted. For a batch, the findings
 * come invoice by invoice, then those only the whole batch can show. titulosConferencia,
 * textosDoAchado and the cell types given to linhaCsv share one order of seven columns, so a
 * column changed in one must change in the others.
 */
#include "lote/Conferencia.h"

#include <algorithm>
#include <array>

#include "dados/ExportarCsv.h"
#include "lote/Regras.h"
#include "util/NumberFormat.h"

namespace lote {

const std::vector<RegraConferencia>& regrasDeConferencia()
{
    // The entries above conferirAssinatura decide where acrescentarAssinatura inserts. nome is
    // read as Latin-1, so keep it ASCII; titulo is read as UTF-8 and may carry accents.
    static const std::vector<RegraConferencia> regras = {
        {"situacao", "Situação", conferirSituacao},
        {"assinatura", "Assinatura", conferirAssinatura},
        {"gtin", "GTIN", conferirGtin},
        {"chave", "Chave de acesso", conferirChave},
        {"totais", "Totais", conferirTotais},
        {"itens", "Contas dos itens", conferirItens},
        {"pagamentos", "Pagamentos", conferirPagamentos},
    };
    return regras;
}

std::vector<Achado> conferirNota(const NotaLote& nota)
{
    std::vector<Achado> achados;
    for (const RegraConferencia& r : regrasDeConferencia()) {
        // The size before the call marks where this check's findings start, so only those get its
        // name: with 2 already there and 3 added, indexes 2 to 4 are stamped.
        const std::size_t antes = achados.size();
        r.conferir(nota, achados);
        for (std::size_t i = antes; i < achados.size(); ++i)
            achados[i].regra = QString::fromLatin1(r.nome);
    }
    return achados;
}

namespace {

std::vector<RegraConferencia>::const_iterator regraDaAssinatura()
{
    // Found by function, not by name or position, so the entry can be renamed or moved. It must
    // stay in the table, since acrescentarAssinatura dereferences the result.
    const std::vector<RegraConferencia>& regras = regrasDeConferencia();
    return std::find_if(regras.begin(), regras.end(), [](const RegraConferencia& r) { return r.conferir == conferirAssinatura; });
}

} // namespace

const QStringList& regrasAntesDaAssinatura()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (auto r = regrasDeConferencia().begin(); r != regraDaAssinatura(); ++r)
            n << QString::fromLatin1(r->nome);
        return n;
    }();
    return nomes;
}

void acrescentarAssinatura(const NotaLote& nota, std::vector<Achado>& achados)
{
    std::vector<Achado> dela;
    conferirAssinatura(nota, dela);
    if (dela.empty())
        return;
    for (Achado& a : dela)
        a.regra = QString::fromLatin1(regraDaAssinatura()->nome);
    const QStringList& antes = regrasAntesDaAssinatura();
    // The block goes before the first finding of a check that does not precede the signature: with
    // situacao, situacao, gtin it lands at index 2. This needs achados to hold one invoice's
    // findings, already named and in conferirNota's order.
    achados.insert(std::find_if_not(achados.begin(), achados.end(), [&](const Achado& a) { return antes.contains(a.regra); }),
                   std::make_move_iterator(dela.begin()), std::make_move_iterator(dela.end()));
}

std::vector<Achado> conferirLote(const Lote& lote)
{
    std::vector<Achado> todos;
    for (const NotaLote& nota : lote.notas) {
        std::vector<Achado> achados = conferirNota(nota);
        todos.insert(todos.end(), std::make_move_iterator(achados.begin()), std::make_move_iterator(achados.end()));
    }
    std::vector<Achado> doLote = conferirDoLote(lote);
    todos.insert(todos.end(), std::make_move_iterator(doLote.begin()), std::make_move_iterator(doLote.end()));
    return todos;
}

// The checks only the whole batch can make, with the names their findings carry.
const char* const RegraRepetida = "repetida";
const char* const RegraEvento = "evento";

QString nomeDaRegra(const QString& regra)
{
    // Made once: a month's list asks it for each of its many thousand findings.
    static const std::vector<std::pair<QString, QString>> nomes = [] {
        std::vector<std::pair<QString, QString>> n;
        for (const RegraConferencia& r : regrasDeConferencia())
            n.emplace_back(QString::fromLatin1(r.nome), QString::fromUtf8(r.titulo));
        // The batch's checks have no entry in the table, so their titles are added by hand;
        // without a line here the bare name would be shown.
        n.emplace_back(QString::fromLatin1(RegraRepetida), QStringLiteral("Chave repetida"));
        n.emplace_back(QString::fromLatin1(RegraEvento), QStringLiteral("Evento sem nota"));
        return n;
    }();
    for (const auto& [nome, titulo] : nomes)
        if (regra == nome)
            return titulo;
    return regra;
}

std::vector<Achado> conferirDoLote(const Lote& lote)
{
    std::vector<Achado> achados;
    // Filed under the discarded copy, with the kept file as the expected value. regra is set here
    // because these findings do not pass through conferirNota.
    for (const CopiasDiferentes& c : lote.copiasDiferentes)
        achados.push_back({c.descartada, c.chave, 0, QStringLiteral("infNFe"), c.mantida, c.descartada,
                           QStringLiteral("a mesma chave de acesso está em %1 e %2 com conteúdos diferentes; usada a de %1")
                               .arg(c.mantida, c.descartada),
                           QString::fromLatin1(RegraRepetida)});
    for (const EventoLote& e : lote.eventosSemNota)
        achados.push_back({e.arquivo, e.evento.chNFe, 0, QStringLiteral("chNFe"), QString(), e.evento.chNFe,
                           mensagemDoEventoSemNota(e), QString::fromLatin1(RegraEvento)});
    return achados;
}

QString textoValor(Currency valor) { return util::FormatCurrency(valor.toExtended()); }

Achado achadoDaNota(const NotaLote& nota, const QString& campo, const QString& esperado, const QString& encontrado,
                    const QString& mensagem)
{
    // regra stays empty here; conferirNota or acrescentarAssinatura fills it in afterwards.
    return {nota.arquivo, nota.chave(), 0, campo, esperado, encontrado, mensagem, {}, false};
}

Achado achadoDaNota(const NotaLote& nota, const QString& campo, Currency esperado, Currency encontrado,
                    const QString& mensagem)
{
    Achado a = achadoDaNota(nota, campo, textoValor(esperado), textoValor(encontrado), mensagem);
    // Makes escreverAchadosCsv give both values the currency cell type instead of text.
    a.valores = true;
    return a;
}

QStringList titulosConferencia()
{
    return {QStringLiteral("Arquivo"), QStringLiteral("Chave"), QStringLiteral("Item"), QStringLiteral("Campo"),
            QStringLiteral("Esperado"), QStringLiteral("Encontrado"), QStringLiteral("Mensagem")};
}

QStringList textosDoAchado(const Achado& a)
{
    return {a.arquivo, a.chave, a.item > 0 ? QString::number(a.item) : QString(), a.campo, a.esperado, a.encontrado,
            a.mensagem};
}

namespace {

void linhaCsv(const QStringList& textos, const std::array<TipoColuna, 7>& tipos, QTextStream& out)
{
    QStringList celulas;
    for (qsizetype c = 0; c < textos.size(); ++c)
        celulas << celulaCsv(textos[c], tipos[static_cast<std::size_t>(c)]);
    out << celulas.join(QLatin1Char(';')) << '\n';
}

} // namespace

void escreverTitulosConferenciaCsv(QTextStream& out)
{
    constexpr auto T = TipoColuna::Texto;
    linhaCsv(titulosConferencia(), {T, T, T, T, T, T, T}, out);
}

void escreverAchadosCsv(const std::vector<Achado>& achados, QTextStream& out)
{
    constexpr auto T = TipoColuna::Texto;
    for (const Achado& a : achados) {
        // The same two columns hold texts in one row and amounts in another, so their type is
        // chosen for each finding.
        const TipoColuna valor = a.valores ? TipoColuna::Moeda : T;
        linhaCsv(textosDoAchado(a), {T, T, TipoColuna::Real, T, valor, valor, T}, out);
    }
}

void escreverConferenciaCsv(const std::vector<Achado>& achados, QTextStream& out)
{
    escreverTitulosConferenciaCsv(out);
    escreverAchadosCsv(achados, out);
}

} // namespace lote
