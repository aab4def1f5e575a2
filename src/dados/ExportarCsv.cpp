/*
 * Turns a grid table into CSV text from the texts it displays. A table row is written straight
 * into one string, and a cell is redone by acrescentarCelulaCsv only when it needs quotes or an
 * apostrophe; titles and single cells take that path from the start. The column's kind decides
 * whether a leading sign is treated as the start of a formula.
 */
#include "dados/ExportarCsv.h"

namespace {

bool comecaFormula(QStringView texto)
{
    // front() needs at least one character, and an empty cell starts no formula.
    if (texto.isEmpty())
        return false;
    switch (texto.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

// A cell holding the separator, a quote or a line break goes between quotes.
bool precisaDeAspas(QStringView texto)
{
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u'"' || u == u'\n' || u == u'\r')
            return true;
    }
    return false;
}

} // namespace

void acrescentarCelulaCsv(QString& linha, const QString& texto, TipoColuna tipo)
{
    // The two marks are independent: the text =1;2 needs both and becomes "'=1;2", with the
    // apostrophe inside the quotes, while -5 in a column of another kind gets neither.
    const bool apostrofo = tipo == TipoColuna::Texto && comecaFormula(texto);
    const bool aspas = precisaDeAspas(texto);
    if (!aspas) {
        if (apostrofo)
            linha += QLatin1Char('\'');
        linha += texto;
        return;
    }
    linha += QLatin1Char('"');
    if (apostrofo)
        linha += QLatin1Char('\'');
    for (const QChar c : texto) {
        if (c == QLatin1Char('"'))
            linha += QLatin1Char('"');
        linha += c;
    }
    linha += QLatin1Char('"');
}

QString celulaCsv(const QString& texto, TipoColuna tipo)
{
    QString celula;
    acrescentarCelulaCsv(celula, texto, tipo);
    return celula;
}

void acrescentarLinhaCsv(QString& linha, const TabelaGrade& tabela, int r)
{
    for (int c = 0; c < tabela.colunas(); ++c) {
        // An empty `linha` is taken as the start of the row, so text put there beforehand is
        // followed by a separator before the first cell.
        if (c > 0 || !linha.isEmpty())
            linha += QLatin1Char(';');
        // Written in place; a text that needs quotes or an apostrophe is taken back and written
        // again by acrescentarCelulaCsv.
        const qsizetype antes = linha.size();
        tabela.acrescentarTexto(r, c, linha);
        const TipoColuna tipo = tabela.coluna(c).tipo;
        const QStringView celula = QStringView(linha).sliced(antes);
        if (precisaDeAspas(celula) || (tipo == TipoColuna::Texto && comecaFormula(celula))) {
            // Copied out because the view reads `linha` itself, which the next lines cut and
            // rewrite.
            const QString texto = celula.toString();
            linha.truncate(antes);
            acrescentarCelulaCsv(linha, texto, tipo);
        }
    }
}

QStringList titulosCsv(const TabelaGrade& tabela)
{
    QStringList linha;
    for (int c = 0; c < tabela.colunas(); ++c)
        linha.append(celulaCsv(tabela.coluna(c).titulo));
    return linha;
}

QStringList celulasCsv(const TabelaGrade& tabela, int linha)
{
    QStringList celulas;
    for (int c = 0; c < tabela.colunas(); ++c)
        celulas.append(celulaCsv(tabela.texto(linha, c), tabela.coluna(c).tipo));
    return celulas;
}

void escreverCsv(const TabelaGrade& tabela, QTextStream& out)
{
    out << titulosCsv(tabela).join(QLatin1Char(';')) << '\n';
    QString linha;
    for (int r = 0; r < tabela.linhas(); ++r) {
        linha.clear();
        acrescentarLinhaCsv(linha, tabela, r);
        linha += QLatin1Char('\n');
        out << linha;
    }
}

QStringList textosDoTotal(const TabelaGrade& tabela)
{
    QStringList textos;
    for (int c = 0; c < tabela.colunas(); ++c) {
        const std::optional<Currency> soma = somaDaColuna(tabela, c);
        // A column without a sum gives an empty text, not a zero.
        textos.append(soma ? textoDaCelula(tabela.coluna(c), *soma) : QString());
    }
    // The label replaces whatever the first column held, even a sum; a table without columns gets
    // no label.
    if (!textos.isEmpty())
        textos.front() = QStringLiteral("Total");
    return textos;
}

void escreverCsvComTotal(const TabelaGrade& tabela, QTextStream& out)
{
    escreverCsv(tabela, out);
    QStringList linha;
    for (const QString& t : textosDoTotal(tabela))
        linha.append(celulaCsv(t));
    out << linha.join(QLatin1Char(';')) << '\n';
}
