#include "dados/ExportarCsv.h"

#include <QStringList>

QString celulaCsv(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n'))
        && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString q = texto;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void escreverCsv(const TabelaGrade& tabela, QTextStream& out)
{
    QStringList linha;
    for (int c = 0; c < tabela.colunas(); ++c)
        linha.append(celulaCsv(tabela.coluna(c).titulo));
    out << linha.join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < tabela.linhas(); ++r) {
        linha.clear();
        for (int c = 0; c < tabela.colunas(); ++c)
            linha.append(celulaCsv(tabela.texto(r, c)));
        out << linha.join(QLatin1Char(';')) << '\n';
    }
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
