/*
 * Describes the columns of the window's four tables and creates each table from its description.
 * The order of a list is the order of the columns in the grid, and the type given to a column
 * decides both its text and whether it can be summed. The sums by rate and by CFOP share one list
 * and differ in the title and ordering of their first column.
 */
#include "dados/TabelasJanela.h"

#include "dados/Colunas.h"

namespace {

using namespace colunas;

constexpr Qt::Alignment Esq = Qt::AlignLeft;
constexpr Qt::Alignment Centro = Qt::AlignHCenter;
constexpr Qt::Alignment Dir = Qt::AlignRight;
// The platform's float fields take ten characters when nothing else is said.
constexpr int LarguraPadraoReal = 10;

// The member type is a parameter so that plain and optional values both fit: `quantidade` is a
// Currency, `aliqIbsUf` may be absent. Columns made here are never summed, as their type is not
// Moeda.
template <class T>
Coluna<ItemGrade> real(T ItemGrade::*m, const char* titulo, Qt::Alignment a)
{
    return coluna(m, TipoColuna::Real, titulo, LarguraPadraoReal, a);
}
// The Moeda type is what lets `somaDaColuna` accept the column. The row type is a parameter
// because items and both kinds of summary use it.
template <class Linha, class T>
Coluna<Linha> moeda(T Linha::*m, const char* titulo, int largura = LarguraPadraoReal)
{
    return coluna(m, TipoColuna::Moeda, titulo, largura, Dir);
}

std::vector<Coluna<LinhaResumo>> colunasDoResumo(const char* tituloChave)
{
    using L = LinhaResumo;
    std::vector<Coluna<L>> c = {
        texto(&L::chave, tituloChave, 7, Centro),
        moeda(&L::totalprod, "Total Produtos", 15),
        moeda(&L::ipi, "Valor do IPI", 15),
        moeda(&L::frete, "Valor do Frete", 15),
        moeda(&L::seguro, "Valor do Seguro", 15),
        moeda(&L::outros, "Valor de Outros", 15),
        moeda(&L::subst, "Valor Icms Sibst.", 15),
        moeda(&L::total, "Total", 15),
        opcional(moeda(&L::ibs, "Valor IBS", 15)),
        opcional(moeda(&L::cbs, "Valor CBS", 15)),
    };
    // This loop must run before the settings below, or it would overwrite the title alignment of
    // columns 5 and 6.
    for (auto& k : c)
        k.alinhamentoTitulo = Centro;
    // These settings go by position: 0 is the key, 5 the other charges and 6 the ICMS-ST value. A
    // column inserted before them shifts the settings onto the wrong columns.
    c[0].larguraPixels = 64;
    c[5].alinhamentoTitulo = Dir;
    c[6].alinhamentoTitulo = Dir;
    c[6].larguraPixels = 100;
    return c;
}

} // namespace

// The optional columns all stand at the end, so hiding them leaves the numbers of the others, 0 to
// 21, unchanged. A new permanent column belongs before them to keep that true.
std::vector<Coluna<ItemGrade>> colunasProd()
{
    using I = ItemGrade;
    return {
        texto(&I::codigo, "Codigo", 15, Centro),
        texto(&I::ean, "EAN", 13, Esq),
        texto(&I::descricao, "Descricao", 50, Esq),
        texto(&I::ncm, "NCM", 8, Centro),
        texto(&I::cfop, "CFOP", 4, Centro),
        texto(&I::un, "UN", 2, Centro),
        real(&I::quantidade, "Quantidade", Centro),
        moeda(&I::valorunit, "Valor Unitario"),
        moeda(&I::desconto, "Desconto"),
        moeda(&I::totalprod, "Subtotal"),
        texto(&I::cst, "CST", 3, Centro),
        real(&I::icmsaliq, "Aliq. icms", Centro),
        moeda(&I::icmsbc, "Base icms"),
        moeda(&I::icmsvalor, "Valor Icms"),
        moeda(&I::substbc, "Base Icms Subst."),
        moeda(&I::substvalor, "Valor Icms Subst."),
        texto(&I::credicms, "credicms", 10, Centro),
        real(&I::ipialiq, "Aliq. ipi", Centro),
        moeda(&I::ipivalor, "Valor ipi"),
        moeda(&I::seguro, "Seguro"),
        moeda(&I::outros, "Outros"),
        moeda(&I::frete, "Frete"),
        opcional(texto(&I::cstIbsCbs, "CST IBS/CBS", 3, Centro)),
        opcional(texto(&I::cClassTrib, "cClassTrib", 6, Centro)),
        opcional(moeda(&I::baseIbsCbs, "Base IBS/CBS")),
        opcional(real(&I::aliqIbsUf, "Aliq. IBS UF", Centro)),
        opcional(moeda(&I::valorIbs, "Valor IBS")),
        opcional(real(&I::aliqCbs, "Aliq. CBS", Centro)),
        opcional(moeda(&I::valorCbs, "Valor CBS")),
        opcional(moeda(&I::valorIs, "Valor IS")),
    };
}

// None of these columns is wrapped in `opcional`: `calcResumoIBSCBS` makes rows only for items
// that carry these taxes, so the table keeps its columns even while empty.
std::vector<Coluna<LinhaResumoIBSCBS>> colunasIBSCBS()
{
    using L = LinhaResumoIBSCBS;
    std::vector<Coluna<L>> c = {
        texto(&L::cst, "CST IBS/CBS", 3, Centro),
        texto(&L::cClassTrib, "cClassTrib", 6, Centro),
        moeda(&L::base, "Base IBS/CBS", 15),
        moeda(&L::ibs, "Valor IBS", 15),
        moeda(&L::cbs, "Valor CBS", 15),
        moeda(&L::is, "Valor IS", 15),
    };
    for (auto& k : c)
        k.alinhamentoTitulo = Centro;
    return c;
}

std::vector<Coluna<LinhaResumo>> colunasResumo()
{
    std::vector<Coluna<LinhaResumo>> c = colunasDoResumo("Aliquota");
    // A rate orders as the number it is ("4,5" before "12"); CFOPs stay codes.
    c[0].ordem = OrdemColuna::Numero;
    return c;
}

std::vector<Coluna<LinhaResumo>> colunasCfop() { return colunasDoResumo("CFOP"); }

// Like the three below, this returns a new table owned by the caller, with no rows and no current
// row. Its optional columns start hidden and are chosen again when `definir` brings the rows.
std::unique_ptr<TabelaItens> criarCdsProd() { return std::make_unique<TabelaItens>(colunasProd()); }

std::unique_ptr<TabelaResumo> criarCdsResumo() { return std::make_unique<TabelaResumo>(colunasResumo()); }

std::unique_ptr<TabelaResumo> criarCdsCfop() { return std::make_unique<TabelaResumo>(colunasCfop()); }

std::unique_ptr<TabelaResumoIBSCBS> criarCdsIBSCBS() { return std::make_unique<TabelaResumoIBSCBS>(colunasIBSCBS()); }
