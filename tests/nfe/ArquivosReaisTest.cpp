/*
 * Loads altered copies of one invoice through LoadFromStream and checks the documents that result,
 * or the message of the exception. A Caso pairs a function that edits the sample's raw bytes with
 * one that inspects the loaded model, and the loop in the first test runs each pair on a new
 * component. The small helpers do the edits by searching for text, so they depend on how the
 * sample is written. The second test takes the cancellation from separate bytes, reading it with
 * LerEventosNFe and applying it to an invoice already loaded.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>

#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "nfe/SituacaoNFe.h"
#include "nfe/DocumentoTeste.h"

// Faults that real files carry, each built from one real invoice (an nfeProc of layout 3.10
// declaring UTF-8, 3 items, protocol 100) by a small change, with what the model must hold.

namespace {

const QByteArray Chave = "31151202610642000138550020000080931000063693";
// The literal is split because "c" is a hexadecimal digit: written together, the escape would run
// on past A1 into the letters.
const QByteArray Acento = "Ch\xC3\xA1" "cara";   // «Chácara» in UTF-8, the issuer's town

QByteArray amostra() { return testenfe::fixture("amostra-proc-partilha-310.xml"); }

QByteArray trocar(QByteArray texto, const QByteArray& de, const QByteArray& para)
{
    // Replaces the first occurrence alone. A text that isn't found fails the test here, so a case
    // can't pass on an unchanged sample; EXPECT is used because ASSERT can't return from a
    // function that gives back a value.
    const qsizetype p = texto.indexOf(de);
    EXPECT_GE(p, 0) << de.constData();
    return p < 0 ? texto : texto.replace(p, de.size(), para);
}

// Drops everything through the first "?>", so the text must have a declaration.
QByteArray semDeclaracao(const QByteArray& t) { return t.mid(t.indexOf("?>") + 2); }
QByteArray comCidade(const QByteArray& t, const QByteArray& cidade) { return trocar(t, "Chacara", cidade); }
QByteArray nfeNua(const QByteArray& t)
{
    // The space in "<NFe " requires an attribute after the name, and the 6 is the length of
    // "</NFe>". The protocol lies outside this range and is left behind.
    const qsizetype de = t.indexOf("<NFe ");
    return t.mid(de, t.indexOf("</NFe>") + 6 - de);
}
// Gives a document a payment of a chosen value, so that two copies of the same invoice in one file
// can be told apart.
QByteArray comPagamento(const QByteArray& t, const QByteArray& valor)
{
    return trocar(t, "<infAdic>", "<pag><tPag>01</tPag><vPag>" + valor + "</vPag></pag><infAdic>");
}
QByteArray eventoCancelamento(const QByteArray& chave, const QByteArray& cStat)
{
    // The answer in retEvento carries the status, time and protocol number but neither key nor
    // event type, so a reader has to take those two from the evento beside it.
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + chave
        + "01\"><chNFe>" + chave + "</chNFe><tpEvento>110111</tpEvento><detEvento><descEvento>Cancelamento"
          "</descEvento><xJust>Erro na digitacao dos itens</xJust></detEvento></infEvento></evento>"
          "<retEvento versao=\"1.00\"><infEvento><cStat>" + cStat + "</cStat><xMotivo>Evento registrado e "
          "vinculado a NF-e</xMotivo><dhRegEvento>2015-12-21T10:00:00-02:00</dhRegEvento>"
          "<nProt>131150000000777</nProt></infEvento></retEvento></procEventoNFe>";
}

struct Caso {
    const char* falha;
    std::function<QByteArray(const QByteArray&)> montar;
    // Checked after a failed load too: the case with an unclosed third item still expects 1
    // document, holding the 2 items read before it.
    int documentos;
    const char* erro;   // the load's message, or nullptr when it succeeds
    // Runs whether or not the load threw, once the document count has matched.
    std::function<void(const TNotasFiscais&)> conferir;
};

void cidadeDoEmitente(const TNotasFiscais& notas, const QString& esperada)
{
    for (int i = 0; i < notas.Count(); ++i)
        EXPECT_EQ(notas.GetItem(i).NFe.Emit.EnderEmit.xMun, esperada) << "document " << i;
}

// The reference points into notas and is good only while that collection lives.
const TNFe& nfe(const TNotasFiscais& notas, int i = 0) { return notas.GetItem(i).NFe; }
QString id(const QByteArray& chave) { return QStringLiteral("NFe") + QString::fromLatin1(chave); }

} // namespace

TEST(ArquivosReais, UmaFalhaPorArquivo)
{
    const QString chacara = QStringLiteral("Chácara");
    // The encoding cases use the town's name as a probe. Under a declared ISO-8859-1, the bytes C3
    // A1 become two characters, "Ã¡", which shows that the declaration wins over what the bytes
    // look like.
    const Caso casos[] = {
        // Encoding: XML's default is UTF-8; only bytes that are not UTF-8 fall back to Windows-1252.
        {"UTF-8 without a declaration", [&](auto t) { return comCidade(semDeclaracao(t), Acento); }, 1, nullptr,
         [&](auto& n) { cidadeDoEmitente(n, chacara); }},
        {"byte order mark, no declaration",
         [&](auto t) { return "\xEF\xBB\xBF" + comCidade(semDeclaracao(t), Acento); }, 1, nullptr,
         [&](auto& n) { cidadeDoEmitente(n, chacara); }},
        {"declaration in single quotes",
         [&](auto t) { return "<?xml version='1.0' encoding='UTF-8'?>" + comCidade(semDeclaracao(t), Acento); }, 1,
         nullptr, [&](auto& n) { cidadeDoEmitente(n, chacara); }},
        {"declaration past character 50",
         [&](auto t) { return "<!-- gerado pelo sistema de faturamento, versao 2 -->" + comCidade(t, Acento); }, 1,
         nullptr, [&](auto& n) { cidadeDoEmitente(n, chacara); }},
        {"Windows-1252 bytes without a declaration",
         [&](auto t) { return comCidade(semDeclaracao(t), "Ch\xE1" "cara"); }, 1, nullptr,
         [&](auto& n) { cidadeDoEmitente(n, chacara); }},
        {"another encoding declared over UTF-8 bytes",
         [&](auto t) { return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + comCidade(semDeclaracao(t), Acento); },
         1, nullptr, [&](auto& n) { cidadeDoEmitente(n, QStringLiteral("ChÃ¡cara")); }},
        {"second document declaring UTF-8 again",
         [&](auto t) { return comCidade(t, Acento) + "\n" + comCidade(t, Acento); }, 2, nullptr,
         [&](auto& n) { cidadeDoEmitente(n, chacara); }},

        // Items are cut on the markup; whatever cannot be cut stops the load, naming the item.
        {"description holding an encoded </det>",
         [](auto t) { return trocar(t, "<xProd>COLA BIOLOGICA</xProd>", "<xProd>COLA &lt;/det&gt; BIOLOGICA</xProd>"); },
         1, nullptr,
         [](auto& n) {
             ASSERT_EQ(nfe(n).Det.Count(), 3);
             EXPECT_EQ(nfe(n).Det[1].Prod.xProd, QStringLiteral("COLA </det> BIOLOGICA"));
             // The value comes after the description in an item, so finding 493.80 shows that the
             // item wasn't cut at the encoded tag.
             EXPECT_EQ(nfe(n).Det[1].Prod.vProd, Currency::fromDouble(493.80));
             EXPECT_EQ(nfe(n).Det[2].Prod.xProd, QStringLiteral("COLA BIOLOGICA 10ML"));
         }},
        {"description holding an encoded <total>",
         [](auto t) { return trocar(t, "<xProd>COLA BIOLOGICA</xProd>", "<xProd>COLA &lt;total&gt;</xProd>"); }, 1,
         nullptr,
         [](auto& n) {
             ASSERT_EQ(nfe(n).Det.Count(), 3);
             EXPECT_EQ(nfe(n).Det[1].Prod.xProd, QStringLiteral("COLA <total>"));
             // The total must come from the real group, not from the word inside the description.
             EXPECT_EQ(nfe(n).Total.ICMSTot.vNF, Currency::fromDouble(1717.16));
         }},
        {"comment holding </det>",
         [](auto t) { return trocar(t, "<NCM>30021031</NCM>", "<!-- </det> --><NCM>30021031</NCM>"); }, 1, nullptr,
         [](auto& n) {
             ASSERT_EQ(nfe(n).Det.Count(), 3);
             // CFOP is written after NCM, where the comment was inserted, so an item cut at the
             // comment's </det> would lack it.
             EXPECT_EQ(nfe(n).Det[1].Prod.CFOP, QStringLiteral("6102"));
         }},
        {"no <total> group",
         [](auto t) { return trocar(t, t.mid(t.indexOf("<total>"), t.indexOf("</total>") + 8 - t.indexOf("<total>")), ""); },
         1, nullptr, [](auto& n) { EXPECT_EQ(nfe(n).Det.Count(), 3); }},
        {"last item never closed",
         [](auto t) { return trocar(t, "</det><total>", "<total>"); }, 1,
         "Não foi possível ler o item 3 da NF-e: ele não termina com </det> (o arquivo está incompleto ou danificado).",
         [](auto& n) { EXPECT_EQ(nfe(n).Det.Count(), 2); }},

        // Documents: a bare NFe or another envelope before an nfeProc is a document of its own.
        {"bare NFe then nfeProc",
         [](auto t) { return nfeNua(comPagamento(t, "1.00")) + "\n" + comPagamento(t, "2.00"); }, 2, nullptr,
         [](auto& n) {
             // The bare NFe has no protocol, so its status stays 0 and must not borrow the 100 of
             // the document that follows.
             EXPECT_EQ(nfe(n, 0).procNFe.cStat, 0);
             EXPECT_EQ(nfe(n, 1).procNFe.cStat, 100);
             ASSERT_EQ(nfe(n, 0).pag.Count(), 1);
             ASSERT_EQ(nfe(n, 1).pag.Count(), 1);
             EXPECT_EQ(nfe(n, 0).pag[0].vPag, Currency::fromDouble(1));
             EXPECT_EQ(nfe(n, 1).pag[0].vPag, Currency::fromDouble(2));
         }},
        {"procNFe then nfeProc",
         [](auto t) {
             QByteArray primeiro = trocar(trocar(t, "<nfeProc", "<procNFe"), "</nfeProc>", "</procNFe>");
             // The first copy gets protocol number 999 to tell the two apart, and both lose their
             // declarations before being joined.
             return semDeclaracao(trocar(primeiro, "<nProt>131150051687856", "<nProt>999")) + semDeclaracao(t);
         },
         2, nullptr,
         [](auto& n) {
             EXPECT_EQ(nfe(n, 0).procNFe.nProt, QStringLiteral("999"));
             EXPECT_EQ(nfe(n, 1).procNFe.nProt, QStringLiteral("131150051687856"));
         }},

        // Keys: the file's key is kept beside the rebuilt one; the authority's key is the document's.
        {"Id that the fields do not rebuild",
         [](auto t) { return trocar(t, "Id=\"NFe" + Chave, "Id=\"NFe" + Chave.left(43) + "0"); }, 1, nullptr,
         [](auto& n) {
             // The key ends in 3 and the file's Id was made to end in 0: ID holds the rebuilt key,
             // while IDArquivo keeps the one found in the file.
             EXPECT_EQ(nfe(n).infNFe.ID, id(Chave));
             EXPECT_EQ(nfe(n).infNFe.IDArquivo, id(Chave.left(43) + "0"));
             EXPECT_TRUE(n.GetItem(0).Alertas.contains(QStringLiteral("A chave do arquivo"))) << n.GetItem(0).Alertas.toStdString();
         }},
        {"protocol naming another key",
         [](auto t) { return trocar(t, "<chNFe>" + Chave, "<chNFe>" + Chave.left(34) + "0000000019"); }, 1, nullptr,
         [](auto& n) {
             EXPECT_EQ(nfe(n).infNFe.ID, id(Chave));
             // Here the Id agrees with the fields, so there is no differing file key to keep; just
             // the protocol's key differs, in its last 10 digits.
             EXPECT_EQ(nfe(n).infNFe.IDArquivo, QString());
             EXPECT_EQ(ChaveDoDocumento(nfe(n)), id(Chave.left(34) + "0000000019"));
             EXPECT_TRUE(n.GetItem(0).Alertas.contains(QStringLiteral("A chave do protocolo"))) << n.GetItem(0).Alertas.toStdString();
         }},

        // Cancellation: by the protocol's own status, or by a registered event in the same file.
        {"protocol status 101",
         [](auto t) { return trocar(t, "<cStat>100</cStat>", "<cStat>101</cStat>"); }, 1, nullptr,
         [](auto& n) {
             EXPECT_TRUE(nfe(n).Cancelamento.Cancelada);
             EXPECT_EQ(nfe(n).Cancelamento.cStat, 101);
             // With no event in the file, the number is the invoice's own protocol number.
             EXPECT_EQ(nfe(n).Cancelamento.nProt, QStringLiteral("131150051687856"));
         }},
        {"cancellation event after the invoice",
         [](auto t) { return t + "\n" + eventoCancelamento(Chave, "135"); }, 1, nullptr,
         [](auto& n) {
             EXPECT_TRUE(nfe(n).Cancelamento.Cancelada);
             EXPECT_EQ(nfe(n).Cancelamento.cStat, 135);
             EXPECT_EQ(nfe(n).Cancelamento.nProt, QStringLiteral("131150000000777"));
             // The event's time is 10:00 at offset -02:00, and the model holds 10:00 as written,
             // without converting it.
             EXPECT_DOUBLE_EQ(nfe(n).Cancelamento.dhRegEvento, testenfe::dataHora(2015, 12, 21, 10));
         }},
        {"cancellation event rejected, or for another invoice",
         [](auto t) {
             // Each event fails one condition: the first names this invoice but has status 573,
             // the second has status 135 but a key ending in 9 instead of 3. Neither counts as a
             // document.
             return eventoCancelamento(Chave, "573") + t + eventoCancelamento(Chave.left(43) + "9", "135");
         },
         1, nullptr, [](auto& n) { EXPECT_FALSE(nfe(n).Cancelamento.Cancelada); }},
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        TNFeComponent componente;
        TNotasFiscais& notas = componente.NotasFiscais;
        QByteArray bytes = c.montar(amostra());
        // The buffer reads from bytes without owning it, so bytes must outlive the load.
        QBuffer fluxo(&bytes);
        fluxo.open(QIODevice::ReadOnly);
        try {
            notas.LoadFromStream(fluxo, true);
            EXPECT_EQ(c.erro, nullptr) << "the load succeeded";
        } catch (const ENFeException& e) {
            // When no error was expected, the message is compared with an empty text, so an
            // unexpected exception shows its message in the failure.
            EXPECT_EQ(e.message().toStdString(), c.erro ? c.erro : "");
        }
        // An ASSERT, because the checks that follow index into the documents; a wrong count ends
        // the whole test, not just this case.
        ASSERT_EQ(notas.Count(), c.documentos);
        c.conferir(notas);
    }
}

TEST(ArquivosReais, CancelamentoEmOutroArquivo)
{
    // The window or the batch opens the event's file beside the invoice and applies it.
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    QByteArray bytes = amostra();
    QBuffer fluxo(&bytes);
    fluxo.open(QIODevice::ReadOnly);
    ASSERT_TRUE(notas.LoadFromStream(fluxo, true));
    // Establishes that the invoice starts out not cancelled, so the state checked at the end can
    // come only from the event.
    ASSERT_FALSE(nfe(notas).Cancelamento.Cancelada);

    // Status 155 is used here where the earlier case used 135; both must cancel the invoice.
    const QList<TEventoNFe> eventos = LerEventosNFe(eventoCancelamento(Chave, "155"));
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_EQ(eventos[0].tpEvento, QStringLiteral("110111"));   // from the event the answer is for
    EXPECT_EQ(eventos[0].chNFe, QString::fromLatin1(Chave));
    EXPECT_EQ(notas.AplicarEventos(eventos), 1);
    EXPECT_TRUE(nfe(notas).Cancelamento.Cancelada);
    EXPECT_EQ(nfe(notas).Cancelamento.cStat, 155);
}
