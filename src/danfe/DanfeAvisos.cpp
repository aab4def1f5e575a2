// The notices over the items: cancelled document and emission in contingency.

#include "danfe/DanfeControles.h"
#include "danfe/NFeDANFeRLRetrato.h"

using namespace danfe_ui;
using report::TextAlign;

namespace {
const QColor cinzaMedio{0x80, 0x80, 0x80};
}

void TfrlDANFeRLRetrato::CriarAvisos()
{
    // Wide enough for its text at full size, on the centre of the design box.
    RLLCancelada = campo(rlbCancelada, "RLLCancelada", 205, 3, 300, 19, 16, true, TextAlign::Center);
    RLLCancelada->setBackgroundColor(cinzaMedio);
    RLLCancelada->setTransparent(false);
    rlbCancelada->setVisible(false);

    rllAvisoContingencia = campo(rlbAvisoContingencia, "rllAvisoContingencia", 0, 0, 742, 19, 16, true,
                                 TextAlign::Center);
    rllAvisoContingencia->setBackgroundColor(cinzaMedio);
    rllAvisoContingencia->setTransparent(false);
    rllContingencia = campo(rlbAvisoContingencia, "rllContingencia", -1, 22, 738, 10, 8, false, TextAlign::Center,
                            papelNenhum,
                            QStringLiteral("Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: "));
    valorInteiro(rllAvisoContingencia, 0.5);
    valorInteiro(rllContingencia);
    rlbAvisoContingencia->setAutoStretch(true);
    rlbAvisoContingencia->setVisible(false);
}
