#include "lote/Planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>

#include <xlsxwriter.h>

#include "dados/TabelasJanela.h"
#include "dados/TextosCampo.h"
#include "lote/ErrosDaPlanilha.h"
#include "lote/RegistroNota.h"
#include "lote/VisaoLote.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "util/ArquivoNovo.h"
#include "util/Errors.h"
#include "util/LocaleNumerico.h"

namespace lote {

const char* const AbaNotas = "Notas";
const char* const AbaItens = "Itens";
const char* const AbaResumoAliquota = "Resumo por alíquota";
const char* const AbaResumoCfop = "Resumo por CFOP";
const char* const AbaResumoIBSCBS = "Resumo IBS e CBS";
const char* const AbaConferencia = "Conferência";
const char* const AbaOcorrencias = "Ocorrências";

namespace {

// Display formats as a Brazilian spreadsheet shows them; the digits' separators follow the
// reader's regional settings.
struct Formatos {
    lxw_format* titulo;
    lxw_format* moeda;
    lxw_format* numero;
    lxw_format* data;
    lxw_format* dataHora;

    explicit Formatos(lxw_workbook* wb)
    {
        titulo = workbook_add_format(wb);
        format_set_bold(titulo);
        moeda = workbook_add_format(wb);
        format_set_num_format(moeda, "\"R$ \"#,##0.00");
        numero = workbook_add_format(wb);
        format_set_num_format(numero, "#,##0.00##");
        data = workbook_add_format(wb);
        format_set_num_format(data, "dd/mm/yyyy");
        dataHora = workbook_add_format(wb);
        format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
    }
};

// What went wrong with the temporary files the rows go to: the library neither makes a sheet
// whose temporary cannot be created nor notices a write to one that fails (a full disk, a file
// size limit), and would close a workbook with its rows cut.
struct FalhaTemporaria {
    bool semAba = false;    // a sheet could not be made: the library said why on the standard error
    int erroDeEscrita = 0;  // errno of the first write that failed
};

// One sheet written row by row, remembering its size for the filter.
class Aba {
public:
    Aba(lxw_workbook* wb, const char* nome, const Formatos& f, FalhaTemporaria& falha)
        : ws_(workbook_add_worksheet(wb, nome)), f_(f), falha_(falha)
    {
        if (!ws_)
            falha_.semAba = true;
    }
    // The rows written so far reach their temporary file now; the last one stays with the library
    // until the workbook is closed.
    ~Aba()
    {
        if (ws_ && ws_->optimize_tmpfile && std::fflush(ws_->optimize_tmpfile) != 0 && falha_.erroDeEscrita == 0)
            falha_.erroDeEscrita = errno;
    }
    Aba(const Aba&) = delete;
    Aba& operator=(const Aba&) = delete;

    // The sheet's widths and frozen first row, then its titles: everything but the cells comes
    // before the first row is written.
    void titulos(const QStringList& textos, const std::vector<double>& larguras = {})
    {
        colunas_ = static_cast<int>(textos.size());
        if (!ws_)
            return;
        for (int c = 0; c < textos.size(); ++c) {
            const double largura = c < static_cast<int>(larguras.size()) ? larguras[static_cast<std::size_t>(c)]
                                                                          : std::max<double>(10, textos[c].size() + 2);
            worksheet_set_column(ws_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), largura, nullptr);
        }
        worksheet_freeze_panes(ws_, 1, 0);
        for (int c = 0; c < textos.size(); ++c) {
            worksheet_write_string(ws_, 0, static_cast<lxw_col_t>(c), textos[c].toUtf8().constData(), f_.titulo);
            conferirEscrita();
        }
    }
    void novaLinha()
    {
        ++linha_;
        coluna_ = 0;
    }
    void texto(const QString& t)
    {
        if (ws_ && !t.isEmpty()) {
            worksheet_write_string(ws_, linha_, coluna_, t.toUtf8().constData(), nullptr);
            conferirEscrita();
        }
        ++coluna_;
    }
    void numero(double v, lxw_format* formato)
    {
        if (ws_) {
            worksheet_write_number(ws_, linha_, coluna_, v, formato);
            conferirEscrita();
        }
        ++coluna_;
    }
    void moeda(Currency v) { numero(v.toDouble(), f_.moeda); }
    // TDateTime counts days from 30/12/1899 as the spreadsheet's serial dates do.
    void data(double d, bool comHora = false)
    {
        if (d == 0)
            ++coluna_;
        else
            numero(d, comHora ? f_.dataHora : f_.data);
    }
    // A row of the window's tables with each cell's kind kept: text, integer or number.
    template <class Linha>
    void linhaDaTabela(const Tabela<Linha>& t, int r)
    {
        const Linha& linha = t.dados()[static_cast<std::size_t>(r)];
        for (int k = 0; k < t.colunas(); ++k) {
            const Coluna<Linha>& c = t.definicao(k);
            std::visit(
                [&](auto membro) {
                    const auto& v = linha.*membro;
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, QString>)
                        texto(textoDaCelula(c, v));
                    else if constexpr (std::is_same_v<T, Currency>)
                        numero(v.toDouble(), c.tipo == TipoColuna::Moeda ? f_.moeda : f_.numero);
                    else if constexpr (std::is_same_v<T, MoedaOpcional>) {
                        if (v)
                            numero(v->toDouble(), c.tipo == TipoColuna::Moeda ? f_.moeda : f_.numero);
                        else
                            ++coluna_;
                    }
                    else
                        numero(v, nullptr);
                },
                c.membro);
        }
    }
    void fechar()
    {
        if (ws_ && colunas_ > 0)
            worksheet_autofilter(ws_, 0, 0, linha_, static_cast<lxw_col_t>(colunas_ - 1));
    }

private:
    // A cell that begins a row sends the one before to the temporary file; errno still holds why
    // that write failed when the call returns.
    void conferirEscrita()
    {
        if (falha_.erroDeEscrita == 0 && ws_->optimize_tmpfile && ferror_unlocked(ws_->optimize_tmpfile))
            falha_.erroDeEscrita = errno != 0 ? errno : EIO;
    }

    lxw_worksheet* ws_;
    const Formatos& f_;
    FalhaTemporaria& falha_;
    lxw_row_t linha_ = 0;
    lxw_col_t coluna_ = 0;
    int colunas_ = 0;
};

// Where the sheets take each invoice from: its model, or the record a command kept of it.
class FonteDaPlanilha {
public:
    virtual ~FonteDaPlanilha() = default;
    virtual NotaNaPlanilha nota(std::size_t i) const = 0;
    // The columns the item sheet shows.
    virtual const TabelaItens& colunasDosItens() const = 0;
    // Hands invoice i and its item rows, rows [de, ate) of `tabela`, to `escrever`.
    using EscreverItens = std::function<void(const NotaNaPlanilha& nota, const TabelaItens& tabela, int de, int ate)>;
    virtual void itens(std::size_t i, const EscreverItens& escrever) const = 0;
    // The findings, in order: each invoice's, then the batch's.
    virtual void achados(const std::function<void(const std::vector<Achado>&)>& escrever) const = 0;
};

class FonteDosModelos final : public FonteDaPlanilha {
public:
    FonteDosModelos(const Lote& lote, const TabelasLote& tabelas, const std::vector<Achado>& achados)
        : lote_(lote), tabelas_(tabelas), achados_(achados), inicio_(lote.notas.size() + 1, 0)
    {
        // Each invoice's rows are one run of the table, in the invoices' order.
        std::vector<int> quantas(lote.notas.size(), 0);
        for (const int n : tabelas.notaDaLinha)
            ++quantas[static_cast<std::size_t>(n)];
        for (std::size_t n = 0; n < quantas.size(); ++n)
            inicio_[n + 1] = inicio_[n] + quantas[n];
    }
    NotaNaPlanilha nota(std::size_t i) const override { return notaNaPlanilha(lote_.notas[i]); }
    const TabelaItens& colunasDosItens() const override { return *tabelas_.itens; }
    void itens(std::size_t i, const EscreverItens& escrever) const override
    {
        if (inicio_[i] < inicio_[i + 1])
            escrever(nota(i), *tabelas_.itens, inicio_[i], inicio_[i + 1]);
    }
    void achados(const std::function<void(const std::vector<Achado>&)>& escrever) const override { escrever(achados_); }

private:
    const Lote& lote_;
    const TabelasLote& tabelas_;
    const std::vector<Achado>& achados_;
    std::vector<int> inicio_;
};

class FonteDosRegistros final : public FonteDaPlanilha {
public:
    explicit FonteDosRegistros(const Lote& lote) : lote_(lote)
    {
        const bool opcionais = opcionaisDoLote(lote);
        colunas_->fixarOpcionais(opcionais);
        daNota_->fixarOpcionais(opcionais);
    }
    NotaNaPlanilha nota(std::size_t i) const override { return ler(i).planilha.value_or(NotaNaPlanilha{}); }
    const TabelaItens& colunasDosItens() const override { return *colunas_; }
    void itens(std::size_t i, const EscreverItens& escrever) const override
    {
        if (!lote_.notas[i].tabelados.falha.isEmpty())
            return;
        RegistroNota registro = ler(i);
        daNota_->definir(std::move(registro.itens));
        escrever(registro.planilha.value_or(NotaNaPlanilha{}), *daNota_, 0, daNota_->linhas());
    }
    void achados(const std::function<void(const std::vector<Achado>&)>& escrever) const override
    {
        for (std::size_t i = 0; i < lote_.notas.size(); ++i)
            escrever(ler(i).achados);
        escrever(conferirDoLote(lote_));
    }

private:
    RegistroNota ler(std::size_t i) const { return registroDe(lote_, lote_.notas[i]); }

    const Lote& lote_;
    std::unique_ptr<TabelaItens> colunas_ = criarCdsProd();
    std::unique_ptr<TabelaItens> daNota_ = criarCdsProd();
};

void abaNotas(lxw_workbook* wb, const Formatos& f, FalhaTemporaria& falha, const Lote& lote, const TabelasLote& tabelas,
              const FonteDaPlanilha& fonte)
{
    Aba a(wb, AbaNotas, f, falha);
    a.titulos({QStringLiteral("Arquivo"), QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("Série"),
               QStringLiteral("Emissão"), QStringLiteral("CNPJ/CPF do emitente"), QStringLiteral("Emitente"),
               QStringLiteral("Destinatário"), QStringLiteral("Total dos produtos"), QStringLiteral("ICMS"),
               QStringLiteral("ICMS-ST"), QStringLiteral("IPI"), QStringLiteral("Total da nota"), QStringLiteral("Modelo"),
               QStringLiteral("Situação"), QStringLiteral("Assinatura"), QStringLiteral("Nas somas"),
               QStringLiteral("Carta de correção")},
              {40, 47, 10, 7, 12, 20, 35, 45, 16, 14, 14, 14, 16, 8, 40, 20, 10, 60});
    for (std::size_t i = 0; i < lote.notas.size(); ++i) {
        const NotaLote& n = lote.notas[i];
        const NotaNaPlanilha d = fonte.nota(i);
        a.novaLinha();
        a.texto(n.arquivo);
        a.texto(d.chave);
        a.numero(d.nNF, nullptr);
        a.numero(d.serie, nullptr);
        a.data(d.dEmi, true);
        a.texto(d.emitenteDocumento);
        a.texto(d.emitente);
        a.texto(d.destinatario);
        a.moeda(d.vProd);
        a.moeda(d.vICMS);
        a.moeda(d.vST);
        a.moeda(d.vIPI);
        a.moeda(d.vNF);
        a.texto(d.modelo);
        a.texto(d.situacao);
        a.texto(d.assinatura);
        a.texto(i < tabelas.notaSomada.size() && tabelas.notaSomada[i] ? QStringLiteral("sim") : QStringLiteral("não"));
        a.texto(d.xCorrecao);
    }
    a.fechar();
}

void abaItens(lxw_workbook* wb, const Formatos& f, FalhaTemporaria& falha, const Lote& lote, const FonteDaPlanilha& fonte)
{
    Aba a(wb, AbaItens, f, falha);
    const TabelaItens& colunas = fonte.colunasDosItens();
    QStringList titulos = titulosDaNota();
    std::vector<double> larguras = {40, 47, 10, 35, 12, 8, 30};
    for (int c = 0; c < colunas.colunas(); ++c) {
        titulos << colunas.coluna(c).titulo;
        larguras.push_back(std::max<double>(10, colunas.coluna(c).larguraCaracteres + 2));
    }
    a.titulos(titulos, larguras);
    for (std::size_t i = 0; i < lote.notas.size(); ++i) {
        fonte.itens(i, [&](const NotaNaPlanilha& d, const TabelaItens& itens, int de, int ate) {
            for (int r = de; r < ate; ++r) {
                a.novaLinha();
                a.texto(lote.notas[i].arquivo);
                a.texto(d.chave);
                a.numero(d.nNF, nullptr);
                a.texto(d.emitente);
                a.data(d.dEmi);
                a.texto(d.modelo);
                a.texto(d.situacao);
                a.linhaDaTabela(itens, r);
            }
        });
    }
    a.fechar();
}

// A summary, its total row and, when some invoice could not be summed, a line that says so.
template <class Linha>
void abaResumo(lxw_workbook* wb, const Formatos& f, FalhaTemporaria& falha, const char* nome, const Tabela<Linha>& t,
               const QString& falta)
{
    Aba a(wb, nome, f, falha);
    QStringList titulos;
    for (int c = 0; c < t.colunas(); ++c)
        titulos << t.coluna(c).titulo;
    a.titulos(titulos, {12, 18, 18, 18, 18, 18, 18, 18});
    for (int r = 0; r < t.linhas(); ++r) {
        a.novaLinha();
        a.linhaDaTabela(t, r);
    }
    a.fechar();
    a.novaLinha();
    for (int c = 0; c < t.colunas(); ++c) {
        if (const std::optional<Currency> soma = somaDaColuna(t, c))
            a.moeda(*soma);
        else
            a.texto(c == 0 ? QStringLiteral("Total") : QString());
    }
    if (!falta.isEmpty()) {
        a.novaLinha();
        a.texto(falta);
    }
}

// Every file not read, failed, repeated or with a warning, so that what the sums lack is said
// inside the workbook itself.
void abaOcorrencias(lxw_workbook* wb, const Formatos& f, FalhaTemporaria& falha, const TabelaOcorrencias& ocorrencias)
{
    Aba a(wb, AbaOcorrencias, f, falha);
    a.titulos({QStringLiteral("Situação"), QStringLiteral("Arquivo"), QStringLiteral("Motivo")}, {16, 50, 80});
    for (int r = 0; r < ocorrencias.linhas(); ++r) {
        a.novaLinha();
        a.linhaDaTabela(ocorrencias, r);
    }
    a.fechar();
}

void abaConferencia(lxw_workbook* wb, const Formatos& f, FalhaTemporaria& falha, const FonteDaPlanilha& fonte)
{
    Aba a(wb, AbaConferencia, f, falha);
    a.titulos(titulosConferencia(), {40, 47, 6, 12, 47, 47, 55});
    fonte.achados([&](const std::vector<Achado>& achados) {
        for (const Achado& x : achados) {
            a.novaLinha();
            a.texto(x.arquivo);
            a.texto(x.chave);
            if (x.item > 0)
                a.numero(x.item, nullptr);
            else
                a.texto({});
            a.texto(x.campo);
            a.texto(x.esperado);
            a.texto(x.encontrado);
            a.texto(x.mensagem);
        }
    });
    a.fechar();
}

QString escrever(const QString& caminho, const Lote& lote, const TabelasLote& tabelas, const FonteDaPlanilha& fonte);

} // namespace

NotaNaPlanilha notaNaPlanilha(const NotaLote& n)
{
    const TNFe& nfe = n.nfe();
    const TICMSTot& t = nfe.Total.ICMSTot;
    return {n.chave(), nfe.Ide.nNF, nfe.Ide.serie, nfe.Ide.dEmi, nfe.Emit.CNPJCPF, nfe.Emit.xNome,
            documentoENome(nfe.Dest.CNPJCPF, nfe.Dest.xNome), t.vProd, t.vICMS, t.vST, t.vIPI, t.vNF, textoDoModelo(nfe),
            textoDaSituacaoComMotivo(nfe), textoDaAssinatura(n), nfe.CartaCorrecao.xCorrecao};
}

QByteArray registrarPlanilha(NotaLote& nota)
{
    RegistroNota registro;
    ItensDaNota daNota = tabelarNota(nota.nfe());
    nota.tabelados = daNota.tabelados;
    registro.itens = std::move(daNota.itens);
    registro.achados = conferirNota(nota);
    registro.planilha = notaNaPlanilha(nota);
    return gravarRegistro(registro);
}

QString escreverPlanilha(const QString& caminho, const Lote& lote, const TabelasLote& tabelas,
                         const std::vector<Achado>& achados)
{
    return escrever(caminho, lote, tabelas, FonteDosModelos(lote, tabelas, achados));
}

QString escreverPlanilhaDosRegistros(const QString& caminho, const Lote& lote, const TabelasLote& tabelas)
{
    return escrever(caminho, lote, tabelas, FonteDosRegistros(lote));
}

namespace {

QString escrever(const QString& caminho, const Lote& lote, const TabelasLote& tabelas, const FonteDaPlanilha& fonte)
{
    const auto naoGravada = [](const QString& motivo) { return QStringLiteral("a planilha não foi gravada: ") + motivo; };
    // Written whole or not at all (an unnamed file that gets its name once complete), and never
    // over a read-only file.
    util::ArquivoNovo arquivo(caminho);
    if (!arquivo.erro().isEmpty())
        return naoGravada(arquivo.erro());
    // The library writes its numbers with the C library's printf: whatever locale the process
    // was given, the cells keep the decimal point a spreadsheet reads.
    const util::LocaleNumericoC numerosDoC;
    ErrosRetidos erros;
    // Each row goes to a temporary file as soon as the next one begins, instead of every cell of
    // a month staying in memory until the end: the rows are written in order, top to bottom and
    // left to right, each sheet whole before the next. The temporaries go beside the workbook, on
    // the disk the user chose for it, not to a temporary folder that may be held in memory.
    QByteArray pastaTemporaria = QFile::encodeName(QFileInfo(caminho).absolutePath());
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = pastaTemporaria.data();
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(arquivo.caminhoParaEscrever()).constData(), &opcoes);
    if (!wb)
        return naoGravada(motivoDaPlanilha(LXW_ERROR_MEMORY_MALLOC_FAILED, erros.terminar()));
    const Formatos f(wb);
    FalhaTemporaria falha;
    abaNotas(wb, f, falha, lote, tabelas, fonte);
    abaItens(wb, f, falha, lote, fonte);
    const QString falta = tabelas.falhas.empty() && lote.falhas.empty()
                              ? QString()
                              : QStringLiteral("Incompleto: %1 arquivo(s) ou nota(s) não puderam ser lidos ou somados; veja a aba %2.")
                                    .arg(tabelas.falhas.size() + lote.falhas.size())
                                    .arg(QString::fromUtf8(AbaOcorrencias));
    abaResumo(wb, f, falha, AbaResumoAliquota, *tabelas.resumo, falta);
    abaResumo(wb, f, falha, AbaResumoCfop, *tabelas.cfop, falta);
    if (tabelas.ibscbs->linhas() > 0)
        abaResumo(wb, f, falha, AbaResumoIBSCBS, *tabelas.ibscbs, falta);
    abaConferencia(wb, f, falha, fonte);
    const std::unique_ptr<TabelaOcorrencias> ocorrencias = tabelaDeOcorrencias(lote, tabelas);
    if (ocorrencias->linhas() > 0)
        abaOcorrencias(wb, f, falha, *ocorrencias);
    const lxw_error st = workbook_close(wb);
    const QByteArray impresso = erros.terminar();
    // The rows cut by a failed temporary would close into a workbook that looks whole.
    if (falha.semAba)
        return naoGravada(motivoDaPlanilha(LXW_ERROR_CREATING_TMPFILE, impresso));
    if (falha.erroDeEscrita != 0) {
        // Said as the library's own failures are: the system's phrase, then what failed.
        char texto[256];
        const QString original = QString::fromLocal8Bit(strerror_r(falha.erroDeEscrita, texto, sizeof texto));
        return naoGravada(util::fraseDoSistema(original) + QStringLiteral(" (arquivo temporário da planilha: ")
                          + original + QLatin1Char(')'));
    }
    if (st != LXW_NO_ERROR)
        return naoGravada(motivoDaPlanilha(st, impresso));
    const QString erro = arquivo.confirmar();
    return erro.isEmpty() ? QString() : naoGravada(erro);
}

} // namespace

} // namespace lote
