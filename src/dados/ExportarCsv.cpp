#include "dados/ExportarCsv.h"

namespace {

bool comecaFormula(const QString& texto)
{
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

} // namespace

QString celulaCsv(const QString& texto, TipoColuna tipo)
{
    const QString valor = tipo == TipoColuna::Texto && comecaFormula(texto) ? QLatin1Char('\'') + texto : texto;
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\n'))
        && !valor.contains(QLatin1Char('\r')))
        return valor;
    QString q = valor;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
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
    for (int r = 0; r < tabela.linhas(); ++r)
        out << celulasCsv(tabela, r).join(QLatin1Char(';')) << '\n';
}

QStringList textosDoTotal(const TabelaGrade& tabela)
{
    QStringList textos;
    for (int c = 0; c < tabela.colunas(); ++c) {
        const std::optional<Currency> soma = somaDaColuna(tabela, c);
        textos.append(soma ? textoDaCelula(tabela.coluna(c), *soma) : QString());
    }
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
