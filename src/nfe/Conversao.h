#pragma once

// The field types of the field reader.
enum TpcnTipoCampo {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6,
    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr
};
