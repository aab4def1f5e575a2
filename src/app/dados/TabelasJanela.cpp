/*
 * Defines the fields of the item table and of the two summary tables, and derives the grid columns
 * from those definitions. The small builders fix a field's type and fill in what that type leaves
 * constant. Both summaries share one layout and differ in the name and title of their key field,
 * so a change in camposResumo reaches the rate and the CFOP table alike.
 */
#include "app/dados/TabelasJanela.h"

namespace {

constexpr Qt::Alignment Esq = Qt::AlignLeft;
constexpr Qt::Alignment Centro = Qt::AlignHCenter;
constexpr Qt::Alignment Dir = Qt::AlignRight;
// The platform's float fields take ten characters when nothing else is said.
constexpr int LarguraPadraoReal = 10;

// Names are read as Latin-1 and must stay plain ASCII to match lookups, while labels are read as
// UTF-8 and may carry accents. The size limits what is stored, the width only what is displayed.
DefinicaoCampo texto(const char* nome, int tamanho, const char* rotulo, int largura, Qt::Alignment a)
{
    return {QString::fromLatin1(nome), TipoCampo::Texto8, tamanho, QString::fromUtf8(rotulo), largura, a};
}
DefinicaoCampo inteiro(const char* nome, const char* rotulo, int largura, Qt::Alignment a)
{
    return {QString::fromLatin1(nome), TipoCampo::Inteiro, 0, QString::fromUtf8(rotulo), largura, a};
}
DefinicaoCampo real(const char* nome, const char* rotulo, Qt::Alignment a)
{
    return {QString::fromLatin1(nome), TipoCampo::Real, 0, QString::fromUtf8(rotulo), LarguraPadraoReal, a};
}
DefinicaoCampo moeda(const char* nome, const char* rotulo, int largura = LarguraPadraoReal, Qt::Alignment a = Dir)
{
    return {QString::fromLatin1(nome), TipoCampo::Moeda, 0, QString::fromUtf8(rotulo), largura, a};
}

// The key comes first and the sums follow in a fixed order that colunasDoResumo addresses by
// index. The key is text of at most 6 bytes; anything longer is cut when it is written.
std::vector<DefinicaoCampo> camposResumo(const char* chave)
{
    return {
        texto(chave, 6, "Aliquota", 7, Centro),
        moeda("totalprod", "Total Produtos", 15),
        moeda("ipi", "Valor do IPI", 15),
        moeda("frete", "Valor do Frete", 15),
        moeda("seguro", "Valor do Seguro", 15),
        moeda("outros", "Valor de Outros", 15),
        moeda("subst", "Valor Icms Sibst.", 15),
        moeda("total", "Total", 15),
    };
}

QList<ColunaGrade> colunasDoResumo(const char* chave, const char* tituloChave)
{
    const auto campos = camposResumo(chave);
    QList<ColunaGrade> colunas;
    for (const auto& c : campos)
        colunas.append({c.nome, c.rotulo, Centro, 0});
    // The exceptions go by position in camposResumo: 0 is the key, 5 is outros and 6 is subst.
    // Inserting or reordering a field there means adjusting these indexes. The key's title is
    // replaced because its label reads "Aliquota" even in the CFOP table.
    colunas[0].titulo = QString::fromUtf8(tituloChave);
    colunas[0].largura = 64;
    colunas[5].alinhamentoTitulo = Dir;
    colunas[6].alinhamentoTitulo = Dir;
    colunas[6].largura = 100;
    return colunas;
}

} // namespace

std::unique_ptr<TTabelaMemoria> criarCdsProd()
{
    // The names are the ones GerarDados passes to FieldByName, which raises on a name it cannot
    // find, so renaming a field has to be done in both places.
    return std::make_unique<TTabelaMemoria>(std::vector<DefinicaoCampo>{
        texto("codigo", 20, "Codigo", 15, Centro),
        texto("ean", 20, "EAN", 13, Esq),
        texto("descricao", 60, "Descricao", 50, Esq),
        inteiro("ncm", "NCM", 8, Centro),
        inteiro("cfop", "CFOP", 4, Centro),
        texto("un", 20, "UN", 2, Centro),
        real("quantidade", "Quantidade", Centro),
        moeda("valorunit", "Valor Unitario"),
        moeda("desconto", "Desconto"),
        moeda("totalprod", "Subtotal"),
        texto("cst", 3, "CST", 3, Centro),
        real("icmsaliq", "Aliq. icms", Centro),
        moeda("icmsbc", "Base icms"),
        moeda("icmsvalor", "Valor Icms"),
        moeda("substbc", "Base Icms Subst."),
        moeda("substvalor", "Valor Icms Subst."),
        texto("credicms", 20, "credicms", 10, Centro),
        real("ipialiq", "Aliq. ipi", Centro),
        moeda("ipivalor", "Valor ipi"),
        moeda("seguro", "Seguro"),
        moeda("outros", "Outros"),
        moeda("frete", "Frete"),
    });
}

std::unique_ptr<TTabelaMemoria> criarCdsResumo() { return std::make_unique<TTabelaMemoria>(camposResumo("aliquota")); }

std::unique_ptr<TTabelaMemoria> criarCdsCfop() { return std::make_unique<TTabelaMemoria>(camposResumo("cfop")); }

QList<ColunaGrade> colunasProd(const TTabelaMemoria& cds_prod)
{
    QList<ColunaGrade> colunas;
    // Titles are left-aligned whatever the alignment of the field's values, and columns follow the
    // order of the field definitions.
    for (const auto& c : cds_prod.campos())
        colunas.append({c.nome, c.rotulo, Esq, 0});
    return colunas;
}

QList<ColunaGrade> colunasResumo() { return colunasDoResumo("aliquota", "Aliquota"); }

QList<ColunaGrade> colunasCfop() { return colunasDoResumo("cfop", "CFOP"); }
