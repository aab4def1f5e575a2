#include "util/BuscaBytes.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace util {

// 0-based position of the first occurrence of `agulha` in t at or after `de`, -1 if none.
// Sixteen positions at a time are tested for the needle's first, middle and last characters
// together (in XML each is common alone: «<» and «>» five apart are every short tag), and only
// those candidates are compared.
qsizetype buscarBytes(QByteArrayView t, QByteArrayView agulha, qsizetype de)
{
    const qsizetype n = t.size(), m = agulha.size();
    if (de > n || m > n - de)
        return -1;
    if (m == 0)
        return de;
    const char* const s = t.data();
    const char* const a = agulha.data();
    qsizetype i = de;
#ifdef __SSE2__
    if (m >= 2) {
        const __m128i primeiro = _mm_set1_epi8(a[0]);
        const __m128i ultimo = _mm_set1_epi8(a[m - 1]);
        const qsizetype meio = m / 2;
        const __m128i doMeio = _mm_set1_epi8(a[meio]);
        for (; i + m - 1 + 16 <= n; i += 16) {
            const __m128i blocoInicio = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i blocoMeio = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + meio));
            const __m128i blocoFim = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
            unsigned candidatos = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(primeiro, blocoInicio), _mm_cmpeq_epi8(ultimo, blocoFim)),
                _mm_cmpeq_epi8(doMeio, blocoMeio))));
            while (candidatos) {
                const int k = __builtin_ctz(candidatos);
                if (std::memcmp(s + i + k + 1, a + 1, static_cast<size_t>(m - 2)) == 0)
                    return i + k;
                candidatos &= candidatos - 1;
            }
        }
    }
#endif
    for (; i + m <= n; ++i)
        if (s[i] == a[0] && std::memcmp(s + i, a, static_cast<size_t>(m)) == 0)
            return i;
    return -1;
}

} // namespace util
