/*
 * Generates the invoice text by plain concatenation, with all arithmetic in integers: money in
 * hundredths, rates in hundredths of a percent. gerarNFe composes the access key first, then has
 * gerarItem write each item while adding its values to a shared Totais, and only afterwards writes
 * the envelope around them, because the totals, billing and payment need the finished sums. variar
 * takes a finished invoice and derives another from it by replacing its number and key in the
 * text.
 */
#pragma once

// Builds large, realistic layout-4.00 invoices (an nfeProc envelope with its protocol, UTF-8)
// for benchmarks and tests. The output is deterministic: the same item count (and options) gives
// the same bytes. Items cycle through ICMS CSTs 00, 10, 20 and 60, IPI taxed or not, PIS and COFINS,
// several CFOPs and rates; the totals are the exact sums of the items and the access key
// carries a valid check digit.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <iterator>

namespace gerador_nfe {

// "1234.5" style text of a value held in hundredths (or in 10^casas units).
inline QByteArray decimal(int64_t valor, int casas = 2)
{
    // The scale splits the value by division and remainder: 123450 with two places gives 1234 and
    // 50. The fraction is padded on the left, so 5 becomes "0.05" and not "0.5".
    int64_t escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    // The sign is taken off first and put back at the end, so that -5 gives "-0.05"; an integer
    // part of zero could not carry it.
    const bool negativo = valor < 0;
    if (negativo)
        valor = -valor;
    QByteArray inteiro = QByteArray::number(static_cast<qlonglong>(valor / escala));
    QByteArray fracao = QByteArray::number(static_cast<qlonglong>(valor % escala)).rightJustified(casas, '0');
    return (negativo ? "-" : "") + inteiro + (casas > 0 ? "." + fracao : QByteArray());
}

// value (hundredths) × rate (hundredths of a percent) rounded half up to hundredths.
inline int64_t aplicarAliquota(int64_t valorCentavos, int64_t aliquotaCentesimos)
{
    // Adding 5000, half the divisor, before the truncating division does the rounding: 25 at 1800
    // (18%) is 45000 + 5000, divided to 5. This holds for values that are not negative, as the
    // ones here are.
    return (valorCentavos * aliquotaCentesimos + 5000) / 10000;
}

// Check digit of the 43 first digits of an access key (modulo 11, weights 2..9 from the right).
inline int digitoChave(const QByteArray& chave43)
{
    // Expects digits only. The weight goes from 2 to 9 and starts again at 2, moving from the last
    // digit to the first.
    int peso = 2, soma = 0;
    for (int i = chave43.size() - 1; i >= 0; --i) {
        soma += (chave43[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0. A
    // remainder of 4 gives 7.
    return resto < 2 ? 0 : 11 - resto;
}

// The value goes in as it stands, without escaping, so callers must pass text that is already
// valid inside XML.
inline QByteArray tag(const char* nome, const QByteArray& valor)
{
    return QByteArray("<") + nome + ">" + valor + "</" + nome + ">";
}

// What a caller may change of the generated invoice; the defaults give the ordinary one.
struct OpcoesNFe {
    // Text of infAdic/infCpl, as it goes into the file (already escaped).
    QByteArray infCpl = "Pedido 4521; vendedor 12; entrega em horario comercial.";
    // When above zero, every item's description (xProd) is filled with words to this many
    // characters: the longest descriptions a DANFE must wrap.
    int caracteresXProd = 0;
};

// Words that fill a description up to about `caracteres` characters (an entity counts as its
// letters in the file).
inline QByteArray descricaoLonga(const QByteArray& inicio, int caracteres)
{
    static const char* const palavras[] = {
        "EMBALAGEM", "REFORÇADA", "COM", "LACRE", "DE", "SEGURANÇA", "PARA", "TRANSPORTE",
        "REFRIGERADO", "VALIDADE", "INDICADA", "NO", "RÓTULO", "CONSERVAR", "EM", "LOCAL", "SECO",
    };
    QString texto = QString::fromUtf8(inicio);
    // The length is counted on the decoded text, so an accented letter counts once although it
    // takes two bytes in UTF-8. The last word may overshoot and is cut, as is an initial text that
    // is already too long.
    for (int i = 0; texto.size() < caracteres; ++i)
        texto += QLatin1Char(' ') + QString::fromUtf8(palavras[i % std::size(palavras)]);
    texto.truncate(caracteres);
    return texto.toUtf8();
}

// Running sums in hundredths. They add up the rounded item values, so the printed totals match the
// printed items to the cent.
struct Totais {
    int64_t vBC = 0, vICMS = 0, vBCST = 0, vST = 0, vProd = 0, vIPI = 0, vPIS = 0, vCOFINS = 0,
            vTotTrib = 0;
};

// Writes item n, counted from 1, and adds its values to t. Everything varies by remainders of the
// zero-based index, so an item's content depends on its position and the description length alone.
// Each item must be generated once per Totais, or its values count twice.
inline QByteArray gerarItem(int n, Totais& t, int caracteresXProd = 0)
{
    static const char* const produtos[] = {
        "ARROZ TIPO 1 5KG", "FEIJÃO CARIOCA 1KG", "AÇÚCAR CRISTAL 2KG", "CAFÉ TORRADO 500G",
        "ÓLEO DE SOJA 900ML", "MACARRÃO ESPAGUETE 500G", "LEITE UHT INTEGRAL 1L",
        "SABÃO EM PÓ 1KG", "BISCOITO MAIZENA 400G", "REFRIGERANTE COLA 2L",
        "ÁGUA MINERAL 1,5L", "MOLHO DE TOMATE 340G", "FARINHA DE TRIGO 1KG",
        "SARDINHA EM ÓLEO 125G", "DETERGENTE NEUTRO 500ML", "PAPEL HIGIÊNICO 12 ROLOS",
    };
    static const int aliquotas[] = {1800, 1200, 700, 2500};   // hundredths of a percent
    const int i = n - 1;
    const int cstIdx = i % 4;                       // 00, 10, 20, 60
    // Quantities stay within 1 to 48 and unit prices within 1.99 to 99.98. Item 2 has 8 units at
    // 5.78, a vProd of 4624, or 46.24; whole quantities keep this product exact.
    const int64_t quantidade = 1 + (i * 7) % 48;
    const int64_t unitario = 199 + (i * 379) % 9800;   // hundredths
    const int64_t vProd = quantidade * unitario;
    // The rate changes every four items while the CST changes at each one, so 16 consecutive items
    // cover every pairing of the two.
    const int aliq = aliquotas[(i / 4) % 4];
    const bool ipiTributado = i % 3 == 0;

    const QByteArray cfop = cstIdx == 3 ? "5405" : (i % 5 == 4 ? "6102" : "5102");
    const QByteArray ean = QByteArray::number(7891000000000LL + i * 13);
    QByteArray xProd = QByteArray(produtos[i % 16]);
    // Already escaped, because tag does not escape. Items 10, 26 and so on thus give readers an
    // entity to decode.
    if (i % 16 == 9)
        xProd += " &amp; CIA";
    if (caracteresXProd > 0)
        xProd = descricaoLonga(xProd, caracteresXProd);

    QByteArray s;
    s.reserve(2000);
    s += "<det nItem=\"" + QByteArray::number(n) + "\"><prod>";
    s += tag("cProd", QByteArray::number(1000 + i));
    s += tag("cEAN", ean);
    s += tag("xProd", xProd);
    s += tag("NCM", i % 2 ? "19053100" : "10063021");
    if (cstIdx == 3)
        s += tag("CEST", "1705700");
    s += tag("CFOP", cfop);
    s += tag("uCom", "UN");
    s += tag("qCom", decimal(quantidade * 10000, 4));
    // The price in hundredths is scaled by 10^8 to fill ten decimal places: 578 becomes
    // "5.7800000000". The quantity is likewise scaled by 10^4 for its four places.
    s += tag("vUnCom", decimal(unitario * 100000000LL, 10));
    s += tag("vProd", decimal(vProd));
    s += tag("cEANTrib", ean);
    s += tag("uTrib", "UN");
    s += tag("qTrib", decimal(quantidade * 10000, 4));
    s += tag("vUnTrib", decimal(unitario * 100000000LL, 10));
    s += tag("indTot", "1");
    s += "</prod><imposto>";

    const int64_t vTotTrib = aplicarAliquota(vProd, 3145);
    s += tag("vTotTrib", decimal(vTotTrib));
    t.vTotTrib += vTotTrib;

    s += "<ICMS>";
    // These stay zero unless the chosen case sets them, so the additions after the switch can run
    // for every CST.
    int64_t vBC = 0, vICMS = 0, vBCST = 0, vST = 0;
    switch (cstIdx) {
    case 0:
        vBC = vProd;
        vICMS = aplicarAliquota(vBC, aliq);
        s += "<ICMS00>" + tag("orig", "0") + tag("CST", "00") + tag("modBC", "3") + tag("vBC", decimal(vBC))
             + tag("pICMS", decimal(aliq)) + tag("vICMS", decimal(vICMS)) + "</ICMS00>";
        break;
    case 1:
        vBC = vProd;
        vICMS = aplicarAliquota(vBC, aliq);
        // The substitution base is the value plus the 40% margin written in pMVAST, hence 140%.
        // For item 2, 4624 gives a base of 6474; 18% of it is 1165, less the item's own ICMS of
        // 832, leaving a vST of 333.
        vBCST = aplicarAliquota(vBC, 14000);
        vST = aplicarAliquota(vBCST, 1800) - vICMS;
        // At the 25% rate the two taxes nearly meet, 0.252 against 0.25 of the value, so rounding
        // on a small item could take the difference below zero.
        if (vST < 0)
            vST = 0;
        s += "<ICMS10>" + tag("orig", "0") + tag("CST", "10") + tag("modBC", "3") + tag("vBC", decimal(vBC))
             + tag("pICMS", decimal(aliq)) + tag("vICMS", decimal(vICMS)) + tag("modBCST", "4")
             + tag("pMVAST", "40.00") + tag("vBCST", decimal(vBCST)) + tag("pICMSST", "18.00")
             + tag("vICMSST", decimal(vST)) + "</ICMS10>";
        break;
    case 2:
        // The reduction is rounded first and then subtracted. For item 3, 14355 loses 4785 and
        // leaves a base of 9570. The 3333 here must agree with the pRedBC text below.
        vBC = vProd - aplicarAliquota(vProd, 3333);
        vICMS = aplicarAliquota(vBC, aliq);
        s += "<ICMS20>" + tag("orig", "1") + tag("CST", "20") + tag("modBC", "3") + tag("pRedBC", "33.33")
             + tag("vBC", decimal(vBC)) + tag("pICMS", decimal(aliq)) + tag("vICMS", decimal(vICMS))
             + "</ICMS20>";
        break;
    default: {
        // Tax withheld earlier is only reported in the item: these amounts are kept out of Totais,
        // so they change neither the ICMS totals nor vNF.
        const int64_t vBCSTRet = aplicarAliquota(vProd, 13500);
        s += "<ICMS60>" + tag("orig", "0") + tag("CST", "60") + tag("vBCSTRet", decimal(vBCSTRet))
             + tag("pST", "18.0000") + tag("vICMSSTRet", decimal(aplicarAliquota(vBCSTRet, 1800)))
             + "</ICMS60>";
        break;
    }
    }
    s += "</ICMS>";
    t.vBC += vBC;
    t.vICMS += vICMS;
    t.vBCST += vBCST;
    t.vST += vST;

    s += "<IPI>" + tag("cEnq", "999");
    // Every third item, starting with the first, pays 5% on its value; the others carry the
    // untaxed group and add nothing to the total.
    if (ipiTributado) {
        const int64_t vIPI = aplicarAliquota(vProd, 500);
        s += "<IPITrib>" + tag("CST", "50") + tag("vBC", decimal(vProd)) + tag("pIPI", "5.00")
             + tag("vIPI", decimal(vIPI)) + "</IPITrib>";
        t.vIPI += vIPI;
    } else {
        s += "<IPINT>" + tag("CST", "53") + "</IPINT>";
    }
    s += "</IPI>";

    const int64_t vPIS = aplicarAliquota(vProd, 165);
    const int64_t vCOFINS = aplicarAliquota(vProd, 760);
    s += "<PIS><PISAliq>" + tag("CST", "01") + tag("vBC", decimal(vProd)) + tag("pPIS", "1.65")
         + tag("vPIS", decimal(vPIS)) + "</PISAliq></PIS>";
    s += "<COFINS><COFINSAliq>" + tag("CST", "01") + tag("vBC", decimal(vProd)) + tag("pCOFINS", "7.60")
         + tag("vCOFINS", decimal(vCOFINS)) + "</COFINSAliq></COFINS>";
    s += "</imposto>";
    if (i % 10 == 7)
        s += tag("infAdProd", "Lote " + QByteArray::number(2000 + i) + " - validade 12/2027");
    s += "</det>";

    t.vProd += vProd;
    t.vPIS += vPIS;
    t.vCOFINS += vCOFINS;
    return s;
}

// The generated invoice with its own number and key, so the batch holds no repeated key.
inline QByteArray variar(const QByteArray& modelo, int i)
{
    // The search text is 7 characters long, so the 44-digit key starts right after it. Within the
    // key, the invoice number occupies the 9 digits from offset 25.
    const QByteArray chaveVelha = modelo.mid(modelo.indexOf("Id=\"NFe") + 7, 44);
    const QByteArray nNFVelho = chaveVelha.mid(25, 9);
    const QByteArray nNF = QByteArray::number(200000 + i).rightJustified(9, '0');
    // Keeps the 25 digits before the number and the 9 after it, giving 43 again. The old check
    // digit is dropped because a new number calls for a new one, calculated before it is appended.
    QByteArray chave = chaveVelha.left(25) + nNF + chaveVelha.mid(34, 9);
    chave += QByteArray::number(digitoChave(chave));
    QByteArray r = modelo;
    // One replacement reaches the key in the infNFe Id, the signature's Reference and the
    // protocol's chNFe, so the three still agree.
    r.replace(chaveVelha, chave);
    // The element holds the number without leading zeros while the key pads it to nine digits,
    // hence the conversion through an integer.
    r.replace("<nNF>" + QByteArray::number(nNFVelho.toInt()) + "</nNF>", "<nNF>" + QByteArray::number(200000 + i) + "</nNF>");
    return r;
}

} // namespace gerador_nfe

// An authorized layout-4.00 invoice with `itens` items, as the UTF-8 bytes of its nfeProc file.
inline QByteArray gerarNFe(int itens, const gerador_nfe::OpcoesNFe& opcoes = {})
{
    using namespace gerador_nfe;
    // The number comes from the item count, so invoices of different sizes differ in number and
    // key, while two of the same size share both.
    const int nNF = 100000 + itens;
    const QByteArray cnpjEmit = "12345678000195";
    const int cNF = 10000000 + (itens * 7919) % 89999999;
    // The 43 digits repeat fields written in ide and emit: state, year and month of issue, CNPJ,
    // model, series, number, emission type and cNF. Changing one of those below, such as the month
    // in dhEmi, means changing it here too.
    QByteArray chave = "35" "2403" + cnpjEmit + "55" "001" + QByteArray::number(nNF).rightJustified(9, '0')
                       + "1" + QByteArray::number(cNF).rightJustified(8, '0');
    const int cDV = digitoChave(chave);
    chave += QByteArray::number(cDV);

    Totais t;
    QByteArray dets;
    dets.reserve(static_cast<qsizetype>(itens) * 1400);
    // Must run before the totals are read, since t is filled only by these calls.
    for (int n = 1; n <= itens; ++n)
        dets += gerarItem(n, t, opcoes.caracteresXProd);
    // ICMS, PIS and COFINS are already inside the product value, so only substitution tax and IPI
    // are added. With one item, 199 + 0 + 10 gives 2.09. Freight, insurance, discount and other
    // expenses are written as zero and would have to enter here if they were not.
    const int64_t vNF = t.vProd + t.vST + t.vIPI;

    QByteArray s;
    s.reserve(dets.size() + opcoes.infCpl.size() + 6000);
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    s += "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    s += "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">";
    s += "<ide>" + tag("cUF", "35") + tag("cNF", QByteArray::number(cNF).rightJustified(8, '0'))
         + tag("natOp", "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS")
         + tag("mod", "55") + tag("serie", "1") + tag("nNF", QByteArray::number(nNF))
         + tag("dhEmi", "2024-03-12T09:41:27-03:00") + tag("dhSaiEnt", "2024-03-12T10:00:00-03:00")
         + tag("tpNF", "1") + tag("idDest", "1") + tag("cMunFG", "3550308") + tag("tpImp", "1")
         + tag("tpEmis", "1") + tag("cDV", QByteArray::number(cDV)) + tag("tpAmb", "1") + tag("finNFe", "1")
         + tag("indFinal", "0") + tag("indPres", "1") + tag("procEmi", "0") + tag("verProc", "ERP 5.2.1")
         + "</ide>";
    s += "<emit>" + tag("CNPJ", cnpjEmit)
         + tag("xNome", "DISTRIBUIDORA DE ALIMENTOS SÃO JOÃO LTDA")
         + tag("xFant", "DISTRIBUIDORA SAO JOAO") + "<enderEmit>" + tag("xLgr", "AVENIDA DO ESTADO")
         + tag("nro", "4500") + tag("xCpl", "GALPAO 3") + tag("xBairro", "CAMBUCI") + tag("cMun", "3550308")
         + tag("xMun", "SÃO PAULO") + tag("UF", "SP") + tag("CEP", "01516000")
         + tag("cPais", "1058") + tag("xPais", "BRASIL") + tag("fone", "1133334444") + "</enderEmit>"
         + tag("IE", "110042490114") + tag("CRT", "3") + "</emit>";
    s += "<dest>" + tag("CNPJ", "98765432000198") + tag("xNome", "SUPERMERCADO BOA COMPRA LTDA")
         + "<enderDest>" + tag("xLgr", "RUA DAS FLORES") + tag("nro", "123") + tag("xBairro", "CENTRO")
         + tag("cMun", "3509502") + tag("xMun", "CAMPINAS") + tag("UF", "SP") + tag("CEP", "13010050")
         + tag("cPais", "1058") + tag("xPais", "BRASIL") + tag("fone", "1932325555") + "</enderDest>"
         + tag("indIEDest", "1") + tag("IE", "244123456119") + tag("email", "nfe@boacompra.com.br") + "</dest>";
    s += dets;
    s += "<total><ICMSTot>" + tag("vBC", decimal(t.vBC)) + tag("vICMS", decimal(t.vICMS))
         + tag("vICMSDeson", "0.00") + tag("vFCP", "0.00") + tag("vBCST", decimal(t.vBCST))
         + tag("vST", decimal(t.vST)) + tag("vFCPST", "0.00") + tag("vFCPSTRet", "0.00")
         + tag("vProd", decimal(t.vProd)) + tag("vFrete", "0.00") + tag("vSeg", "0.00") + tag("vDesc", "0.00")
         + tag("vII", "0.00") + tag("vIPI", decimal(t.vIPI)) + tag("vIPIDevol", "0.00")
         + tag("vPIS", decimal(t.vPIS)) + tag("vCOFINS", decimal(t.vCOFINS)) + tag("vOutro", "0.00")
         + tag("vNF", decimal(vNF)) + tag("vTotTrib", decimal(t.vTotTrib)) + "</ICMSTot></total>";
    // Volumes and weights follow the item count: 25 items make 3 volumes, and each item adds 1.250
    // net and 1.400 gross, held in thousandths.
    s += "<transp>" + tag("modFrete", "0") + "<transporta>" + tag("CNPJ", "11222333000181")
         + tag("xNome", "TRANSPORTES RAPIDOS LTDA") + tag("IE", "111222333444")
         + tag("xEnder", "RODOVIA ANHANGUERA KM 20") + tag("xMun", "SAO PAULO") + tag("UF", "SP")
         + "</transporta><vol>" + tag("qVol", QByteArray::number(1 + itens / 10)) + tag("esp", "CAIXA")
         + tag("pesoL", decimal(static_cast<int64_t>(itens) * 1250, 3))
         + tag("pesoB", decimal(static_cast<int64_t>(itens) * 1400, 3)) + "</vol></transp>";
    // A single instalment covers the whole invoice, so vOrig, vLiq, vDup and the later vPag all
    // equal vNF.
    s += "<cobr><fat>" + tag("nFat", QByteArray::number(nNF)) + tag("vOrig", decimal(vNF))
         + tag("vDesc", "0.00") + tag("vLiq", decimal(vNF)) + "</fat><dup>" + tag("nDup", "001")
         + tag("dVenc", "2024-04-11") + tag("vDup", decimal(vNF)) + "</dup></cobr>";
    s += "<pag><detPag>" + tag("indPag", "1") + tag("tPag", "15") + tag("vPag", decimal(vNF))
         + "</detPag></pag>";
    s += "<infAdic>" + tag("infCpl", opcoes.infCpl) + "</infAdic>";
    s += "</infNFe>";
    // Digest, signature value and certificate are constant text, not calculated from the invoice,
    // so this block supplies the structure of a signature only. Only the Reference follows the
    // key.
    s += "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
         "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
         "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
         "<Reference URI=\"#NFe" + chave + "\"><Transforms>"
         "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
         "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
         "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
         "<DigestValue>q1Z4lV0cWb8s5yXnG2k3h8mR7tA=</DigestValue></Reference></SignedInfo>"
         "<SignatureValue>bm90IGEgcmVhbCBzaWduYXR1cmUsIGdlbmVyYXRlZCBmb3IgYmVuY2htYXJrcw==</SignatureValue>"
         "<KeyInfo><X509Data><X509Certificate>TUlJQ2VydGlmaWNhZG9EZVRlc3Rl</X509Certificate></X509Data>"
         "</KeyInfo></Signature>";
    s += "</NFe>";
    // The digVal repeats the DigestValue above, so a comparison of the two finds them equal;
    // change both together. The protocol number is the same for every generated invoice.
    s += "<protNFe versao=\"4.00\"><infProt Id=\"ID135240001234567\">" + tag("tpAmb", "1")
         + tag("verAplic", "SP_NFE_PL009_V4") + tag("chNFe", chave) + tag("dhRecbto", "2024-03-12T09:41:45-03:00")
         + tag("nProt", "135240001234567") + tag("digVal", "q1Z4lV0cWb8s5yXnG2k3h8mR7tA=")
         + tag("cStat", "100") + tag("xMotivo", "Autorizado o uso da NF-e") + "</infProt></protNFe>";
    s += "</nfeProc>";
    return s;
}
