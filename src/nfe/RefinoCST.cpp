/*
 * Replaces a plain ICMS CST in place with the member for its special group, by one set of tests
 * after reading and a broader one on regeneration. An item that meets no test keeps its code.
 */
#include "nfe/RefinoCST.h"

#include "nfe/NFeImpostos.h"

namespace {

// A negative amount counts too, while RefinarCSTLido asks for one above zero.
bool temValorST(const TICMS& icms)
{
    return !icms.vBCSTRet.isZero() || !icms.vICMSSTRet.isZero() || !icms.vBCSTDest.isZero()
        || !icms.vICMSSTDest.isZero();
}

} // namespace

void RefinarCSTLido(TICMS& icms)
{
    const Currency zero;
    if ((icms.CST == cst10 || icms.CST == cst90) && !icms.UFST.isEmpty())
        icms.CST = icms.CST == cst10 ? cstPart10 : cstPart90;
    else if (icms.CST == cst41
             && (icms.vBCSTRet > zero || icms.vICMSSTRet > zero || icms.vBCSTDest > zero || icms.vICMSSTDest > zero))
        icms.CST = cstRep41;
}

void RefinarCSTRegenerado(TICMS& icms, double versao)
{
    // Each test sees the result of the one before.
    if (icms.CST == cst41 && temValorST(icms))
        icms.CST = cstRep41;
    // Strictly above: at 4.00 itself a cst60 stays plain.
    if (versao > 4.00 && icms.CST == cst60 && temValorST(icms))
        icms.CST = cstRep60;
    if (icms.CST == cst10 && (!icms.UFST.isEmpty() || !icms.pBCOp.isZero()))
        icms.CST = cstPart10;
    if (icms.CST == cst90 && (!icms.UFST.isEmpty() || !icms.pBCOp.isZero()))
        icms.CST = cstPart90;
}
