// The receipt stub and the cut line under it.

#include "danfe/DanfeControles.h"
#include "danfe/NFeDANFeRLRetrato.h"

using namespace danfe_ui;
using report::TextAlign;

// Creates the stub's controls in rlbReciboHeader and the dotted line in its own band, keeping them
// in members. It must run before PreencherIdentificacao and PreencherEmitente, which write the
// number, series and issuer name through those pointers.
void TfrlDANFeRLRetrato::CriarCanhoto()
{
    report::Band* b = rlbReciboHeader;
    rliCanhoto = retangulo(b, "rliCanhoto", 0, 0, 740, 57);
    // The %s is a placeholder: PreencherEmitente keeps this caption in FRecebemoDe and replaces
    // the mark with the issuer's name, so the text must retain it.
    rllRecebemosDe = campo(b, "rllRecebemosDe", 4, 4, 350, 7, 7, false, TextAlign::Left, papelRecebemos,
        QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO"));
    rllRecebemosDe->setAutoSize(true);
    rllResumo = campo(b, "rllResumo", 60, 14, 486, 10, 8, false, TextAlign::Center);
    rliCanhoto1 = linhaH(b, "rliCanhoto1", 0, 15, 603);
    rliCanhoto2 = linhaV(b, "rliCanhoto2", 102, 15, 42);
    rllDataRecebimento = rotulo(b, "rllDataRecebimento", 3, 18, QStringLiteral("DATA DE RECEBIMENTO"), 7);
    rllIdentificacao = rotulo(b, "rllIdentificacao", 105, 18,
                              QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 7);
    // PreencherEmitente measures the sentence's room from this line, 602 - 2 * 4 = 594 pixels, so
    // moving it changes where a long name is cut.
    rliCanhoto3 = linhaV(b, "rliCanhoto3", 602, 0, 57);
    rllNFe = campo(b, "rllNFe", 608, 2, 128, 16, 15, false, TextAlign::Center, papelNenhum, QStringLiteral("NF-e"));
    rllNumNF0 = campo(b, "rllNumNF0", 625, 20, 94, 16, 13, true, TextAlign::Center);
    rllSERIE0 = campo(b, "rllSERIE0", 639, 37, 68, 16, 13, false, TextAlign::Center);

    rliDivisao = linhaH(rlbDivisaoRecibo, "rliDivisao", 0, 5, 741);
    rliDivisao->setPenStyle(report::PenStyle::Dot);
}
