/*
 * Loads a small invoice through TNFeComponent with codes swapped in its text, then checks how the
 * read fields appear and what the alerts say. The first test is a table: each row edits its own
 * copy of the base text, loads it, and looks one field up by path in the values that camposDe
 * lists. The second test works on the typed model and compares two unknown codes with members and
 * with their printed texts. Both rely on the base text containing the exact tags that are swapped,
 * so a change to the base has to keep them.
 */
#include <gtest/gtest.h>

#include "nfe/ConversaoNFeTextos.h"
#include "nfe/NFeComponent.h"
#include "support/CamposModelo.h"

namespace {

// One small layout-4.00 invoice; each case swaps one tag for the code under test.
const QByteArray Base =
    "<NFe><infNFe versao=\"4.00\" Id=\"NFe35170100000000000191550010000000011000000010\"><ide><cUF>35</cUF>"
    "<cNF>00000001</cNF><mod>55</mod><serie>1</serie><nNF>1</nNF><dhEmi>2017-01-10T10:00:00-03:00</dhEmi>"
    "<tpNF>1</tpNF><idDest>1</idDest><tpEmis>1</tpEmis><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
    "<indPres>1</indPres><indIntermed>0</indIntermed></ide><emit><CNPJ>00000000000191</CNPJ><CRT>3</CRT></emit>"
    "<det nItem=\"1\"><prod><cProd>1</cProd><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig>"
    "<CST>00</CST></ICMS00></ICMS></imposto></det><total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>"
    "<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>03</tPag><vPag>1.00</vPag><card>"
    "<tBand>01</tBand></card></detPag></pag></infNFe></NFe>";

} // namespace

// Today's codes read as their members; a code the tables do not know keeps its text (the JSON
// and the dumps show the code itself), leaves a line in the alerts, and never becomes the first
// member of its list; an empty code keeps the layout's default quietly.
TEST(CodigosLidos, CodigosAtuaisEDesconhecidos)
{
    struct Caso {
        // The search text must occur once in the base, because replace changes every occurrence
        // and the row is meant to touch a single field.
        const char* de;
        const char* para;
        // Path as camposDe names it: member names joined by dots, list items by an index from
        // zero, so Det[0] is the item whose nItem is 1.
        const char* caminho;
        const char* esperado;
        const char* alerta;   // empty: no alert
    };
    // A known code expects the member's name, an unknown one expects the bare code plus an alert
    // naming the tag. The last row also renames the tag, so the unknown CSOSN is read from inside
    // the same ICMS00 group.
    const Caso casos[] = {
        {"<tPag>03</tPag>", "<tPag>17</tPag>", "pag.Items[0].tPag", "fpPagamentoInstantaneo", ""},
        {"<tPag>03</tPag>", "<tPag>90</tPag>", "pag.Items[0].tPag", "fpSemPagamento", ""},
        {"<tPag>03</tPag>", "<tPag>23</tPag>", "pag.Items[0].tPag", "23", "Código desconhecido em <tPag>: 23"},
        {"<tPag>03</tPag>", "<tPag></tPag>", "pag.Items[0].tPag", "fpDinheiro", ""},
        {"<tBand>01</tBand>", "<tBand>27</tBand>", "pag.Items[0].tBand", "bcTicket", ""},
        {"<CRT>3</CRT>", "<CRT>4</CRT>", "Emit.CRT", "crtSimplesNacionalMEI", ""},
        {"<CRT>3</CRT>", "<CRT>5</CRT>", "Emit.CRT", "5", "Código desconhecido em <CRT>: 5"},
        {"<finNFe>1</finNFe>", "<finNFe>5</finNFe>", "Ide.finNFe", "fnNotaCredito", ""},
        {"<finNFe>1</finNFe>", "<finNFe>6</finNFe>", "Ide.finNFe", "fnNotaDebito", ""},
        {"<indIntermed>0</indIntermed>", "<indIntermed>1</indIntermed>", "Ide.indIntermed", "inComIntermediador", ""},
        {"<modFrete>9</modFrete>", "<modFrete>7</modFrete>", "Transp.modFrete", "7", "Código desconhecido em <modFrete>: 7"},
        {"<tpAmb>1</tpAmb>", "<tpAmb>3</tpAmb>", "Ide.tpAmb", "3", "Código desconhecido em <tpAmb>: 3"},
        {"<indPres>1</indPres>", "<indPres>8</indPres>", "Ide.indPres", "8", "Código desconhecido em <indPres>: 8"},
        {"<tpEmis>1</tpEmis>", "<tpEmis>0</tpEmis>", "Ide.tpEmis", "0", "Código desconhecido em <tpEmis>: 0"},
        {"<CST>00</CST>", "<CST>45</CST>", "Det[0].Imposto.ICMS.CST", "45", "Código desconhecido em <CST>: 45"},
        {"<CST>00</CST>", "<CSOSN>109</CSOSN>", "Det[0].Imposto.ICMS.CSOSN", "109", "Código desconhecido em <CSOSN>: 109"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        QByteArray xml = Base;
        // Without this check, a row whose tag no longer matches the base would load the unchanged
        // invoice and test nothing of its own.
        ASSERT_TRUE(xml.contains(c.de));
        xml.replace(c.de, c.para);
        TNFeComponent componente;
        ASSERT_TRUE(componente.NotasFiscais.LoadFromString(QString::fromUtf8(xml), true));
        const NotaFiscal& nota = componente.NotasFiscais.GetItem(0);
        EXPECT_EQ(testsupport::camposDe(nota.NFe).value(QString::fromLatin1(c.caminho)), QString::fromLatin1(c.esperado));
        const QString alerta = QString::fromUtf8(c.alerta);
        // A quiet row only forbids the word itself, so alerts about other matters do not fail it.
        // A row with an alert wants it as the first line, and the added line break pins the whole
        // code: an alert for 230 would not pass for 23.
        if (alerta.isEmpty())
            EXPECT_FALSE(nota.Alertas.contains(QStringLiteral("desconhecido"))) << nota.Alertas.toStdString();
        else
            EXPECT_TRUE(nota.Alertas.startsWith(alerta + QLatin1Char('\n'))) << nota.Alertas.toStdString();
    }
}

// An unknown code is none of its table's members, and shows as itself wherever it is printed.
TEST(CodigosLidos, DesconhecidoNaoPassaPorMembro)
{
    QByteArray xml = Base;
    // replace returns the same array, so both swaps land in one text and the two unknown codes are
    // read in a single load.
    xml.replace("<modFrete>9</modFrete>", "<modFrete>7</modFrete>").replace("<CST>00</CST>", "<CST>45</CST>");
    TNFeComponent componente;
    ASSERT_TRUE(componente.NotasFiscais.LoadFromString(QString::fromUtf8(xml), true));
    const TNFe& nfe = componente.NotasFiscais.GetItem(0).NFe;
    EXPECT_NE(nfe.Transp.modFrete, mfContaEmitente);
    EXPECT_EQ(TextoMembro(nfe.Transp.modFrete), QStringLiteral("7 - Desconhecido"));
    // A CodigoLido built from a member prints exactly as the member does, so the wrapper changes
    // the text for unknown codes only.
    EXPECT_EQ(TextoMembro(CodigoLido<TpcnModalidadeFrete>(mfProprioRemetente)), QStringLiteral("3 - PRÓPRIO/REM"));
    const TICMS& icms = nfe.Det[0].Imposto.ICMS;
    EXPECT_NE(icms.CST, cst00);
    // The enum has a cst45, yet 45 read from an invoice counts as unknown, and the code must come
    // back from the text that was read.
    EXPECT_EQ(MembroParaCodigo(icms.CST), QStringLiteral("45"));
}
