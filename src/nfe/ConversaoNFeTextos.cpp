/*
 * Turns numeric and text codes into printable descriptions by scanning small constant tables. Each
 * table-based function hands procurar its table, the code as a number, and the two pieces of text
 * to join when no row matches. Codes that arrive as text are converted to int for the scan, but
 * the original text is kept for that fallback. The VIN condition has no table and is compared
 * directly. Nothing here holds state, so calls are independent of each other.
 */
#include "nfe/ConversaoNFeTextos.h"

#include "util/IntegerText.h"

#include <span>

namespace {

struct TextoDeCodigo {
    int codigo;
    const char* texto; // UTF-8
};

// The text of `codigo`, or `semTexto` followed by `sufixo` when the table lacks it.
QString procurar(std::span<const TextoDeCodigo> tabela, int codigo, const QString& semTexto, const char* sufixo)
{
    // A plain scan from the top, so rows need no particular order; if a code were listed twice,
    // the first row would win.
    for (const TextoDeCodigo& t : tabela)
        if (t.codigo == codigo)
            return QString::fromUtf8(t.texto);
    // The suffix is joined with no separator: vehicle type 27 gives "27NÃO DEFINIDO". It must be
    // decoded as UTF-8, since reading it as Latin-1 would split Ã into two characters.
    return semTexto + QString::fromUtf8(sufixo);
}

constexpr const char* NaoDefinido = "NÃO DEFINIDO";
constexpr const char* NaoDefinida = "NÃO DEFINIDA";

// Codes have gaps, such as 30 and 34, so a code cannot serve as an index into the table.
constexpr TextoDeCodigo UFs[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
};

constexpr TextoDeCodigo Combustiveis[] = {
    {1, "01-ÁLCOOL"}, {2, "02-GASOLINA"}, {3, "03-DIESEL"}, {4, "04-GASOGÊNIO"},
    {5, "05-GÁS METANO"}, {6, "06-ELETRICO/F INTERNA"}, {7, "07-ELETRICO/F EXTERNA"},
    {8, "08-GASOLINA/GNC"}, {9, "09-ÁLCOOL/GNC"}, {10, "10-DIESEL / GNC"},
    {11, "11-VIDE CAMPO OBSERVAÇÃO"}, {12, "12-ÁLCOOL/GNV"}, {13, "13-GASOLINA/GNV"},
    {14, "14-DIESEL/GNV"}, {15, "15-GÁS NATURAL VEICULAR"}, {16, "16-ÁLCOOL/GASOLINA"},
    {17, "17-GASOLINA/ÁLCOOL/GNV"}, {18, "18-GASOLINA/ELÉTRICO"},
};

constexpr TextoDeCodigo Cores[] = {
    {1, "01-AMARELO"}, {2, "02-AZUL"}, {3, "03-BEGE"}, {4, "04-BRANCA"}, {5, "05-CINZA"},
    {6, "06-DOURADA"}, {7, "07-GRENÁ"}, {8, "08-LARANJA"}, {9, "09-MARROM"}, {10, "10-PRATA"},
    {11, "11-PRETA"}, {12, "12-ROSA"}, {13, "13-ROXA"}, {14, "14-VERDE"}, {15, "15-VERMELHA"},
    {16, "16-FANTASIA"},
};

constexpr TextoDeCodigo TiposVeiculo[] = {
    {1, "01-BICICLETA"}, {2, "02-CICLOMOTOR"}, {3, "03-MOTONETA"}, {4, "04-MOTOCICLETA"},
    {5, "05-TRICICLO"}, {6, "06-AUTOMÓVEL"}, {7, "07-MICROONIBUS"}, {8, "08-ONIBUS"},
    {9, "09-BONDE"}, {10, "10-REBOQUE"}, {11, "11-SEMI-REBOQUE"}, {12, "12-CHARRETE"},
    {13, "13-CAMIONETA"}, {14, "14-CAMINHÃO"}, {15, "15-CARROÇA"}, {16, "16-CARRO DE MÃO"},
    {17, "17-CAMINHÃO TRATOR"}, {18, "18-TRATOR DE RODAS"}, {19, "19-TRATOR DE ESTEIRAS"},
    {20, "20-TRATOR MISTO"}, {21, "21-QUADRICICLO"}, {22, "22-CHASSI/PLATAFORMA"},
    {23, "23-CAMINHONETE"}, {24, "24-SIDE-CAR"}, {25, "25-UTILITÁRIO"}, {26, "26-MOTOR-CASA"},
};

constexpr TextoDeCodigo EspeciesVeiculo[] = {
    {1, "01-PASSAGEIRO"}, {2, "02-CARGA"}, {3, "03-MISTO"}, {4, "04-CORRIDA"},
    {5, "05-TRAÇÃO"}, {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"},
};

// Unlike in the other tables, 0 is a real code here, and the codes jump from 4 to 9: a 5 gives
// "5NÃO DEFINIDO".
constexpr TextoDeCodigo Restricoes[] = {
    {0, "0-NÃO HÁ"}, {1, "1-ALIENAÇÃO FIDUCIÁRIA"}, {2, "2-RESERVA DE DOMICÍLIO"},
    {3, "3-RESERVA DE DOMÍNIO"}, {4, "4-PENHOR DE VEÍCULOS"}, {9, "9-OUTRAS"},
};

} // namespace

QString CodigoUFParaSigla(int codigo) { return procurar(UFs, codigo, QString(), ""); }

QString DescricaoCombustivel(const QString& tpComb)
{
    // The fallback 0 has no row in Combustiveis, so it leads to the unknown text. That text starts
    // with tpComb as received, not with the converted number.
    return procurar(Combustiveis, util::StrToIntDef(tpComb, 0), tpComb, NaoDefinido);
}

QString DescricaoTipoVeiculo(int tpVeic)
{
    return procurar(TiposVeiculo, tpVeic, QString::number(tpVeic), NaoDefinido);
}

QString DescricaoEspecieVeiculo(int espVeic)
{
    return procurar(EspeciesVeiculo, espVeic, QString::number(espVeic), NaoDefinida);
}

QString DescricaoVIN(const QString& VIN)
{
    // The match is exact, case included: "r" or an empty text falls through to the last return,
    // which does not repeat the input as the table lookups do.
    if (VIN == u"R")
        return QStringLiteral("R-REMARCADO");
    if (VIN == u"N")
        return QStringLiteral("N-NORMAL");
    return QString::fromUtf8(NaoDefinida);
}

QString DescricaoCorDenatran(const QString& cCorDENATRAN)
{
    // As with fuels, no row has code 0, so the fallback value can never pick a colour by accident.
    return procurar(Cores, util::StrToIntDef(cCorDENATRAN, 0), cCorDENATRAN, NaoDefinida);
}

QString DescricaoRestricaoVeiculo(int tpRest)
{
    return procurar(Restricoes, tpRest, QString::number(tpRest), NaoDefinido);
}

