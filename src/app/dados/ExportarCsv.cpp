/*
 * Writes a table as semicolon-separated text, a title line and then one line per record, quoting
 * only the cells that need it.
 */
#include "app/dados/ExportarCsv.h"

QString celulaCsv(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n'))
        && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString q = texto;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void escreverCsv(const TTabelaMemoria& tabela, const QList<ColunaGrade>& colunas, QTextStream& out)
{
    QList<int> indices;
    QStringList linha;
    for (const auto& c : colunas) {
        indices.append(tabela.indiceCampo(c.campo));
        linha.append(celulaCsv(c.titulo));
    }
    out << linha.join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < tabela.RecordCount(); ++r) {
        linha.clear();
        // A column whose field has no index keeps an empty cell, so the later cells stay under
        // their titles.
        for (int i : indices)
            linha.append(i < 0 ? QString() : celulaCsv(tabela.textoExibicao(r, i)));
        out << linha.join(QLatin1Char(';')) << '\n';
    }
}
