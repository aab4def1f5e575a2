#pragma once

// Every setting of the printed DANFE, held once: the renderer is a settings value, and a report
// form takes a copy of it when an export starts and reads nothing else.

#include <QColor>
#include <QString>

#include <cstdint>
#include <initializer_list>

#include "util/Currency.h"

enum TPosRecibo { prCabecalho, prRodape };
enum TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum TDetFormato { tdetInteger, tdetMascara };
enum TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

enum TDetVeiculo {
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb,
    dv_nMotor, dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN,
    dv_condVeic, dv_cMod, dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };

// A set of enumeration members (at most 32), as the settings keep their detail choices.
template <typename E, int Membros>
class TConjunto {
public:
    constexpr TConjunto() = default;
    constexpr TConjunto(std::initializer_list<E> membros)
    {
        for (E m : membros)
            Incluir(m);
    }
    static constexpr TConjunto Todos()
    {
        TConjunto c;
        c.bits_ = Membros >= 32 ? ~uint32_t(0) : ((uint32_t(1) << Membros) - 1);
        return c;
    }
    constexpr bool Contem(E m) const { return (bits_ >> static_cast<int>(m)) & 1u; }
    constexpr void Incluir(E m) { bits_ |= uint32_t(1) << static_cast<int>(m); }
    constexpr void Excluir(E m) { bits_ &= ~(uint32_t(1) << static_cast<int>(m)); }
    constexpr bool operator==(const TConjunto&) const = default;

private:
    uint32_t bits_ = 0;
};

using TDetVeiculos = TConjunto<TDetVeiculo, 24>;
using TDetMedicamentos = TConjunto<TDetMedicamento, 5>;
using TDetArmamentos = TConjunto<TDetArmamento, 4>;
using TDetCombustiveis = TConjunto<TDetCombustivel, 8>;

// Decimals of quantities and unit values; counts outside their range fall back to 2.
class TCasasDecimais {
public:
    TDetFormato Formato = tdetInteger;
    QString _Mask_qCom = QStringLiteral(",0.00");
    QString _Mask_vUnCom = QStringLiteral(",0.00");

    int _qCom() const { return FqCom; }
    int _vUnCom() const { return FvUnCom; }
    void Set_qCom(int valor) { FqCom = (valor >= 0 && valor <= 4) ? valor : 2; }
    void Set_vUnCom(int valor) { FvUnCom = (valor >= 0 && valor <= 10) ? valor : 2; }

private:
    int FqCom = 2;
    int FvUnCom = 2;
};

class TFonte {
public:
    TNomeFonte Nome = nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonte_RazaoSocial = 8;
};

// The settings with the defaults of a bare renderer (the portrait renderer narrows the margins
// and widens the decimals in its constructor), and the item column texts that follow from them.
struct TConfiguracaoDANFE {
    QString ManterCodigo(const QString& scEAN, const QString& scProd) const;
    QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const;
    QString FormatQuantidade(double dValor, bool dForcarDecimais = true) const;
    QString FormatValorUnitario(double dValor) const;
    QString ManterUnidades(const QString& sUCom, const QString& sUTrib) const;
    QString ManterQuantidades(double dQCom, double dQTrib) const;
    QString ManterValoresUnitarios(double dVCom, double dVTrib) const;

    TCasasDecimais CasasDecimais;
    TFonte Fonte;

    QString Logo;
    QString Sistema;
    QString Usuario;
    QString Impressora;
    bool MostrarPreview = true;
    bool MostrarStatus = true;
    int NumCopias = 1;
    QString Fax;
    QString Site;
    QString Email;
    bool ImprimeNomeFantasia = false;
    bool ImprimirDescPorc = false;
    bool ImprimirTotalLiquido = true;
    QString ProtocoloNFe;
    double MargemSuperior = 0.8;
    double MargemInferior = 0.8;
    double MargemEsquerda = 0.6;
    double MargemDireita = 0.51;
    bool ExibirResumoCanhoto = false;
    QString ExibirResumoCanhoto_Texto;
    bool FormularioContinuo = false;
    bool ExpandirLogoMarca = false;
    int TamanhoFonte_DemaisCampos = 8;
    int ProdutosPorPagina = 0;
    bool ImprimirDetalhamentoEspecifico = true;
    bool NFeCancelada = false;
    bool ImprimirItens = true;
    Currency vTroco;
    bool ViaConsumidor = true;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    bool LogoemCima = false;
    int RecuoLogo = 0;
    // In points; 0 keeps the layout's own size for the issuer's address.
    int TamanhoFonteEndereco = 0;
    bool TributosSeparadamente = false;
    Currency vTribFed;
    Currency vTribEst;
    Currency vTribMun;
    QString FonteTributos;
    QString ChaveTributos;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool UsaCodigoEanImpressao = false;
    // The DANFE NFC-e on A4 sheets instead of the 80 mm receipt.
    bool NFCeEmA4 = false;
    // A document with a registered carta de correção gets the carta's own PDF beside its DANFE.
    bool ImprimirCartaCorrecao = true;

    // Of the report layouts.
    QString MarcadAgua;
    int LarguraCodProd = 54;
    TPosRecibo PosCanhoto = prCabecalho;
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos = TDetMedicamentos::Todos();
    TDetArmamentos DetArmamentos = TDetArmamentos::Todos();
    TDetCombustiveis DetCombustiveis = TDetCombustiveis::Todos();
    bool QuebraLinhaEmDetalhamentoEspecifico = true;
    bool ExibeCampoFatura = false;
    bool MostraDadosISSQN = false;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    QColor CorDestaqueProdutos = QColor(0xFF, 0xFF, 0xFF);
    TImprimirUnidQtdeValor ImprimirUnQtVlComercial = iuComercial;
    bool ExibirBandInforAdicProduto = false;
    bool ImprimirDadosDocReferenciados = true;
};
