/*
 * Turns a loaded batch into what a window shows: the list of invoices, the items of every invoice,
 * the findings, the files with problems and the header with its totals. Invoice data comes through
 * resumoDe, which takes the summary kept in the invoice or, failing that, reads the model. An
 * invoice's index in lote.notas ties rows, findings and signatures together, with -1 marking
 * findings of the batch as a whole. conferirLoteComNotas runs first, since its findings and their
 * indexes feed tabelaDeNotas and tabelaDeAchados; acrescentarAssinaturas later amends those two
 * tables once signatures are checked.
 */
#include "lote/VisaoLote.h"

#include <QMap>

#include <algorithm>
#include <iterator>

#include "dados/Colunas.h"
#include "dados/TextosCampo.h"

#include "lote/Planilha.h"
#include "lote/RegistroNota.h"
#include "lote/TipoDeArquivo.h"
#include "nfe/NFe.h"
#include "nfe/NFeNotasFiscais.h"
#include "util/DateFormat.h"

namespace lote {

// Label of the row that tabelaDeNotas puts ahead of the invoices; it is UTF-8 text, so convert it
// with fromUtf8.
const char* const TodasAsNotas = "Todas as notas";

namespace {

using namespace colunas;

} // namespace

// Reads the invoice's model through nota.nfe(), so it has to run while that model is at hand;
// registrarJanela keeps the result for later use.
ResumoNota resumoDoModelo(const NotaLote& nota)
{
    const TNFe& nfe = nota.nfe();
    ResumoNota r;
    r.nNF = nfe.Ide.nNF;
    r.serie = nfe.Ide.serie;
    r.dEmi = nfe.Ide.dEmi;
    r.emitente = nfe.Emit.xNome;
    r.destinatario = documentoENome(nfe.Dest.CNPJCPF, nfe.Dest.xNome);
    r.modelo = textoDoModelo(nfe);
    r.assinatura = textoDaAssinatura(nota);
    r.id = nfe.infNFe.ID;
    r.documentoEmitente = nfe.Emit.CNPJCPF;
    r.digVal = nfe.procNFe.digVal;
    const TICMSTot& t = nfe.Total.ICMSTot;
    // Positions matter: tabelaDeNotas reads index 10 (vNF) as the invoice total, and
    // cabecalhoDoLote sums and shows the values by the same index. A change of order here has to
    // be made there as well.
    const Currency totais[] = {t.vBC, t.vICMS, t.vBCST, t.vST, t.vDesc, t.vProd, t.vFrete, t.vSeg, t.vOutro, t.vIPI, t.vNF};
    std::copy(std::begin(totais), std::end(totais), std::begin(r.totais));
    // Both values are set as soon as the group exists, with zero for a missing gIBS or gCBS. A
    // filled r.ibs therefore means "this invoice has the group", even at zero, and that is what
    // the callers test.
    if (const auto& ibscbs = nfe.Total.IBSCBSTot) {
        r.ibs = ibscbs->gIBS ? ibscbs->gIBS->vIBS : Currency();
        r.cbs = ibscbs->gCBS ? ibscbs->gCBS->vCBS : Currency();
    }
    if (nfe.Total.ISTot)
        r.is = nfe.Total.ISTot->vIS;
    r.vNFTot = nfe.Total.vNFTot;
    return r;
}

// The kept summary wins over the model; an invoice without one still needs its model here.
ResumoNota resumoDe(const NotaLote& nota) { return nota.resumo ? *nota.resumo : resumoDoModelo(nota); }

// Gathers item rows, findings and spreadsheet data into the returned bytes, and leaves the summary
// in the invoice itself. From then on resumoDe answers from that summary without touching the
// model, so this has to be called before the model is let go.
QByteArray registrarJanela(NotaLote& nota)
{
    RegistroNota registro = registroDosItens(nota);
    registro.achados = conferirNota(nota);
    registro.planilha = notaNaPlanilha(nota);
    nota.resumo = std::make_shared<const ResumoNota>(resumoDoModelo(nota));
    return gravarRegistro(registro);
}

// The invoice's seven columns come first, then those of colunasProd in their own order, so a
// column added to the item table turns up here without a change.
std::vector<Coluna<ItemDoLote>> colunasItensLote()
{
    using I = ItemDoLote;
    std::vector<Coluna<I>> c = {
        texto(&I::arquivo, "Arquivo", 24),
        texto(&I::chave, "Chave", 44),
        ordenadaPor(OrdemColuna::Numero, texto(&I::numero, "Número", 9, Qt::AlignRight, Qt::AlignRight)),
        texto(&I::emitente, "Emitente", 30),
        ordenadaPor(OrdemColuna::Data, texto(&I::emissao, "Emissão", 10, Qt::AlignHCenter, Qt::AlignHCenter)),
        texto(&I::modelo, "Modelo", 6, Qt::AlignHCenter, Qt::AlignHCenter),
        texto(&I::situacao, "Situação", 20),
    };
    // Named once: clang 14 crashes on a decltype of a local inside the lambda below.
    using Membro = decltype(Coluna<I>::membro);
    // Coluna<ItemGrade> and Coluna<ItemDoLote> are different types, so a column is carried over in
    // two steps: the shared DescricaoColuna part is assigned, then the member pointer is converted
    // to the batch row's type.
    for (const Coluna<ItemGrade>& item : colunasProd()) {
        Coluna<I> k;
        static_cast<DescricaoColuna&>(k) = item;
        // A member of the item is a member of the batch's row too.
        k.membro = std::visit([](auto m) -> Membro { return static_cast<Membro>(m); }, item.membro);
        c.push_back(std::move(k));
    }
    return c;
}

// Pairs tabelas.itens with tabelas.notaDaLinha by position, so both must come from this same
// batch. When the item rows were not kept, the table comes out empty.
std::unique_ptr<TabelaItensLote> tabelaDeTodosOsItens(const Lote& lote, const TabelasLote& tabelas)
{
    auto t = std::make_unique<TabelaItensLote>(colunasItensLote());
    const std::vector<ItemGrade>& itens = tabelas.itens->dados();
    std::vector<ItemDoLote> linhas;
    linhas.reserve(itens.size());
    // -1 is no invoice's index, so the first row fills the texts. They are rebuilt only when the
    // index changes: rows of invoices 0, 0, 0, 1, 1 call textosDaNota twice.
    int anterior = -1;
    ItemDoLote modelo;
    for (std::size_t r = 0; r < itens.size(); ++r) {
        const int n = tabelas.notaDaLinha[r];
        if (n != anterior) {
            // Every row of one invoice shares its texts.
            const QStringList textos = textosDaNota(lote.notas[static_cast<std::size_t>(n)]);
            // The positions follow the order of textosDaNota; value() gives an empty text for a
            // position the list lacks.
            modelo.arquivo = textos.value(0);
            modelo.chave = textos.value(1);
            modelo.numero = textos.value(2);
            modelo.emitente = textos.value(3);
            modelo.emissao = textos.value(4);
            modelo.modelo = textos.value(5);
            modelo.situacao = textos.value(6);
            modelo.nota = n;
            anterior = n;
        }
        // Replaces only the item part of the row, so the invoice's texts and index set above carry
        // over to the copy.
        static_cast<ItemGrade&>(modelo) = itens[r];
        linhas.push_back(modelo);
    }
    t->definir(std::move(linhas));
    return t;
}

// The first row sums up the batch and the others follow the order of lote.notas.
// acrescentarAssinaturas relies on that first row being in front.
std::unique_ptr<TabelaNotas> tabelaDeNotas(const Lote& lote, const std::vector<Achado>& achados,
                                           const std::vector<int>& notaDoAchado)
{
    using L = LinhaNota;
    auto t = std::make_unique<TabelaNotas>(std::vector<Coluna<L>>{
        ordenadaPor(OrdemColuna::Numero, texto(&L::numero, "Número", 9, Qt::AlignRight, Qt::AlignRight)),
        ordenadaPor(OrdemColuna::Numero, texto(&L::serie, "Série", 5, Qt::AlignHCenter, Qt::AlignHCenter)),
        ordenadaPor(OrdemColuna::Data, texto(&L::emissao, "Emissão", 10, Qt::AlignHCenter, Qt::AlignHCenter)),
        texto(&L::emitente, "Emitente", 32),
        texto(&L::destinatario, "Destinatário", 32),
        texto(&L::modelo, "Modelo", 6, Qt::AlignHCenter, Qt::AlignHCenter),
        coluna(&L::total, TipoColuna::Moeda, "Total da nota", 20, Qt::AlignRight, Qt::AlignRight),
        opcional(coluna(&L::ibscbs, TipoColuna::Moeda, "IBS/CBS", 14, Qt::AlignRight, Qt::AlignRight)),
        texto(&L::situacao, "Situação", 28),
        texto(&L::assinatura, "Assinatura", 22),
        coluna(&L::achados, TipoColuna::Real, "Achados", 8, Qt::AlignHCenter, Qt::AlignHCenter),
    });
    // Findings of the batch as a whole (-1) belong to no invoice and are skipped here, but the
    // first row counts them. With three invoices and notaDoAchado 0, 0, 2, -1 the invoices show 2,
    // 0 and 1, and the first row shows 4.
    std::vector<int> porNota(lote.notas.size(), 0);
    for (const int n : notaDoAchado)
        if (n >= 0 && n < static_cast<int>(porNota.size()))
            ++porNota[static_cast<std::size_t>(n)];
    std::vector<L> linhas;
    linhas.reserve(lote.notas.size() + 1);
    L todas;
    // In the issuer's column, wide enough to read it whole.
    todas.emitente = QString::fromUtf8(TodasAsNotas);
    // Counts the invoices that their standing keeps out of the sums; they still get a row of their
    // own below.
    std::size_t fora = 0;
    for (const NotaLote& nota : lote.notas)
        fora += somadaNoLote(lote, nota) ? 0 : 1;
    todas.destinatario = fora == 0 ? QStringLiteral("%1 NF-e").arg(lote.notas.size())
                                   : QStringLiteral("%1 NF-e, %2 fora das somas").arg(lote.notas.size()).arg(fora);
    todas.achados = Currency::fromInt(static_cast<qint64>(achados.size()));
    linhas.push_back(todas);
    Currency soma;
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        const ResumoNota r = resumoDe(lote.notas[n]);
        L l;
        l.numero = QString::number(r.nNF);
        l.serie = QString::number(r.serie);
        l.emissao = dataDaNota(r.dEmi);
        l.emitente = r.emitente;
        l.destinatario = r.destinatario;
        l.modelo = r.modelo;
        // Index 10 is vNF, by the order set in resumoDoModelo.
        l.total = r.totais[10];
        // "Todas as notas" sums only what the month counts.
        const bool somada = somadaNoLote(lote, lote.notas[n]);
        // An invoice without the group leaves the cell empty rather than zero, and the first row's
        // cell stays empty until a summed invoice has a value.
        if (r.ibs) {
            l.ibscbs = *r.ibs + r.cbs.value_or(Currency());
            if (somada)
                linhas.front().ibscbs = linhas.front().ibscbs.value_or(Currency()) + *l.ibscbs;
        }
        l.situacao = lote.notas[n].textoDaSituacao();
        // A window's batch is shown before its signatures are checked.
        l.assinatura = lote.registrosSemAssinatura && !lote.notas[n].assinaturaConferida ? QStringLiteral("conferindo…")
                                                                                         : r.assinatura;
        l.achados = Currency::fromInt(porNota[n]);
        // Ties the row to its invoice, so that acrescentarAssinaturas can find it whatever the
        // row's position.
        l.nota = static_cast<int>(n);
        if (somada)
            soma = soma + l.total;
        linhas.push_back(std::move(l));
    }
    linhas.front().total = soma;
    t->definir(std::move(linhas));
    return t;
}

// An empty text means the file may hold an NF-e and can be opened. An event file is answered with
// what its events say, joined by "; ", or with a general message when no event can be read from
// it.
QString motivoParaNaoAbrir(const QByteArray& bytes)
{
    const TipoDeArquivo tipo = tipoDeArquivo(bytes);
    if (tipo.conteudo != Conteudo::Evento)
        return tipo.conteudo == Conteudo::NFe ? QString() : tipo.motivo;
    QStringList eventos;
    for (const TEventoNFe& e : TNotasFiscais::LerEventosDosBytes(bytes))
        eventos << mensagemDoEventoSemNota({QString(), e});
    return eventos.isEmpty() ? mensagemEventoSemEfeito() : eventos.join(QStringLiteral("; "));
}

// Expects the tables built from this same batch, as notaSomada is read by invoice index. Excluded
// invoices still count in the models and the period; only the amounts leave them out.
CabecalhoLote cabecalhoDoLote(const Lote& lote, const TabelasLote& tabelas)
{
    CabecalhoLote c;
    QMap<QString, int> porModelo, foraPorSituacao;
    QStringList foraLinhas;
    TDateTime primeira = 0, ultima = 0;
    Currency valores[11];
    Currency ibs, cbs, is, totalComReforma;
    bool temIBSCBS = false, temIS = false, temTotalReforma = false;
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        const NotaLote& nota = lote.notas[n];
        const ResumoNota r = resumoDe(nota);
        ++porModelo[r.modelo];
        // Zero stands for "no date". The first date needs its own test, because a minimum taken
        // against the initial zero would stay at zero; the maximum does not.
        if (r.dEmi != 0) {
            primeira = primeira == 0 ? r.dEmi : std::min(primeira, r.dEmi);
            ultima = std::max(ultima, r.dEmi);
        }
        // Unlike the invoice list, which goes by standing alone, this also leaves out invoices
        // whose items could not be summed. An index beyond the vector counts as not summed.
        if (n >= tabelas.notaSomada.size() || !tabelas.notaSomada[n]) {
            // Left out for its standing, or because its items could not be summed.
            const bool pelaSituacao = !somadaNoLote(lote, nota);
            const QString motivo = pelaSituacao ? textoDaSituacao(nota.situacao()) : QStringLiteral("erro nos itens");
            ++foraPorSituacao[motivo];
            // File name and reason go in through a single arg call, so a "%4" inside a file name
            // is not taken for a placeholder.
            foraLinhas << QStringLiteral("%1 %2 (%3): %4")
                              .arg(r.modelo)
                              .arg(r.nNF)
                              .arg(nota.arquivo, pelaSituacao ? nota.textoDaSituacao() : motivo);
            continue;
        }
        for (std::size_t i = 0; i < std::size(valores); ++i)
            valores[i] = valores[i] + r.totais[i];
        // The flags tell an absent tax from one that adds up to zero: a zero is shown, while an
        // absent one leaves its header field untouched.
        if (r.ibs) {
            temIBSCBS = true;
            ibs = ibs + *r.ibs;
            cbs = cbs + r.cbs.value_or(Currency());
        }
        if (r.is) {
            temIS = true;
            is = is + *r.is;
        }
        if (r.vNFTot) {
            temTotalReforma = true;
            totalComReforma = totalComReforma + *r.vNFTot;
        }
    }
    QStringList modelos;
    // QMap iterates in key order, so the text does not depend on the order of the files: three
    // invoices of model A and two of B read "3 A e 2 B".
    for (auto i = porModelo.cbegin(); i != porModelo.cend(); ++i)
        modelos << QStringLiteral("%1 %2").arg(i.value()).arg(i.key());
    c.notas = modelos.isEmpty() ? QStringLiteral("nenhuma") : modelos.join(QStringLiteral(" e "));
    c.notas += QStringLiteral(", %1 nas somas").arg(tabelas.notasSomadas);
    // One entry per item row, also when the rows themselves went to the window's list.
    c.itens = QString::number(tabelas.notaDaLinha.size());
    // Dates are compared as printed, so a batch whose first and last dates print alike shows that
    // date once instead of a range.
    if (primeira != 0)
        c.periodo = util::DateToStr(primeira) == util::DateToStr(ultima) ? util::DateToStr(primeira)
                                       : util::DateToStr(primeira) + QStringLiteral(" a ") + util::DateToStr(ultima);
    // The short text groups by reason, as in "1: 1 erro nos itens", while the note lists each
    // excluded invoice on its own line.
    const int fora = static_cast<int>(foraLinhas.size());
    if (fora == 0) {
        c.fora = QStringLiteral("nenhuma");
    } else {
        QStringList motivos;
        for (auto i = foraPorSituacao.cbegin(); i != foraPorSituacao.cend(); ++i)
            motivos << QStringLiteral("%1 %2").arg(i.value()).arg(i.key());
        c.fora = QStringLiteral("%1: %2").arg(fora).arg(motivos.join(QStringLiteral(", ")));
        c.observacao = QStringLiteral("Fora das somas:\n") + foraLinhas.join(QLatin1Char('\n'));
    }
    // The header's fields are matched to valores by index, so they must keep the order of
    // resumoDoModelo and not outnumber its 11 values.
    for (std::size_t i = 0; i < c.totais.totais.size(); ++i)
        c.totais.totais[i].texto = textoMoeda(valores[i]);
    if (temIBSCBS) {
        c.totais.totaisReforma[0].texto = textoMoeda(ibs);
        c.totais.totaisReforma[1].texto = textoMoeda(cbs);
    }
    if (temIS)
        c.totais.totaisReforma[2].texto = textoMoeda(is);
    if (temTotalReforma)
        c.totais.totaisReforma[3].texto = textoMoeda(totalComReforma);
    return c;
}

// Gives an empty text for an index outside the batch, which covers the -1 of the batch's own
// findings.
QString numeroDaNota(const Lote& lote, int nota)
{
    if (nota < 0 || nota >= static_cast<int>(lote.notas.size()))
        return {};
    return QString::number(resumoDe(lote.notas[static_cast<std::size_t>(nota)]).nNF);
}

// The number's text is passed in so that callers can share it among rows. A finding with no item
// (zero or less) shows an empty cell, while nItem keeps the value as it came.
LinhaAchado linhaDoAchado(const Achado& a, int nota, const QString& numero)
{
    LinhaAchado l;
    l.regra = nomeDaRegra(a.regra);
    l.arquivo = a.arquivo;
    l.nota = nota;
    l.numero = numero;
    l.nItem = a.item;
    l.item = a.item > 0 ? QString::number(a.item) : QString();
    l.campo = a.campo;
    l.esperado = a.esperado;
    l.encontrado = a.encontrado;
    l.mensagem = a.mensagem;
    return l;
}

// The result and notaDoAchado run in parallel, one index per finding: invoices in batch order,
// then the batch's own findings with -1. acrescentarAssinaturas depends on this order to merge.
std::vector<Achado> conferirLoteComNotas(const Lote& lote, std::vector<int>& notaDoAchado)
{
    std::vector<Achado> todos;
    notaDoAchado.clear();
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        // A document let go was checked while its model was at hand.
        std::vector<Achado> achados = lote.notas[n].componente ? conferirNota(lote.notas[n]) : achadosDe(lote, lote.notas[n]);
        notaDoAchado.insert(notaDoAchado.end(), achados.size(), static_cast<int>(n));
        todos.insert(todos.end(), std::make_move_iterator(achados.begin()), std::make_move_iterator(achados.end()));
    }
    std::vector<Achado> doLote = conferirDoLote(lote);
    notaDoAchado.insert(notaDoAchado.end(), doLote.size(), -1);
    todos.insert(todos.end(), std::make_move_iterator(doLote.begin()), std::make_move_iterator(doLote.end()));
    return todos;
}

std::unique_ptr<TabelaAchados> tabelaDeAchados(const Lote& lote, const std::vector<Achado>& achados,
                                               const std::vector<int>& notaDoAchado)
{
    using L = LinhaAchado;
    auto t = std::make_unique<TabelaAchados>(std::vector<Coluna<L>>{
        texto(&L::regra, "Regra", 14),
        texto(&L::arquivo, "Arquivo", 28),
        ordenadaPor(OrdemColuna::Numero, texto(&L::numero, "Número", 9, Qt::AlignRight, Qt::AlignRight)),
        ordenadaPor(OrdemColuna::Numero, texto(&L::item, "Item", 5, Qt::AlignRight, Qt::AlignRight)),
        texto(&L::campo, "Campo", 9),
        texto(&L::esperado, "Esperado", 24),
        texto(&L::encontrado, "Encontrado", 24),
        texto(&L::mensagem, "Mensagem", 48),
    });
    std::vector<L> linhas;
    linhas.reserve(achados.size());
    // An invoice's findings come together, and share its number's text.
    int nota = -2;
    QString numero;
    for (std::size_t i = 0; i < achados.size(); ++i) {
        // A finding without an entry in notaDoAchado is treated as one of the batch as a whole.
        if (const int deQual = i < notaDoAchado.size() ? notaDoAchado[i] : -1; deQual != nota) {
            nota = deQual;
            numero = numeroDaNota(lote, nota);
        }
        linhas.push_back(linhaDoAchado(achados[i], nota, numero));
    }
    t->definir(std::move(linhas));
    return t;
}

// Takes one entry per invoice, at the invoice's index in the batch. Counts are added to what the
// tables already hold, so the same results must go in only once.
void acrescentarAssinaturas(const Lote& lote, const std::vector<AssinaturaDaNota>& assinaturas, TabelaNotas& notas,
                            TabelaAchados& achados)
{
    std::vector<LinhaNota> linhasNotas = notas.dados();
    for (LinhaNota& l : linhasNotas) {
        if (l.nota < 0 || static_cast<std::size_t>(l.nota) >= assinaturas.size())
            continue;
        const AssinaturaDaNota& a = assinaturas[static_cast<std::size_t>(l.nota)];
        l.assinatura = a.texto;
        const Currency mais = Currency::fromInt(static_cast<qint64>(a.achados.size()));
        l.achados = l.achados + mais;
        // "Todas as notas" counts them too.
        linhasNotas.front().achados = linhasNotas.front().achados + mais;
    }
    notas.atualizar(std::move(linhasNotas));

    // Each invoice's findings are together, in the batch's order, the batch's own last; the
    // signature's go after those of the rules conferirNota runs before it.
    QStringList antes;
    // The rows keep the rule's displayed name and not its code, so the comparison below needs the
    // names too.
    for (const QString& regra : regrasAntesDaAssinatura())
        antes << nomeDaRegra(regra);
    std::vector<LinhaAchado> velhas = achados.dados();
    std::vector<LinhaAchado> linhas;
    std::size_t novas = 0;
    for (const AssinaturaDaNota& a : assinaturas)
        novas += a.achados.size();
    linhas.reserve(velhas.size() + novas);
    std::size_t i = 0;
    // Merges in one pass over the old rows. For each invoice it first moves the rows left from
    // earlier ones, then its own from the earlier rules, then adds the signature's. If invoice 0
    // has an early and a late finding and a new signature one, the result is early, signature,
    // late. The test for nota >= 0 keeps the batch's own findings from being moved before the end.
    for (std::size_t n = 0; n < assinaturas.size(); ++n) {
        const int nota = static_cast<int>(n);
        while (i < velhas.size() && velhas[i].nota >= 0 && velhas[i].nota < nota)
            linhas.push_back(std::move(velhas[i++]));
        while (i < velhas.size() && velhas[i].nota == nota && antes.contains(velhas[i].regra))
            linhas.push_back(std::move(velhas[i++]));
        for (const Achado& a : assinaturas[n].achados)
            linhas.push_back(linhaDoAchado(a, nota, numeroDaNota(lote, nota)));
    }
    // What remains is the last invoice's later findings, any invoices beyond the signatures given,
    // and the batch's own findings.
    for (; i < velhas.size(); ++i)
        linhas.push_back(std::move(velhas[i]));
    achados.definir(std::move(linhas));
}

// Puts what went wrong or was passed over into one list, failures first. Invoices that failed to
// load and those whose items could not be tabled or summed share the label "falhou"; the reason
// tells them apart.
std::unique_ptr<TabelaOcorrencias> tabelaDeOcorrencias(const Lote& lote, const TabelasLote& tabelas)
{
    using L = LinhaOcorrencia;
    auto t = std::make_unique<TabelaOcorrencias>(std::vector<Coluna<L>>{
        texto(&L::tipo, "Situação", 10),
        texto(&L::arquivo, "Arquivo", 48),
        texto(&L::motivo, "Motivo", 70),
    });
    std::vector<L> linhas;
    auto juntar = [&](const std::vector<Ocorrencia>& v, const char* tipo) {
        for (const Ocorrencia& o : v)
            linhas.push_back({QString::fromUtf8(tipo), o.nome, o.motivo});
    };
    juntar(lote.falhas, "falhou");
    juntar(tabelas.falhas, "falhou");
    juntar(lote.ignorados, "ignorado");
    juntar(lote.repetidas, "repetido");
    juntar(lote.avisos, "aviso");
    for (const EventoLote& e : lote.eventosSemNota)
        linhas.push_back({QStringLiteral("evento sem nota"), e.arquivo, mensagemDoEventoSemNota(e)});
    t->definir(std::move(linhas));
    return t;
}

} // namespace lote
