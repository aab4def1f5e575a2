/*
 * Reads and writes the window's remembered state through short-lived QSettings objects, one for
 * each call to arquivo(), so nothing is cached here between calls. A setter's change goes out when
 * its temporary object is destroyed, and a later getter sees it. A key that was never written
 * reads as an empty value.
 */
#include "app/ConfiguracoesJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace configuracoes {

namespace {

QSettings arquivo() { return QSettings(QStringLiteral("leitor-ean"), QStringLiteral("leitor-ean")); }

const QString ChaveUltimaPasta = QStringLiteral("ultimaPasta");
const QString ChaveRecentes = QStringLiteral("recentes");
const QString ChaveGeometria = QStringLiteral("janela/geometria");
// Kept as text ("0,280,380"), readable and editable in the file.
const QString ChavePaineis = QStringLiteral("janela/divisor");
const QString GrupoColunas = QStringLiteral("janela/colunas/");
const QString ChaveCadeia = QStringLiteral("cadeiaDeCertificacao");

} // namespace

QString ultimaPasta() { return arquivo().value(ChaveUltimaPasta).toString(); }

void lembrarPasta(const QString& caminho)
{
    const QFileInfo info(caminho);
    // A file /a/b.xml, or a path that does not exist, gives its parent /a.
    arquivo().setValue(ChaveUltimaPasta, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QStringList recentes() { return arquivo().value(ChaveRecentes).toStringList().mid(0, MaximoRecentes); }

void lembrarRecente(const QString& caminho)
{
    // Cleaning makes /a/./b.xml and /a/b.xml one entry, so removing it before prepending moves a
    // reopened path to the head instead of listing it twice.
    const QString absoluto = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    QStringList lista = recentes();
    lista.removeAll(absoluto);
    lista.prepend(absoluto);
    // Ten kept plus a new one make eleven; the cut drops the oldest.
    arquivo().setValue(ChaveRecentes, lista.mid(0, MaximoRecentes));
    lembrarPasta(absoluto);
}

void esquecerRecente(const QString& caminho)
{
    // The text is compared exactly, so pass the path as recentes() returned it.
    QStringList lista = recentes();
    lista.removeAll(caminho);
    arquivo().setValue(ChaveRecentes, lista);
}

QByteArray geometriaDaJanela() { return arquivo().value(ChaveGeometria).toByteArray(); }

void lembrarGeometriaDaJanela(const QByteArray& geometria) { arquivo().setValue(ChaveGeometria, geometria); }

QList<int> tamanhosDosPaineis()
{
    const QString texto = arquivo().value(ChavePaineis).toString();
    QList<int> tamanhos;
    // Empty parts are skipped, so "0,,380" gives two sizes; a caller that needs three must check
    // the count.
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = parte.trimmed().toInt(&ok);
        // A file edited by hand into something else gives no sizes rather than some of them.
        if (!ok || v < 0)
            return {};
        tamanhos << v;
    }
    return tamanhos;
}

void lembrarTamanhosDosPaineis(const QList<int>& tamanhos)
{
    QStringList texto;
    for (const int v : tamanhos)
        texto << QString::number(v);
    arquivo().setValue(ChavePaineis, texto.join(QLatin1Char(',')));
}

QByteArray colunasDaGrade(const QString& grade) { return arquivo().value(GrupoColunas + grade).toByteArray(); }

void lembrarColunasDaGrade(const QString& grade, const QByteArray& estado)
{
    arquivo().setValue(GrupoColunas + grade, estado);
}

QString caminhoDaCadeia() { return arquivo().value(ChaveCadeia).toString(); }

void definirCaminhoDaCadeia(const QString& caminho)
{
    // Dropping the key makes the getter return an empty path again, which stands for no chain.
    if (caminho.isEmpty())
        arquivo().remove(ChaveCadeia);
    else
        arquivo().setValue(ChaveCadeia, caminho);
}

} // namespace configuracoes
