/*
 * Builds minimal invoice texts and loads them into a TNFe, and supplies date values and fixture
 * bytes for tests. Loading goes through the same wrapper as building, so a test supplies only the
 * layout version and the inner groups.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include "nfe/NFe.h"
#include "support/Fixtures.h"
#include "util/DateTime.h"

namespace testenfe {

// A bare NFe of the given layout version around the given groups.
inline QByteArray documento(const char* versao, const QByteArray& corpo)
{
    // Starting from a QByteArray makes the plain C strings concatenate; the Id stays the same
    // whatever the version or body.
    return QByteArray("<NFe><infNFe versao=\"") + versao
        + "\" Id=\"NFe35170100000000000191550010000000011000000010\">" + corpo + "</infNFe></NFe>";
}

inline void ler(TNFe& nfe, const char* versao, const QByteArray& corpo)
{
    nfe.SetXMLString(documento(versao, corpo));
}

inline TDateTime dataHora(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return util::EncodeDate(a, m, d) + util::EncodeTime(h, mi, s, 0);
}

inline QByteArray fixture(const char* nome)
{
    return testsupport::readBytes(testsupport::fixturePath(QString::fromLatin1(nome)));
}

} // namespace testenfe
